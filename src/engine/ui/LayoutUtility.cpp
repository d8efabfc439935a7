/*
 * Works out how much room an object asks for along one axis by letting its live layout elements
 * compete on priority. The public getters choose a property and share one search, which walks the
 * components afresh on each call and keeps no state between calls. With no usable answer the
 * search returns the fallback, zero for the getters here.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
    case Property::Min: return axis == 0 ? e.minWidth() : e.minHeight();
    case Property::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Property::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

float GetLayoutProperty(const RectTransform& rect, Property property, int axis, float fallback) {
    float value = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !IsLive(*c)) continue;
        const int priority = element->layoutPriority();
        // bestPriority rises only on a usable value, so a high-priority element that answers -1
        // does not silence the ones below it.
        if (priority < bestPriority) continue;
        float v = Read(*element, property, axis);
        if (!(v >= 0.0f)) continue;  // negative and NaN: no opinion
        v = std::min(v, LayoutUtility::kMaxSize);
        // A higher priority wins even with a smaller value: 50 at priority 1 beats 80 at priority
        // 0. Equal priorities keep the larger.
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, Property::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetLayoutProperty(rect, Property::Min, axis, 0.0f);
    const float preferred = GetLayoutProperty(rect, Property::Preferred, axis, 0.0f);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, Property::Flexible, axis, 0.0f);
}

}  // namespace engine
