/*
 * Sells managers for gems in a popup with three priced tiers, and holds the layout of the notice
 * for a full collection. Template builds the rows and stores their widgets in the popup's fields;
 * OnEnable fills in texts, prices and taps, and OnDisable empties them again for the pool. A tap
 * runs BuyTierManager, which checks first, then charges, then hands out the card and closes the
 * popup.
 */
#include "managers/ui/GetNewManagerPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/currency/GemController.h"
#include "game/text/TextController.h"
#include "managers/ManagerController.h"
#include "managers/ManagerTextController.h"
#include "screens/look/Look.h"

#include <initializer_list>

namespace game {

using engine::GameObject;

void GetNewManagerPrefab::OnEnable() {
    UIPanel::OnEnable();
    if (tierOneText != nullptr) tierOneText->SetText(ManagerTextController::oneTwoStarDescrip);
    if (tierTwoText != nullptr) tierTwoText->SetText(ManagerTextController::threeFourStarDescrip);
    if (tierThreeText != nullptr) tierThreeText->SetText(ManagerTextController::fourFiveStarDescrip);
    // The price labels are written here once per opening, from the same fields the taps charge. A
    // cost changed while the popup is open would be charged at once but shown only at the next
    // opening.
    if (tierOneCost != nullptr) tierOneCost->SetText(TextController::GetGemCost(lowManagerCost));
    if (tierTwoCost != nullptr) tierTwoCost->SetText(TextController::GetGemCost(medManagerCost));
    if (tierThreeCost != nullptr) tierThreeCost->SetText(TextController::GetGemCost(highManagerCost));
    // The lambda captures this and reads the cost when tapped, not when bound. It is passed with
    // lifetime() because it must not outlive the popup it points to.
    if (tierOneManagerButton != nullptr) tierOneManagerButton->onClick.Add([this] { BuyTierManager(1, lowManagerCost); }, lifetime());
    if (tierTwoManagerButton != nullptr) tierTwoManagerButton->onClick.Add([this] { BuyTierManager(2, medManagerCost); }, lifetime());
    if (tierThreeManagerButton != nullptr)
        tierThreeManagerButton->onClick.Add([this] { BuyTierManager(3, highManagerCost); }, lifetime());
}

void GetNewManagerPrefab::OnDisable() {
    UIPanel::OnDisable();
    for (engine::Label* label : {tierOneCost, tierTwoCost, tierThreeCost, tierOneText, tierTwoText, tierThreeText}) {
        if (label != nullptr) label->SetText("");
    }
    // The taps were added as lambdas, which cannot be named again for a single removal, so the
    // whole click list is emptied. Without this a reused popup would buy more than once per tap.
    for (engine::Button* button : {tierOneManagerButton, tierTwoManagerButton, tierThreeManagerButton}) {
        if (button != nullptr) button->onClick.Clear();
    }
}

// The cost is taken as given and not compared with the tier, so the caller has to pass the price
// that belongs to it.
bool GetNewManagerPrefab::BuyTierManager(int tier, int cost) {
    ManagerController* controller = ManagerController::Instance();
    // The tier range is tested before the gems are touched, because the switch below sends
    // whatever it does not know to its default: a tier of 0 or 7 would otherwise be paid for and
    // run TwentyPurchase.
    if (controller == nullptr || !controller->managerCards || tier < 1 || tier > 6) return false;
    // The card limit first: no gems are taken for a card that cannot be had.
    if (!controller->CanBuyMoreManagers()) return false;
    // The last step that can refuse. A tap on tier two asks for 200 gems here; if they are taken,
    // MidManagerPurchase runs and the popup closes, and if not, the popup stays open.
    if (!GemController::SpendGems(cost)) return false;
    switch (tier) {
        case 1: controller->LowManagerPurchase(); break;
        case 2: controller->MidManagerPurchase(); break;
        case 3: controller->HighManagerPurchase(); break;
        case 4: controller->TenPurchase(); break;
        case 5: controller->FiveteenPurchase(); break;
        // Only tier 6 gets here, since the range test has ruled out the rest.
        default: controller->TwentyPurchase(); break;
    }
    Close();
    return true;
}

namespace {

// One tier: what it gives and a button with its price.
void TierRow(GameObject& body, const char* name, engine::Label*& text, engine::Button*& button, engine::Label*& cost) {
    GameObject& card = look::Card(name, body, look::kCardColor, {12, 12, 8, 8});
    GameObject& row = look::Row("Row", card, 10.0f);
    look::Size(row, -1.0f, look::kButtonHeight);
    text = &look::Value(row, "TierText", "", look::kBodySize);
    button = &look::TextButton(row, "TierButton", "", look::ButtonStyle::Primary, 150.0f);
    // The price is the button's own caption, so it is built empty and gets its text in OnEnable.
    // The three pointer parameters are references, which is how the row's widgets land in the
    // popup's fields.
    cost = look::CaptionOf(*button);
}

}  // namespace

const engine::PoolTemplate& GetNewManagerPrefab::Template() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("GetNewManagerPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("GetNewManagerPrefab", parent, "Get a new manager");
            auto& buy = popup.root->AddComponent<GetNewManagerPrefab>();
            buy.closeButton = popup.close;
            look::Paragraph(*popup.body, "Explain", "Pick a tier: the dearer the tier, the more stars the manager has.",
                            look::kSmallSize, engine::TextAnchor::UpperLeft, look::kFaintText);
            TierRow(*popup.body, "TierOne", buy.tierOneText, buy.tierOneManagerButton, buy.tierOneCost);
            TierRow(*popup.body, "TierTwo", buy.tierTwoText, buy.tierTwoManagerButton, buy.tierTwoCost);
            TierRow(*popup.body, "TierThree", buy.tierThreeText, buy.tierThreeManagerButton, buy.tierThreeCost);
            return *popup.root;
        });
    return tmpl;
}

const engine::PoolTemplate& MaxManagerNoticePrefab::Template() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("MaxManagerNoticePrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("MaxManagerNoticePrefab", parent, "No room for more managers");
            // The notice's texts are fixed, so its close button is the one thing to wire.
            popup.root->AddComponent<MaxManagerNoticePrefab>().closeButton = popup.close;
            look::Paragraph(*popup.body, "Explain",
                            "You have as many managers as you can keep. Merge or sell some to make room for new ones.",
                            look::kBodySize);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
