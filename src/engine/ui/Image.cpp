/*
 * Holds the fill share within 0..1; NaN fails the first comparison and becomes 0.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float value) {
    m_FillAmount = (value >= 0.0f) ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

}  // namespace engine
