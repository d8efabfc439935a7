#pragma once
// Canvas: the root of a widget tree. It sizes its rectangle to the screen as
// seen through the reference resolution (540 x 960, portrait), so designs
// keep their proportions in any window; world space under it is canvas
// units with the origin at the lower-left corner.
//
// Several canvases may be live; they are drawn and hit-tested by sorting
// order (higher on top, equal orders in order of creation).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr Vector2 kReferenceResolution{540.0f, 960.0f};

    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 value);
    // 0 keeps the reference width, 1 the reference height; in between the
    // scale is the geometric blend of both.
    float matchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float value);
    // Expand: the largest scale at which the whole reference resolution
    // fits the window, so the canvas is never narrower nor shorter than it
    // (a window of another shape gains room on one side, never loses it).
    // Otherwise the match above decides.
    bool expand() const { return m_Expand; }
    void SetExpand(bool value);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int value) { m_SortingOrder = value; }

    // Window size in pixels. Starts at the reference resolution.
    Vector2 screenSize() const { return m_ScreenSize; }
    void SetScreenSize(Vector2 pixels);
    // Pixels per canvas unit.
    float scaleFactor() const { return m_ScaleFactor; }
    // Canvas units.
    Vector2 size() const { return m_ScreenSize / m_ScaleFactor; }
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / m_ScaleFactor; }
    Vector2 CanvasToScreen(Vector2 point) const { return point * m_ScaleFactor; }

    // The part of the screen free of notches and bars, in pixels, y down
    // from the top-left. The whole screen on desktop.
    Rect safeArea() const;
    void SetSafeArea(Rect pixels);
    bool hasCustomSafeArea() const { return m_HasSafeArea; }
    // Counts changes of screen size and safe area, for SafeArea to follow.
    uint32_t version() const { return m_Version; }

    RectTransform* rectTransform() const;
    Rect worldRect() const;

    // The top-most canvas above (or on) the object of `component`.
    static Canvas* RootCanvasOf(const Component& component);
    // Live root canvases in draw order (bottom first).
    static void GetCanvases(std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply();

    Vector2 m_ReferenceResolution = kReferenceResolution;
    float m_Match = 0.5f;
    bool m_Expand = false;
    int m_SortingOrder = 0;
    Vector2 m_ScreenSize = kReferenceResolution;
    float m_ScaleFactor = 1.0f;
    Rect m_SafeArea{};
    bool m_HasSafeArea = false;
    uint32_t m_Version = 0;
};

// Fits its rectangle to the canvas's safe area (anchors at the safe area's
// edges, no offsets). Popups spawn under one so nothing hides under a notch.
class SafeArea : public Component {
public:
    void Apply();
    Rect appliedArea() const { return m_Applied; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Rect m_Applied{};
    uint32_t m_Version = UINT32_MAX;
    const Canvas* m_Canvas = nullptr;
};

}  // namespace engine
