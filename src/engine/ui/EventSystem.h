#pragma once
// EventSystem: routes pointer and keyboard input to widgets.
//
// The presenter (and tests) call the entry points with canvas-space points
// (y down, canvas units). Each pointer entry point first settles pending
// layout, then hit-tests the live canvases from the top: within a canvas the
// last sibling is in front of the ones before it and children are in front
// of their parent; only live graphics with raycastTarget count, and masks
// cut off whatever of their children lies outside them.
//
// A press goes to the first object from the hit graphic upwards that takes
// presses (or clicks); the release goes to the same object, and a click
// follows when the release is over the same click target and no drag began
// in between. Dragging starts after the pointer moved dragThreshold units
// (at once when the pressed widget drags itself, like a slider). Keyboard
// input goes to the selected object.

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Dropdown;
class GameObject;
class Graphic;

class EventSystem {
public:
    static EventSystem& current();
    // Forgets hover, press, drag, selection and the open dropdown (tests).
    void Reset();

    void PointerMove(Vector2 position);
    void PointerDown(Vector2 position);
    void PointerUp(Vector2 position);
    // Wheel steps: y > 0 scrolls towards the top.
    void PointerScroll(Vector2 position, Vector2 steps);
    // Down and up at one point, with a move there first.
    void Click(Vector2 position);

    void TextInput(std::string_view utf8);
    // Tab moves the keyboard to the next input field; other keys go to the
    // selected object.
    void KeyDown(UiKey key);

    // Front-most raycast target under a point, nullptr for none.
    Graphic* Raycast(Vector2 position);

    GameObject* selectedGameObject() const { return m_Selected.get(); }
    void SetSelectedGameObject(GameObject* object);
    // The object receiving enter/exit under the pointer, and the pressed one.
    GameObject* hoveredGameObject() const { return m_Hovered.get(); }
    GameObject* pressedGameObject() const { return m_Press.get(); }
    bool isDragging() const { return m_Dragging; }

    float dragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float value) { m_DragThreshold = value; }

    // The dropdown whose list is open; it takes the next press.
    Dropdown* openDropdown() const;
    // Opens `dropdown`'s list (closing another one), or with nullptr closes
    // the list of `closing` if that is the open one.
    void SetOpenDropdown(Dropdown* dropdown, Dropdown* closing = nullptr);

private:
    struct Ref {
        GameObject* object = nullptr;
        std::weak_ptr<void> life;
        GameObject* get() const;
        void Set(GameObject* o);
    };

    EventSystem() = default;

    Graphic* HitTest(GameObject& object, Vector2 position) const;
    static GameObject* FindHandler(GameObject* from, uint32_t events);
    template <class F>
    static void Send(GameObject* target, uint32_t events, F&& call);
    void UpdateHover(Vector2 position);
    void MoveFocus();

    Ref m_Hovered;
    Ref m_Press;
    Ref m_ClickTarget;
    Ref m_Drag;
    Ref m_Selected;
    bool m_Pressed = false;
    bool m_Dragging = false;
    bool m_EligibleForClick = false;
    bool m_Selecting = false;
    float m_DragThreshold = 10.0f;
    PointerEventData m_Data;

    Dropdown* m_Dropdown = nullptr;
    std::weak_ptr<void> m_DropdownLife;
    bool m_DropdownPress = false;
    int m_DropdownItem = -1;

    std::vector<Canvas*> m_Canvases;
    std::vector<UIBehaviour*> m_Fields;
};

}  // namespace engine
