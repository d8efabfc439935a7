/*
 * Turns raw pointer, text and key input into calls on the widgets. A position is hit-tested to a
 * Graphic, FindHandler climbs from there to the nearest object that handles the event, and Send
 * calls the live behaviours on it. PointerDown remembers the press, click and drag targets, and
 * PointerMove and PointerUp act on them. While a dropdown list is open, presses go to the list
 * instead. Targets are held with lifetime tokens, because a handler may destroy widgets between
 * two steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace engine {

EventSystem& EventSystem::current() {
    // Never destroyed: widgets torn down at exit still reach it.
    static EventSystem* system = new EventSystem();
    return *system;
}

// Yields null once the object is gone, so a stored target can outlive its widget without dangling.
GameObject* EventSystem::Ref::get() const { return life.expired() ? nullptr : object; }

void EventSystem::Ref::Set(GameObject* o) {
    object = o;
    life = o ? o->lifetime() : std::weak_ptr<void>();
}

// Drops the state silently: no exit, up, end-drag or deselect step is sent to the widgets that
// were involved.
void EventSystem::Reset() {
    m_Hovered.Set(nullptr);
    m_Press.Set(nullptr);
    m_ClickTarget.Set(nullptr);
    m_Drag.Set(nullptr);
    m_Selected.Set(nullptr);
    m_Pressed = false;
    m_Dragging = false;
    m_EligibleForClick = false;
    m_Selecting = false;
    m_DragThreshold = 10.0f;
    m_Data = {};
    m_Dropdown = nullptr;
    m_DropdownLife.reset();
    m_DropdownPress = false;
    m_DropdownItem = -1;
}

// ---------------------------------------------------------------------------
// Hit testing

Graphic* EventSystem::HitTest(GameObject& object, Vector2 position) const {
    // Ends the search for the whole subtree, so children of an inactive object cannot be hit
    // either.
    if (!object.activeSelf() || object.isDestroyed()) return nullptr;
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    const bool inside = rt && rt->canvasRect().Contains(position);
    // Children may stick out of their parent's rectangle, so a miss here does not end the search
    // by itself. A live Mask does end it, since it cuts off whatever lies outside.
    if (!inside) {
        for (const auto& c : object.components()) {
            if (dynamic_cast<const Mask*>(c.get()) && IsLive(*c)) return nullptr;
        }
    }
    const auto& children = object.children();
    // Backwards, and children before the object's own graphics: the later sibling and the deeper
    // object win.
    for (size_t i = children.size(); i-- > 0;) {
        if (Graphic* hit = HitTest(*children[i], position)) return hit;
    }
    if (!inside) return nullptr;
    const auto& components = object.components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (g && g->raycastTarget() && IsLive(*g) && g->Raycast(position)) return g;
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(Vector2 position) {
    // Pending layout changes are applied first, or the test would run against old rectangles.
    LayoutRebuilder::RebuildDirty();
    Canvas::GetCanvases(m_Canvases);
    // GetCanvases lists the bottom canvas first, so the top one is tried first from the end.
    for (size_t i = m_Canvases.size(); i-- > 0;) {
        if (Graphic* hit = HitTest(m_Canvases[i]->gameObject(), position)) return hit;
    }
    return nullptr;
}

// Accepts an object that handles at least one of the given events. A hit on a label inside a
// button thus climbs to the button when the label itself has no click handler.
GameObject* EventSystem::FindHandler(GameObject* from, uint32_t events) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            const auto* b = dynamic_cast<const UIBehaviour*>(c.get());
            if (b && (b->handledEvents() & events) && IsLive(*b)) return o;
        }
    }
    return nullptr;
}

// Calls each matching behaviour on the target, not just the first. Liveness is tested right before
// each call, so a behaviour disabled by an earlier one is skipped. A null target is ignored, which
// spares callers the check.
template <class F>
void EventSystem::Send(GameObject* target, uint32_t events, F&& call) {
    if (!target) return;
    // By index: a handler may add components to the object.
    const auto& components = target->components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* b = dynamic_cast<UIBehaviour*>(components[i].get());
        if (b && (b->handledEvents() & events) && IsLive(*b)) call(*b);
    }
}

// ---------------------------------------------------------------------------
// Pointer

void EventSystem::UpdateHover(Vector2 position) {
    Graphic* hit = Raycast(position);
    GameObject* target = FindHandler(hit ? &hit->gameObject() : nullptr, UiPointerEnter | UiPointerExit);
    GameObject* old = m_Hovered.get();
    // Moving between two children of the same handler ends here, without an exit and enter pair.
    if (target == old) return;
    // Stored before the calls, so a handler that leads back here compares against the new target.
    m_Hovered.Set(target);
    Send(old, UiPointerExit, [this](UIBehaviour& b) { b.OnPointerExit(m_Data); });
    Send(target, UiPointerEnter, [this](UIBehaviour& b) { b.OnPointerEnter(m_Data); });
}

void EventSystem::PointerMove(Vector2 position) {
    m_Data.delta = position - m_Data.position;
    m_Data.position = position;
    m_Data.scrollDelta = {};
    // A press that began on an open list keeps its moves from the widgets beneath: no hover, no
    // drag.
    if (m_DropdownPress) return;
    UpdateHover(position);
    if (!m_Pressed) return;
    GameObject* drag = m_Drag.get();
    if (!drag) return;
    if (!m_Dragging) {
        // An object that takes both the press and the drag starts dragging on the first move. With
        // separate targets, such as a button inside a scrolling parent, the pointer must first
        // travel the threshold: at 10, a move of 6 still counts as part of a click.
        const float threshold = drag == m_Press.get() ? 0.0f : m_DragThreshold;
        if ((position - m_Data.pressPosition).magnitude() < threshold) return;
        m_Dragging = true;
        m_Data.dragging = true;
        Send(drag, UiBeginDrag, [this](UIBehaviour& b) { b.OnBeginDrag(m_Data); });
        // Read again after OnBeginDrag, which may have destroyed the pressed object.
        GameObject* press = m_Press.get();
        if (press && press != drag) {
            // The drag takes over: the pressed widget is let go, without a click.
            Send(press, UiPointerUp, [this](UIBehaviour& b) { b.OnPointerUp(m_Data); });
            m_Press.Set(nullptr);
            m_EligibleForClick = false;
        }
    }
    // The move that starts the drag also lands here, so OnBeginDrag is followed at once by a first
    // OnDrag.
    Send(drag, UiDrag, [this](UIBehaviour& b) { b.OnDrag(m_Data); });
}

void EventSystem::PointerDown(Vector2 position) {
    m_Data.delta = position - m_Data.position;
    m_Data.position = position;
    m_Data.pressPosition = position;
    m_Data.scrollDelta = {};
    m_Data.dragging = false;
    if (Dropdown* open = openDropdown()) {
        LayoutRebuilder::RebuildDirty();
        // m_Pressed stays untouched, so the matching release is settled by the dropdown branch of
        // PointerUp and no widget gets a down or a click.
        m_DropdownPress = true;
        m_DropdownItem = open->ItemAt(position);
        return;
    }
    // Hover comes first, so a press without an earlier move still delivers OnPointerEnter before
    // OnPointerDown.
    UpdateHover(position);
    // Tested anew, because the hover handlers may have changed what lies under the pointer.
    Graphic* hit = Raycast(position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;

    // Pressing anything that cannot take the selection drops it.
    GameObject* selectable = FindHandler(over, UiSelect);
    // This only clears the selection; a press on the object already selected keeps it. Nothing new
    // is selected here.
    if (selectable != m_Selected.get()) SetSelectedGameObject(nullptr);

    GameObject* press = FindHandler(over, UiPointerDown);
    GameObject* click = FindHandler(over, UiPointerClick);
    // A widget that handles clicks but not presses still counts as pressed, so a drag taking over
    // can cancel its click.
    if (!press) press = click;
    m_Pressed = true;
    m_Dragging = false;
    m_EligibleForClick = true;
    m_Press.Set(press);
    m_ClickTarget.Set(click);
    m_Drag.Set(FindHandler(over, UiDrag));
    Send(press, UiPointerDown, [this](UIBehaviour& b) { b.OnPointerDown(m_Data); });
}

void EventSystem::PointerUp(Vector2 position) {
    m_Data.delta = position - m_Data.position;
    m_Data.position = position;
    m_Data.scrollDelta = {};
    if (m_DropdownPress) {
        m_DropdownPress = false;
        Dropdown* open = openDropdown();
        if (!open) return;
        LayoutRebuilder::RebuildDirty();
        // Press and release must agree. Down on row 2 and up on row 2 picks it; down on row 2 and
        // up on row 3 leaves the list open; a press that began outside the rows closes it wherever
        // it ends.
        const int item = open->ItemAt(position);
        if (m_DropdownItem >= 0 && item == m_DropdownItem) open->SelectItem(item);
        else if (m_DropdownItem < 0) open->Hide();
        m_DropdownItem = -1;
        return;
    }
    // Also catches the release after a list was closed in mid-press: SetOpenDropdown has cleared
    // m_DropdownPress by then, and m_Pressed was not set.
    if (!m_Pressed) return;
    m_Pressed = false;
    GameObject* press = m_Press.get();
    Send(press, UiPointerUp, [this](UIBehaviour& b) { b.OnPointerUp(m_Data); });
    Graphic* hit = Raycast(position);
    GameObject* clickAtRelease = FindHandler(hit ? &hit->gameObject() : nullptr, UiPointerClick);
    GameObject* click = m_ClickTarget.get();
    // A click needs the same handler at press and release, so sliding off a button before letting
    // go cancels it. A drag on the pressed object itself leaves the click eligible, and the click
    // is then sent before OnEndDrag.
    if (m_EligibleForClick && click && click == clickAtRelease) {
        Send(click, UiPointerClick, [this](UIBehaviour& b) { b.OnPointerClick(m_Data); });
    }
    if (m_Dragging) {
        Send(m_Drag.get(), UiEndDrag, [this](UIBehaviour& b) { b.OnEndDrag(m_Data); });
    }
    m_Dragging = false;
    m_Data.dragging = false;
    m_EligibleForClick = false;
    m_Press.Set(nullptr);
    m_ClickTarget.Set(nullptr);
    m_Drag.Set(nullptr);
    // Last, once the press state is cleared, to catch widgets that the handlers above moved, hid
    // or created.
    UpdateHover(position);
}

void EventSystem::PointerScroll(Vector2 position, Vector2 steps) {
    m_Data.delta = position - m_Data.position;
    m_Data.position = position;
    m_Data.scrollDelta = steps;
    if (openDropdown()) return;  // the open list is modal
    Graphic* hit = Raycast(position);
    GameObject* target = FindHandler(hit ? &hit->gameObject() : nullptr, UiScroll);
    Send(target, UiScroll, [this](UIBehaviour& b) { b.OnScroll(m_Data); });
    // Cleared so that later events do not carry an old scroll step.
    m_Data.scrollDelta = {};
}

void EventSystem::Click(Vector2 position) {
    // The move brings hover and position up to date first, so the press and release that follow
    // have a zero delta.
    PointerMove(position);
    PointerDown(position);
    PointerUp(position);
}

// ---------------------------------------------------------------------------
// Selection and keyboard

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (m_Selecting) return;  // a select or deselect step asking for another selection
    GameObject* old = m_Selected.get();
    if (object == old) return;
    // Requests made while the handlers run are dropped, not queued, which keeps two widgets from
    // passing the selection back and forth without end.
    m_Selecting = true;
    // Set before the calls, so OnDeselect and OnSelect already see the new selection.
    m_Selected.Set(object);
    Send(old, UiSelect, [](UIBehaviour& b) { b.OnDeselect(); });
    Send(object, UiSelect, [](UIBehaviour& b) { b.OnSelect(); });
    m_Selecting = false;
}

void EventSystem::TextInput(std::string_view utf8) {
    GameObject* selected = m_Selected.get();
    if (!selected || utf8.empty()) return;
    Send(selected, UiKeyboard, [utf8](UIBehaviour& b) { b.OnTextInput(utf8); });
}

// Gathers the interactable input fields of the root canvases, bottom canvas first, and selects the
// one after the current. With three fields and the third selected, (2 + 1) % 3 wraps to the first.
// If the selected object is not among them, the first is taken.
void EventSystem::MoveFocus() {
    m_Fields.clear();
    Canvas::GetCanvases(m_Canvases);
    for (Canvas* canvas : m_Canvases) {
        for (InputField* field : canvas->gameObject().GetComponentsInChildren<InputField>()) {
            if (field->IsInteractable()) m_Fields.push_back(field);
        }
    }
    if (m_Fields.empty()) return;
    GameObject* selected = m_Selected.get();
    size_t next = 0;
    for (size_t i = 0; i < m_Fields.size(); ++i) {
        if (&m_Fields[i]->gameObject() == selected) {
            next = (i + 1) % m_Fields.size();
            break;
        }
    }
    SetSelectedGameObject(&m_Fields[next]->gameObject());
}

void EventSystem::KeyDown(UiKey key) {
    // Tab is used up here and does not reach OnKey of the selected widget.
    if (key == UiKey::Tab) {
        MoveFocus();
        return;
    }
    if (key == UiKey::Escape) {
        // An open list takes Escape for itself; the selected widget gets the key only when no list
        // is open.
        if (Dropdown* open = openDropdown()) {
            open->Hide();
            return;
        }
    }
    Send(m_Selected.get(), UiKeyboard, [key](UIBehaviour& b) { b.OnKey(key); });
}

// ---------------------------------------------------------------------------

Dropdown* EventSystem::openDropdown() const {
    // The token is checked before the pointer is used, since the dropdown may have been destroyed
    // while registered.
    if (!m_Dropdown || m_DropdownLife.expired()) return nullptr;
    return m_Dropdown->isExpanded() && IsLive(*m_Dropdown) ? m_Dropdown : nullptr;
}

void EventSystem::SetOpenDropdown(Dropdown* dropdown, Dropdown* closing) {
    if (!dropdown) {
        // A dropdown that has already been replaced may report its closing late; the comparison
        // keeps that from clearing the one registered now.
        if (closing == m_Dropdown) {
            m_Dropdown = nullptr;
            m_DropdownLife.reset();
            // Gives up a press in progress, so its release no longer acts on the closed list.
            m_DropdownPress = false;
        }
        return;
    }
    Dropdown* previous = openDropdown();
    m_Dropdown = dropdown;
    m_DropdownLife = dropdown->lifetime();
    // Hidden after the new one is stored: Hide calls back into this method, and the check above
    // then sees a different dropdown and leaves the new registration alone.
    if (previous && previous != dropdown) previous->Hide();
}

}  // namespace engine
