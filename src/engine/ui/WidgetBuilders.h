#pragma once

// Small helpers for building widget trees from code: placing a child by its
// parent's top-left corner or stretched inside it, and the common widget set-
// ups. The game's popups and the presenter's demo scene are built with them.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace engine {

inline RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

// A child placed from the parent's top-left corner, y growing downwards.
GameObject& CreateTopLeft(const char* name, GameObject& parent, float x, float y, float width, float height);

// A child filling its parent, inset on every side.
GameObject& CreateStretched(const char* name, GameObject& parent, float left = 0, float right = 0, float top = 0,
                            float bottom = 0);

Image& AddImage(GameObject& object, Color color, std::string sprite = {});

// A label that lets the pointer through to what lies under it.
Label& AddLabel(GameObject& object, std::string_view text, float size, Color color,
                TextAnchor alignment = TextAnchor::MiddleLeft);

} // namespace engine
