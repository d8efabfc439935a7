#pragma once
// Slider: a value between minValue and maxValue, set by code or by pressing
// and dragging along it. The model is a double, so values far beyond the
// float range (big game numbers) keep an exact fill ratio.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace engine {

class Image;
class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    double value() const { return m_Value; }
    // Clamped to [minValue, maxValue] and rounded with wholeNumbers; raises
    // onValueChanged when the stored value changes. NaN is refused.
    void SetValue(double value) { Set(value, true); }
    void SetValueWithoutNotify(double value) { Set(value, false); }

    double minValue() const { return m_MinValue; }
    void SetMinValue(double value);
    double maxValue() const { return m_MaxValue; }
    void SetMaxValue(double value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);

    // 0..1 along the range; 0 when the range is empty.
    double normalizedValue() const;
    void SetNormalizedValue(double value);

    Event<double> onValueChanged;

    Direction direction() const { return m_Direction; }
    void SetDirection(Direction value);
    // The fill: its anchors span the filled share, or, when it carries a
    // filled image, that image's fill amount follows the value.
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    uint32_t handledEvents() const override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(double value, bool notify);
    double Clamp(double value) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 canvasPoint);

    double m_Value = 0.0;
    double m_MinValue = 0.0;
    double m_MaxValue = 1.0;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    RectTransform* m_FillRect = nullptr;
    std::weak_ptr<void> m_FillLife;
    RectTransform* m_HandleRect = nullptr;
    std::weak_ptr<void> m_HandleLife;
};

}  // namespace engine
