#pragma once
// Image: a sprite (or a plain rectangle of its colour when it has none),
// drawn whole or, when filled, only its fillAmount share (progress bars,
// cooldown rings).

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class Image : public Graphic {
public:
    Image() { AddWidgetKind(KindImage); }
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // A sprite id of the scene's art; empty for none.
    const std::string& sprite() const { return m_Sprite; }
    void SetSprite(std::string id) { m_Sprite = std::move(id); }
    bool hasSprite() const { return !m_Sprite.empty(); }

    Type type() const { return m_Type; }
    void SetType(Type value) { m_Type = value; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod value) { m_FillMethod = value; }
    // 0..1; values outside are clamped, NaN counts as 0.
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float value);
    // Edge or corner the fill starts from: horizontal 0 left, 1 right;
    // vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int value) { m_FillOrigin = value; }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }

    // The share of the image the presenter draws: fillAmount when filled, else 1.
    float visibleFraction() const { return m_Type == Type::Filled ? m_FillAmount : 1.0f; }

private:
    std::string m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace engine
