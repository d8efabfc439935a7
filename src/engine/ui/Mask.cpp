/*
 * Supplies the mask's clipping rectangle, or a default one without a RectTransform.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Mask::clipRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->canvasRect() : Rect{};
}

}  // namespace engine
