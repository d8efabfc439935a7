#pragma once

// Pieces of the item screens' look that the rows, the details card and the
// award popup share.

#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game::item_look {

// A square tinted with the item's grade (clear at no grade), the item's
// inline symbol drawn over it.
struct GradeSquare {
    engine::Image* tint = nullptr;
    engine::Label* symbol = nullptr;
};
GradeSquare MakeGradeSquare(engine::GameObject& parent, float size);


}  // namespace game::item_look
