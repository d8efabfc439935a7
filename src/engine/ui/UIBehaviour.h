#pragma once
// UIBehaviour: the base of widget components, and the events the event
// system delivers to them.
//
// A widget says which events it takes through handledEvents(); the event
// system walks up from the hit graphic to the first object with a live
// component taking that event, and delivers it to every such component on
// that object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class RectTransform;

enum class UiKey : uint8_t { Backspace, Delete, Enter, Tab, Escape, Left, Right, Home, End };

struct PointerEventData {
    Vector2 position;       // canvas space, y down
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous pointer event
    Vector2 scrollDelta;    // wheel steps; y > 0 scrolls towards the top
    bool dragging = false;
};

enum UiEvent : uint32_t {
    UiEventNone = 0,
    UiPointerEnter = 1u << 0,
    UiPointerExit = 1u << 1,
    UiPointerDown = 1u << 2,
    UiPointerUp = 1u << 3,
    UiPointerClick = 1u << 4,
    UiBeginDrag = 1u << 5,
    UiDrag = 1u << 6,
    UiEndDrag = 1u << 7,
    UiScroll = 1u << 8,
    UiSelect = 1u << 9,    // can take the selection (keyboard focus)
    UiKeyboard = 1u << 10, // text and keys while selected
};

class UIBehaviour : public Component {
public:
    // What a widget is, for code that must tell widgets apart quickly (the
    // presenter, every frame): set once by each widget class's constructor.
    enum WidgetKind : uint8_t {
        KindImage = 1u << 0,
        KindLabel = 1u << 1,
        KindMask = 1u << 2,
        KindSelectable = 1u << 3,
        KindButton = 1u << 4,
        KindInputField = 1u << 5,
    };
    uint8_t widgetKinds() const { return m_WidgetKinds; }
    const UIBehaviour* AsUIBehaviour() const override { return this; }

    RectTransform* rectTransform() const;

    virtual uint32_t handledEvents() const { return UiEventNone; }

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(std::string_view /*utf8*/) {}
    virtual void OnKey(UiKey /*key*/) {}

protected:
    void AddWidgetKind(uint8_t kind) { m_WidgetKinds = static_cast<uint8_t>(m_WidgetKinds | kind); }

private:
    uint8_t m_WidgetKinds = 0;
};

}  // namespace engine
