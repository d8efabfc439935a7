/*
 * Keeps a chosen index within the option list, mirrors its text in a caption label, and works out
 * where the rows of the open list lie. Show and Hide flip the expanded flag and tell the event
 * system, which then sends presses to ItemAt and SelectItem. Row rectangles are computed afresh
 * from the current layout, so nothing has to be updated when the dropdown moves.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    // Pulls an index past the end back to the last option: 4 with three options left becomes 2.
    // onValueChanged is not raised, even though the value may differ.
    if (m_Value >= static_cast<int>(m_Options.size())) m_Value = m_Options.empty() ? 0 : static_cast<int>(m_Options.size()) - 1;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (m_Options.empty()) return;
    const int last = static_cast<int>(m_Options.size()) - 1;
    const int v = value < 0 ? 0 : (value > last ? last : value);
    // Compared after clamping, so asking for 9 while the last of three options is chosen counts as
    // no change and raises nothing.
    if (v == m_Value) return;
    m_Value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Fire(m_Value);
}

// The label is not owned; once its lifetime token expires the pointer must not be used, and
// callers get null.
Label* Dropdown::captionText() const { return m_CaptionLife.expired() ? nullptr : m_Caption; }

void Dropdown::SetCaptionText(Label* label) {
    m_Caption = label;
    m_CaptionLife = label ? label->lifetime() : std::weak_ptr<void>();
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Label* caption = captionText();
    if (!caption) return;
    if (m_Options.empty()) caption->SetText("");
    else caption->SetText(m_Options[static_cast<size_t>(m_Value)]);
}

void Dropdown::Show() {
    if (m_Expanded || !IsInteractable() || m_Options.empty()) return;
    m_Expanded = true;
    // Registering also closes another dropdown that is still open, so one list at a time takes the
    // presses.
    EventSystem::current().SetOpenDropdown(this);
}

void Dropdown::Hide() {
    if (!m_Expanded) return;
    m_Expanded = false;
    // Passes itself along so that the event system can ignore this call when another dropdown has
    // already taken over. The flag is cleared first, which makes a repeated Hide return early.
    EventSystem::current().SetOpenDropdown(nullptr, this);
}

Rect Dropdown::ItemRect(int index) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->canvasRect();
    const float h = m_ItemHeight > 0.0f ? m_ItemHeight : r.height;
    const float listHeight = h * static_cast<float>(m_Options.size());
    const Canvas* canvas = Canvas::RootCanvasOf(*this);
    // Without a canvas the limit equals the list's own end, so the list opens below.
    const float bottom = canvas ? canvas->size().y : r.yMax() + listHeight;
    // Opens above only when it overruns the bottom and fits over the top. On a 960 high canvas, a
    // dropdown at y 900, 40 high, with four options would end at 940 + 160 = 1100, so its rows
    // start at 900 - 160 = 740.
    const bool above = r.yMax() + listHeight > bottom && r.y - listHeight >= 0.0f;
    const float top = above ? r.y - listHeight : r.yMax();
    return {r.x, top + h * static_cast<float>(index), r.width, h};
}

int Dropdown::ItemAt(Vector2 canvasPoint) const {
    if (!m_Expanded) return -1;
    for (int i = 0; i < static_cast<int>(m_Options.size()); ++i)
        if (ItemRect(i).Contains(canvasPoint)) return i;
    return -1;
}

void Dropdown::SelectItem(int index) {
    // Closed before the value changes, so onValueChanged listeners see a closed list and may open
    // it again.
    Hide();
    SetValue(index);
}

uint32_t Dropdown::handledEvents() const { return Selectable::handledEvents() | UiPointerClick; }

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (m_Expanded) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    // An open list must not outlive the live widget, or the event system would keep a stale
    // registration.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
