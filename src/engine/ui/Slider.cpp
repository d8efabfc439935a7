/*
 * Keeps a double inside a range and mirrors it in the anchors or fill amount of a fill and a
 * handle. Value changes pass through Set, which clamps, stores, redraws and then notifies. Pointer
 * input takes the same path: UpdateDrag turns a canvas point into a 0..1 share of the track, and
 * SetNormalizedValue maps that onto the range. Hover, press and selection stay with Selectable,
 * whose overridden handlers are called first.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

// (v - lo) / (hi - lo) without overflowing for ranges near the double limit.
double Fraction(double v, double lo, double hi) {
    const double range = hi - lo;
    if (std::isfinite(range)) return (v - lo) / range;
    // For -1.5e308..1.5e308 the plain range is infinite; halved, a value of 0 gives 0.75e308 /
    // 1.5e308 = 0.5.
    return (v * 0.5 - lo * 0.5) / (hi * 0.5 - lo * 0.5);
}

}  // namespace

// The ends are sorted first because minValue may lie above maxValue. A range from 10 down to 0
// still clamps to 0..10, and a value of 7.5 then reads as 0.25 normalized.
double Slider::Clamp(double value) const {
    const double lo = m_MinValue < m_MaxValue ? m_MinValue : m_MaxValue;
    const double hi = m_MinValue < m_MaxValue ? m_MaxValue : m_MinValue;
    double v = value < lo ? lo : (value > hi ? hi : value);
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(double value, bool notify) {
    if (std::isnan(value)) return;
    const double v = Clamp(value);
    // An unchanged value still redraws, because the range may have moved around it: raising the
    // maximum from 10 to 20 at value 5 takes the fill from 0.5 to 0.25.
    if (v == m_Value) {
        UpdateVisuals();
        return;
    }
    // Stored before the redraw, which reads it back through normalizedValue(), and before the
    // event, so listeners see the new value.
    m_Value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Fire(m_Value);
}

void Slider::SetMinValue(double value) {
    if (std::isnan(value) || value == m_MinValue) return;
    m_MinValue = value;
    Set(m_Value, true);
}

void Slider::SetMaxValue(double value) {
    if (std::isnan(value) || value == m_MaxValue) return;
    m_MaxValue = value;
    // Setting the same value again pulls it into the new range. Lowering the maximum from 10 to 4
    // at value 7 stores 4 and notifies.
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool value) {
    if (m_WholeNumbers == value) return;
    m_WholeNumbers = value;
    // Turning rounding on changes 2.6 to 3 at once; turning it off does not bring the fraction
    // back.
    Set(m_Value, true);
}

double Slider::normalizedValue() const {
    if (m_MinValue == m_MaxValue) return 0.0;
    const double f = Fraction(m_Value, m_MinValue, m_MaxValue);
    // Infinite ends can make the fraction NaN, which is shown as an empty slider.
    return std::isnan(f) ? 0.0 : (f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f));
}

// With whole numbers on 0..10, a share of 0.37 becomes 3.7 and is stored as 4, so the visuals snap
// to 0.4.
void Slider::SetNormalizedValue(double value) {
    if (std::isnan(value)) return;
    const double t = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    // Blended from both ends so neither overflow nor cancellation bites.
    SetValue(m_MinValue * (1.0 - t) + m_MaxValue * t);
}

void Slider::SetDirection(Direction value) {
    m_Direction = value;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return m_FillLife.expired() ? nullptr : m_FillRect; }
RectTransform* Slider::handleRect() const { return m_HandleLife.expired() ? nullptr : m_HandleRect; }

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    m_FillLife = rect ? rect->lifetime() : std::weak_ptr<void>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    m_HandleLife = rect ? rect->lifetime() : std::weak_ptr<void>();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = static_cast<float>(normalizedValue());
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the share itself, so its rectangle keeps the full 0..1 anchors.
        // Otherwise the anchors do the work: at 0.25, LeftToRight ends at x 0.25 and RightToLeft
        // starts at x 0.75.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (horizontal) {
            if (reversed) min.x = 1.0f - n;
            else max.x = n;
        } else {
            if (reversed) min.y = 1.0f - n;
            else max.y = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        const float at = reversed ? 1.0f - n : n;
        // Both anchors collapse to one point along the slider; those across it keep their own
        // values.
        if (horizontal) min.x = max.x = at;
        else min.y = max.y = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(Vector2 canvasPoint) {
    // The track is the area the fill or the handle moves in.
    const RectTransform* track = nullptr;
    // The handle's parent is preferred, then the fill's parent, then the slider's own rectangle.
    if (RectTransform* h = handleRect()) track = h->parentRect();
    if (!track) if (RectTransform* f = fillRect()) track = f->parentRect();
    if (!track) track = rectTransform();
    if (!track) return;
    const Rect r = track->canvasRect();
    double t = 0.0;
    switch (m_Direction) {
    case Direction::LeftToRight: t = r.width > 0.0f ? (canvasPoint.x - r.x) / r.width : 0.0; break;
    case Direction::RightToLeft: t = r.width > 0.0f ? (r.xMax() - canvasPoint.x) / r.width : 0.0; break;
    // Canvas y grows downwards, so the bottom is yMax. On a track from y 100 to 300, a press at
    // 250 gives 50 / 200 = 0.25. Points beyond the track are clamped by SetNormalizedValue.
    case Direction::BottomToTop: t = r.height > 0.0f ? (r.yMax() - canvasPoint.y) / r.height : 0.0; break;
    case Direction::TopToBottom: t = r.height > 0.0f ? (canvasPoint.y - r.y) / r.height : 0.0; break;
    }
    SetNormalizedValue(t);
}

uint32_t Slider::handledEvents() const { return Selectable::handledEvents() | UiBeginDrag | UiDrag | UiEndDrag; }

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base runs first to take the selection and show the press; the value then jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Checked on each event, so a slider disabled in mid-drag stops following the pointer.
    if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine
