/*
 * Displays a single captioned time value that its owner pushes in through UpdateTime. It has no
 * update loop of its own and keeps no copy of the record.
 */
#include "screens/frame/DateInfoPrefab.h"

#include "engine/ui/Label.h"
#include "game/base/TextExtensions.h"
#include "screens/look/Look.h"

namespace game {

void DateInfoPrefab::UpdateTime(const numbers::ResultBigDoubleDateTime& record, bool cache) {
    if (time == nullptr) return;
    // Both branches write the same record; they differ only in whether the text comes from the
    // cached or the plain formatter.
    if (cache) {
        time->SetText(numbers::ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(record));
    } else {
        time->SetText(numbers::ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(record));
    }
}

void DateInfoPrefab::ChangeColor(float r, float g, float b, float a) {
    if (time != nullptr) time->SetColor({r, g, b, a});
}

// The value is lost when the widget is hidden, so the owner has to call UpdateTime again after
// showing it.
void DateInfoPrefab::OnDisable() {
    if (time != nullptr) TextExtensions::ClearText(*time);
}

DateInfoPrefab& DateInfoPrefab::Build(engine::GameObject& parent, const char* name, std::string_view caption) {
    engine::GameObject& card = look::Card(name, parent, look::kCardColor, {16, 16, 10, 10}, 2.0f);
    look::Text(card, "Caption", caption, look::kSmallSize, engine::TextAnchor::MiddleCenter, look::kFaintText);
    auto& info = card.AddComponent<DateInfoPrefab>();
    info.time = &look::Value(card, "Time", "", look::kTitleSize, engine::TextAnchor::MiddleCenter, look::kAccent);
    info.time->SetBold(true);
    return info;
}

}  // namespace game
