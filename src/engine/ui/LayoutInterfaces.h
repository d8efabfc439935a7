#pragma once
// The roles a component can take in layout. A component counts while it is
// enabled on an object that is active in the hierarchy.
//
// Rebuild order over a layout root: horizontal input of every element (the
// children before their parent), horizontal placement (the parent before its
// children), then the same two steps vertically. Widths are settled before
// any height is asked for, so wrapped text and flexible grids measure their
// height against their final width.

namespace engine {

class Component;
class RectTransform;

// Reports sizes; -1 means "no opinion" and leaves the value to others.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among several elements on one object the highest priority wins.
    virtual int layoutPriority() const = 0;
};

// Sets rectangles: its own (self controllers) or its children's (groups).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// An element that asks its parent's group to leave it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// True while the component takes part: enabled, not destroyed, its object
// active in the hierarchy.
bool IsLive(const Component& component);

}  // namespace engine
