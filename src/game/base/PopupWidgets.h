#pragma once

// The core's popup helpers: the seam through which the screens hand in the
// laid-out tree of a popup the core spawns, the bare widgets of the core's
// own default trees, and the older absolute-placed look (dark rounded cards
// with light text) that the item award popup still uses.
//
//   namespace { popup::TemplateSeam seam{&BetaNotice::DefaultTemplate}; }
//   const engine::PoolTemplate& BetaNotice::Template() { return seam.Get(); }
//
//   GameObject& root = popup::Card("BetaNotice", parent, 460.0f, 330.0f, -190.0f);
//   popup::CardTitle(root, "Beta version");
//   engine::Button& close = popup::CardCloseButton(root, 460.0f);

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <string_view>

namespace game::popup {

// A popup template the screens may install over the core's default. The
// installed one must outlive its use; nullptr goes back to the default.
class TemplateSeam {
public:
    using Default = const engine::PoolTemplate& (*)();
    explicit TemplateSeam(Default fallback) : fallback_(fallback) {}
    const engine::PoolTemplate& Get() const { return installed_ != nullptr ? *installed_ : fallback_(); }
    void Set(const engine::PoolTemplate* tmpl) { installed_ = tmpl; }

private:
    Default fallback_;
    const engine::PoolTemplate* installed_ = nullptr;
};

// An unplaced child of `parent` carrying a new T: the widgets of a default
// tree that only the core's tests look at.
template <class T>
T& Bare(engine::GameObject& parent, const char* name) {
    return engine::GameObject::CreateUI(name, &parent).AddComponent<T>();
}

constexpr engine::Color kCardColor{0.14f, 0.16f, 0.22f, 0.97f};
constexpr engine::Color kTextColor{0.95f, 0.96f, 0.98f};
constexpr engine::Color kFaintTextColor{0.62f, 0.65f, 0.72f};
constexpr engine::Color kCloseColor{0.85f, 0.30f, 0.35f};
constexpr engine::Color kLinkColor{0.36f, 0.42f, 0.86f};
// Dims the screen behind a popup that covers it.
constexpr engine::Color kShadeColor{0.0f, 0.0f, 0.0f, 0.6f};
// Any sprite id the presenter does not know is drawn as a rounded rectangle.
constexpr const char* kRounded = "round";

// A button with a caption in bold over an image of the given sprite.
engine::Button& AddButton(engine::GameObject& object, engine::Color color, const char* sprite, std::string_view caption,
                          float size);

// A popup card of its own size, centred across and `offsetY` above the
// middle of its parent; its image catches the pointer so nothing under the
// card reacts.
engine::GameObject& Card(const std::string& name, engine::GameObject* parent, float width, float height,
                         float offsetY);

engine::Label& CardTitle(engine::GameObject& card, std::string_view text);

// The round "X" in the card's top right corner.
engine::Button& CardCloseButton(engine::GameObject& card, float cardWidth);

// A root over the whole parent, dimmed; its image catches every tap.
engine::GameObject& Shade(const std::string& name, engine::GameObject* parent);

} // namespace game::popup
