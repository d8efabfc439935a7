#pragma once

// Widgets the upgrade panel needs beyond the shared look.

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace game {

// A square on/off box of `size` in its row: a check mark while on.
engine::Toggle& OnOffToggle(engine::GameObject& parent, const char* name, float size);

}  // namespace game
