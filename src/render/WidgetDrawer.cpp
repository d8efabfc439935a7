#include "render/WidgetDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Utf8.h"
#include "render/FontSet.h"
#include "render/SpriteIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far a pulsing button swells.
constexpr float kPulseSwell = 0.06f;
// Period of a steady pulse, seconds.
constexpr double kSteadyPulsePeriod = 1.2;

ImU32 ToU32(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Where a radial fill turns about, where it starts and which way it turns
// (screen angles, y down: growing angles turn clockwise).
struct Wedge {
    ImVec2 center;
    float start;
    float sweep;  // the full sweep; the fill takes its share
    float radius;
};

Wedge WedgeOf(const engine::Image& image, const ImVec2& min, const ImVec2& max, bool round) {
    const float w = max.x - min.x, h = max.y - min.y;
    const float diagonal = std::sqrt(w * w + h * h);
    const int origin = image.fillOrigin() & 3;
    const bool cw = image.fillClockwise();
    Wedge wedge{ImVec2(min.x + w * 0.5f, min.y + h * 0.5f), 0.0f, 0.0f, round ? std::min(w, h) * 0.5f : diagonal};
    switch (image.fillMethod()) {
        case engine::Image::FillMethod::Radial90: {
            // About a corner: bottom-left, top-left, top-right, bottom-right.
            const ImVec2 corners[4] = {{min.x, max.y}, {min.x, min.y}, {max.x, min.y}, {max.x, max.y}};
            const float starts[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
            wedge.center = corners[origin];
            wedge.radius = diagonal;
            wedge.start = cw ? starts[origin] : starts[origin] + kPi * 0.5f;
            wedge.sweep = cw ? kPi * 0.5f : -kPi * 0.5f;
            break;
        }
        case engine::Image::FillMethod::Radial180: {
            // About the middle of an edge: bottom, left, top, right.
            const ImVec2 edges[4] = {{min.x + w * 0.5f, max.y}, {min.x, min.y + h * 0.5f}, {min.x + w * 0.5f, min.y},
                                     {max.x, min.y + h * 0.5f}};
            const float starts[4] = {kPi, -kPi * 0.5f, 0.0f, kPi * 0.5f};
            wedge.center = edges[origin];
            wedge.radius = diagonal;
            wedge.start = cw ? starts[origin] : starts[origin] + kPi;
            wedge.sweep = cw ? kPi : -kPi;
            break;
        }
        default: {
            // About the centre, from the bottom, right, top or left.
            const float starts[4] = {kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi};
            wedge.start = starts[origin];
            wedge.sweep = cw ? 2.0f * kPi : -2.0f * kPi;
            break;
        }
    }
    return wedge;
}

void DrawWedge(ImDrawList& list, const Wedge& wedge, float fill, ImU32 color) {
    const float sweep = wedge.sweep * fill;
    const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 24.0f))));
    // A fan of triangles; without anti-aliasing their shared edges leave no seams.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 prev(wedge.center.x + std::cos(wedge.start) * wedge.radius,
                wedge.center.y + std::sin(wedge.start) * wedge.radius);
    for (int i = 1; i <= segments; ++i) {
        const float a = wedge.start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const ImVec2 next(wedge.center.x + std::cos(a) * wedge.radius, wedge.center.y + std::sin(a) * wedge.radius);
        list.AddTriangleFilled(wedge.center, prev, next, color);
        prev = next;
    }
    list.Flags = flags;
}

// How much of its alpha a caption under a non-interactable button keeps.
constexpr float kFaintText = 0.45f;

// The component as widget T when it is one and live. A kind bit and a
// static cast: the drawer asks this of every component of every object, and
// a dynamic cast per question cost half of building a frame's draw lists.
template <class T>
const T* LiveAs(const std::unique_ptr<engine::Component>& c, uint8_t kind) {
    const engine::UIBehaviour* widget = c->AsUIBehaviour();
    if (widget == nullptr || (widget->widgetKinds() & kind) == 0) return nullptr;
    if (!c->isActiveAndEnabled() || c->isDestroyed()) return nullptr;
    return static_cast<const T*>(widget);
}

}  // namespace

// ---------------------------------------------------------------------------
// Tree

void WidgetDrawer::Draw(ImDrawList& list) {
    list_ = &list;
    engine::LayoutRebuilder::RebuildDirty();
    engine::Canvas::GetCanvases(canvases_);
    for (engine::Canvas* canvas : canvases_) {
        scale_ = canvas->scaleFactor();
        canvasFrame_ = canvas->worldRect();
        clipped_ = false;
        textAlpha_ = 1.0f;
        DrawObject(canvas->gameObject());
    }
    if (const engine::Dropdown* open = engine::EventSystem::current().openDropdown()) DrawDropdownList(*open);
    list_ = nullptr;
}

void WidgetDrawer::DrawObject(engine::GameObject& object) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    ImDrawList& list = *list_;
    const engine::RectTransform* rt = object.transform().AsRectTransform();
    // canvasRect() would look for the root canvas up the whole parent chain
    // of every object; the drawer knows it already.
    engine::Rect rect{};
    if (rt) {
        const engine::Rect world = rt->worldRect();
        rect = {world.x - canvasFrame_.x, canvasFrame_.yMax() - world.yMax(), world.width, world.height};
    }
    // An empty rectangle may still hold children placed outside it: only
    // what has an area of its own is judged by it.
    if (clipped_ && rt && rect.width > 0.0f && rect.height > 0.0f && !rect.Overlaps(clip_)) return;

    const engine::Mask* mask = nullptr;
    const engine::Button* pulse = nullptr;
    const engine::InputField* field = nullptr;
    bool faint = false;
    for (const auto& c : object.components()) {
        if (!mask) mask = LiveAs<engine::Mask>(c, engine::UIBehaviour::KindMask);
        const auto* selectable = LiveAs<engine::Selectable>(c, engine::UIBehaviour::KindSelectable);
        // Only a widget whose disabled look is see-through reads as out of
        // use; one that tints itself opaque when disabled (a picked line that
        // cannot be picked again) keeps its text as it is.
        if (selectable && !selectable->interactable() && selectable->colors().disabledColor.a < 1.0f) {
            faint = true;
        }
        const auto* button = LiveAs<engine::Button>(c, engine::UIBehaviour::KindButton);
        if (button && (button->isPulsing() || button->pulsing())) {
            pulse = button;
        }
        if (!field) field = LiveAs<engine::InputField>(c, engine::UIBehaviour::KindInputField);
    }
    const int firstVertex = list.VtxBuffer.Size;
    const engine::Rect outerClip = clip_;
    const bool outerClipped = clipped_;
    const float outerAlpha = textAlpha_;
    if (faint) textAlpha_ = outerAlpha * kFaintText;
    if (mask) {
        const engine::Rect clip = mask->clipRect();
        clip_ = clipped_ ? engine::Rect::Intersect(clip_, clip) : clip;
        clipped_ = true;
        list.PushClipRect(ImVec2(clip.x * scale_, clip.y * scale_), ImVec2(clip.xMax() * scale_, clip.yMax() * scale_),
                          true);
    }

    if (!mask || mask->showMaskGraphic()) {
        for (const auto& c : object.components()) {
            if (const auto* image = LiveAs<engine::Image>(c, engine::UIBehaviour::KindImage)) {
                DrawImage(*image, rect);
            } else if (const auto* label = LiveAs<engine::Label>(c, engine::UIBehaviour::KindLabel)) {
                text_.Draw(list, *label, ImVec2(rect.x * scale_, rect.y * scale_), scale_, textAlpha_);
            }
        }
    }
    for (engine::GameObject* child : object.children()) DrawObject(*child);
    if (field && field->isFocused()) DrawCaret(*field);

    if (mask) list.PopClipRect();
    clip_ = outerClip;
    clipped_ = outerClipped;
    textAlpha_ = outerAlpha;
    if (pulse) {
        float amount = pulse->isPulsing() ? pulse->pulseAmount() : 0.0f;
        if (pulse->pulsing()) {
            const double t = engine::Time::Instance().realtimeSinceStartup() / kSteadyPulsePeriod;
            amount = std::max(amount, static_cast<float>(0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * t)));
        }
        const float k = 1.0f + kPulseSwell * amount;
        const ImVec2 c((rect.x + rect.width * 0.5f) * scale_, (rect.y + rect.height * 0.5f) * scale_);
        for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
            ImVec2& p = list.VtxBuffer[i].pos;
            p = ImVec2(c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k);
        }
    }
}

// ---------------------------------------------------------------------------
// Images

void WidgetDrawer::DrawImage(const engine::Image& image, const engine::Rect& rect) {
    const engine::Color color = image.drawColor();
    if (color.a <= 0.0f) return;
    ImDrawList& list = *list_;
    const ImVec2 min(rect.x * scale_, rect.y * scale_);
    const ImVec2 max(rect.xMax() * scale_, rect.yMax() * scale_);
    int icon = -1;
    const SpriteShape shape = SpriteShapeOf(image.sprite(), icon);
    const float fill = image.visibleFraction();
    if (fill >= 1.0f) {
        DrawSpriteShape(list, shape, icon, min, max, color);
        return;
    }
    if (fill <= 0.0f) return;

    const float w = max.x - min.x, h = max.y - min.y;
    const int origin = image.fillOrigin();
    switch (image.fillMethod()) {
        case engine::Image::FillMethod::Horizontal: {
            // The shape is drawn whole and cut to its filled share.
            const ImVec2 a = origin == 1 ? ImVec2(max.x - w * fill, min.y) : min;
            const ImVec2 b = origin == 1 ? max : ImVec2(min.x + w * fill, max.y);
            list.PushClipRect(a, b, true);
            DrawSpriteShape(list, shape, icon, min, max, color);
            list.PopClipRect();
            break;
        }
        case engine::Image::FillMethod::Vertical: {
            const ImVec2 a = origin == 1 ? min : ImVec2(min.x, max.y - h * fill);
            const ImVec2 b = origin == 1 ? ImVec2(max.x, min.y + h * fill) : max;
            list.PushClipRect(a, b, true);
            DrawSpriteShape(list, shape, icon, min, max, color);
            list.PopClipRect();
            break;
        }
        default: {
            list.PushClipRect(min, max, true);
            DrawWedge(list, WedgeOf(image, min, max, shape == SpriteShape::Circle), fill, ToU32(color));
            list.PopClipRect();
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Input caret and dropdown list

void WidgetDrawer::DrawCaret(const engine::InputField& field) {
    const engine::Label* label = field.textComponent();
    if (!label || !label->isActiveAndEnabled() || !label->rectTransform()) return;
    // Blinks on real time, so it blinks while the game is paused too.
    const double t = engine::Time::Instance().realtimeSinceStartup();
    if (std::fmod(t, 1.0) >= 0.5) return;
    const std::size_t offset = engine::utf8::Offset(label->text(), field.caretPosition());
    const CaretPlace place = text_.Caret(*label, offset);
    const engine::Rect r = label->rectTransform()->canvasRect();
    const float x = (r.x + place.x) * scale_;
    const float y0 = (r.y + place.y) * scale_;
    const float y1 = y0 + place.height * scale_;
    engine::Color color = label->drawColor();
    color.a = std::max(color.a, 0.8f);
    list_->AddLine(ImVec2(x, y0), ImVec2(x, y1), ToU32(color), std::max(1.5f, 2.0f * scale_));
}

void WidgetDrawer::DrawDropdownList(const engine::Dropdown& dropdown) {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(dropdown);
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Label* caption = dropdown.captionText();
    const auto& options = dropdown.options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        const engine::Rect r = dropdown.ItemRect(static_cast<int>(i));
        const ImVec2 min(r.x * s, r.y * s), max(r.xMax() * s, r.yMax() * s);
        const bool chosen = static_cast<int>(i) == dropdown.value();
        list_->AddRectFilled(min, max, ToU32(chosen ? engine::Color{0.80f, 0.88f, 1.0f} : engine::Color::white()));
        list_->AddRect(min, max, ToU32({0.55f, 0.58f, 0.65f}), 0.0f, 0, 1.0f);
        const float size = caption ? caption->fontSize() : r.height * 0.5f;
        const float sizePx = std::min(size, r.height * 0.8f) * s;
        text_.DrawPlain(*list_, options[i], ImVec2(min.x + 10.0f * s, min.y + ((max.y - min.y) - sizePx) * 0.5f),
                        sizePx, {0.12f, 0.12f, 0.15f});
    }
}

}  // namespace render
