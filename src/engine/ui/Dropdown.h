#pragma once
// Dropdown: a choice among option texts. A click opens the list under the
// dropdown (above it when there is no room below); the event system routes
// the next press to the open list: an option picks it, anything else closes
// the list without reaching the widgets beneath.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Label;

class Dropdown : public Selectable {
public:
    const std::vector<std::string>& options() const { return m_Options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    // Index of the chosen option, clamped to the options; nothing changes
    // while there are no options.
    int value() const { return m_Value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Event<int> onValueChanged;

    // Shows the chosen option's text.
    Label* captionText() const;
    void SetCaptionText(Label* label);
    void RefreshShownValue();

    bool isExpanded() const { return m_Expanded; }
    void Show();
    void Hide();

    // Height of one row of the open list; the dropdown's own height when 0.
    float itemHeight() const { return m_ItemHeight; }
    void SetItemHeight(float value) { m_ItemHeight = value; }
    // Canvas-space rectangle of row `index` of the open list.
    Rect ItemRect(int index) const;
    // Row under a canvas-space point, -1 for none.
    int ItemAt(Vector2 canvasPoint) const;
    // Picks a row of the open list and closes it.
    void SelectItem(int index);

    uint32_t handledEvents() const override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);

    std::vector<std::string> m_Options;
    int m_Value = 0;
    bool m_Expanded = false;
    float m_ItemHeight = 0.0f;
    Label* m_Caption = nullptr;
    std::weak_ptr<void> m_CaptionLife;
};

}  // namespace engine
