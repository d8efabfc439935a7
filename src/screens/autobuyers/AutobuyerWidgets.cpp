/*
 * Holds the layout and refresh helpers that the autobuyer widgets build on. OfferColumn creates
 * the labels and button of an offer and hands back pointers, which the calling widget copies into
 * its own fields and fills later through ShowMinusAmount. CountDown keeps no state of its own: the
 * caller owns the timer and passes it in each frame.
 */
#include "screens/autobuyers/AutobuyerWidgets.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/TextExtensions.h"
#include "game/text/GameTextController.h"
#include "numbers/clock/TimeController.h"
#include "screens/look/Look.h"

namespace game::autobuyers {

bool CountDown(float& timeLeft, float period) {
    timeLeft -= numbers::TimeController::UnscaledDeltaTime();
    // Zero does not count as run out, only a value below it. With period 0.2, a timer at 0.01 and
    // a frame of 0.05 s give -0.04, so the timer goes back to 0.2 and the result is true. A timer
    // that starts at 0 fires on the first frame with a positive delta.
    if (!(timeLeft < 0.0f)) return false;
    timeLeft = period;
    return true;
}

void ShowMinusAmount(engine::Label& label, std::string_view paid, const numbers::BigDouble& amount) {
    label.SetText(GameTextController::GetMinusAmountDescript(paid, amount));
}

void SetTextOrClear(engine::Label& label, std::string_view text, bool show) {
    if (show)
        label.SetText(text);
    else
        TextExtensions::ClearText(label);
}

OfferParts OfferColumn(engine::GameObject& parent, const char* name, bool withName, int costLines) {
    OfferParts parts;
    // Laid out by its row, so no size fitter of its own.
    engine::GameObject& column = look::Column(name, parent, 2.0f, {}, false);
    look::Size(column, 0.0f, -1.0f, 1.0f, -1.0f);
    if (withName) {
        parts.name = &look::Value(column, "UpgradeName", "", look::kSmallSize, engine::TextAnchor::MiddleCenter,
                                  look::kAccent);
        parts.name->SetBold(true);
    } else {
        // Keeps the buttons of the offers side by side on one line.
        look::Spacer(column, look::LineHeight(look::kSmallSize));
    }
    parts.button = &look::TextButton(column, "BuyButton", "", look::ButtonStyle::Primary, -1.0f,
                                     look::kSmallButtonHeight);
    parts.amount = look::CaptionOf(*parts.button);
    static const char* const costNames[3] = {"CostOne", "CostTwo", "CostThree"};
    // Bounded by the three slots in OfferParts as well as by costLines. With costLines 2, costs[2]
    // stays null, so a caller must not use more lines than it asked for without a null test.
    for (int i = 0; i < costLines && i < 3; ++i) {
        parts.costs[i] = &look::Value(column, costNames[i], "", look::kCaptionSize, engine::TextAnchor::MiddleCenter,
                                      look::kFaintText);
    }
    parts.root = &column;
    return parts;
}

engine::GameObject& FilledRow(const char* name, engine::GameObject& parent, float inset, float insetY,
                              float spacing) {
    engine::GameObject& row = engine::CreateStretched(name, parent, inset, inset, insetY, insetY);
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group.SetSpacing(spacing);
    // The group sets the children's widths and heights. Spare width is not forced on them, so a
    // fixed-size child such as a marker stays narrow, while height is stretched to fill the row.
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(true);
    group.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    return row;
}

}  // namespace game::autobuyers
