/*
 * Declares a label-blanking helper, with a forward declaration in place of the label header.
 */
#pragma once

namespace engine {
class Label;
}

namespace game {

struct TextExtensions {
    static void ClearText(engine::Label& label);
};

} // namespace game
