#pragma once

// The screens' one look: the palette, the type scale and the builders every
// panel, card and popup of the game is made with. Everything is laid out by
// layout groups and size fitters: a builder adds a child to a column or a
// row and says how large it likes to be; nothing is placed at a running y.
//
//   GameObject& card = look::Card("Line", list.content);
//   GameObject& row = look::Row("Top", card);
//   look::Text(row, "Name", "Escapement", look::kHeadingSize).SetBold(true);
//   engine::Button& buy = look::TextButton(row, "Buy", "Buy", look::ButtonStyle::Primary);
//
// Sizes are logical pixels of the 540 x 960 portrait reference screen.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"

#include <string_view>

namespace game::look {

// ---------------------------------------------------------------------------
// Screen
constexpr float kScreenWidth = 540.0f;
constexpr float kScreenHeight = 960.0f;
constexpr float kHeaderHeight = 118.0f;
constexpr float kFooterHeight = 92.0f;
constexpr int kPanelPadding = 12;
constexpr float kSpacing = 8.0f;

// ---------------------------------------------------------------------------
// Palette: deep blue night, warm brass for what the player earns.
constexpr engine::Color kBackground{0.07f, 0.08f, 0.12f, 1.0f};
constexpr engine::Color kBarColor{0.11f, 0.13f, 0.19f, 1.0f};    // header and footer
constexpr engine::Color kCardColor{0.15f, 0.17f, 0.24f, 1.0f};   // a line or card on a panel
constexpr engine::Color kInsetColor{0.10f, 0.11f, 0.16f, 1.0f};  // a well inside a card
constexpr engine::Color kPopupColor{0.16f, 0.18f, 0.26f, 0.98f};
constexpr engine::Color kShadeColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr engine::Color kText{0.95f, 0.96f, 0.98f, 1.0f};
constexpr engine::Color kFaintText{0.64f, 0.67f, 0.75f, 1.0f};
constexpr engine::Color kAccent{0.98f, 0.72f, 0.28f, 1.0f};      // brass: titles of what is earned
constexpr engine::Color kPrimary{0.22f, 0.62f, 0.38f, 1.0f};     // buy, claim, confirm
constexpr engine::Color kSecondary{0.28f, 0.36f, 0.62f, 1.0f};   // choose, cycle, open
constexpr engine::Color kDanger{0.80f, 0.30f, 0.34f, 1.0f};      // close, reset, refuse
constexpr engine::Color kTabColor{0.11f, 0.13f, 0.19f, 1.0f};
constexpr engine::Color kTabShownColor{0.24f, 0.28f, 0.42f, 1.0f};
constexpr engine::Color kProgressColor{0.98f, 0.72f, 0.28f, 1.0f};

// ---------------------------------------------------------------------------
// Type scale: five sizes, nothing else.
constexpr float kTitleSize = 28.0f;    // popup titles, the header's tick stock
constexpr float kHeadingSize = 22.0f;  // names of autobuyers, gears, items
constexpr float kBodySize = 18.0f;     // descriptions, button captions
constexpr float kSmallSize = 15.0f;    // secondary facts
constexpr float kCaptionSize = 13.0f;  // tab names
// Auto-sized texts (numbers that may grow long) never shrink below this.
constexpr float kMinAutoSize = 10.0f;

// Height of one line of text at `size`, with the breathing room the layout
// gives it.
constexpr float LineHeight(float size) { return size * 1.35f + 4.0f; }

constexpr float kButtonHeight = 48.0f;
constexpr float kSmallButtonHeight = 38.0f;

enum class ButtonStyle { Primary, Secondary, Danger, Tab, Plain };
engine::Color ButtonColor(ButtonStyle style);

// ---------------------------------------------------------------------------
// The main screen: a canvas at the reference size with the header on top,
// the footer at the bottom and the panel area between them. Each of the six
// panels fills the panel area; the footer shows one at a time.
struct ScreenLayout {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* panelArea = nullptr;
    engine::GameObject* footer = nullptr;
};
ScreenLayout MakeScreenLayout(const char* name = "ScreenCanvas");

// A panel's root: fills the panel area, on the screen's background, with a
// padded column for the panel's content.
engine::GameObject& PanelRoot(const char* name, engine::GameObject& panelArea);

// ---------------------------------------------------------------------------
// Containers

// The preferred (and minimum) size of `object` in its parent's group; below 0
// leaves that axis to the object's content. Flexible sizes share what is left.
engine::LayoutElement& Size(engine::GameObject& object, float preferredWidth, float preferredHeight,
                            float flexibleWidth = -1.0f, float flexibleHeight = -1.0f);

// A child filling its parent (inset by `inset` on every side).
engine::GameObject& Fill(const char* name, engine::GameObject& parent, float inset = 0.0f);

// A column of children, top to bottom, each as wide as the column, as tall
// as it likes to be. With `fitHeight` the column grows with its children.
engine::GameObject& Column(const char* name, engine::GameObject& parent, float spacing = kSpacing,
                           engine::RectOffset padding = {}, bool fitHeight = true);
// A row of children, left to right, each as tall as the row; children with a
// flexible width share the space left.
engine::GameObject& Row(const char* name, engine::GameObject& parent, float spacing = kSpacing,
                        engine::RectOffset padding = {});

// A rounded card of `color`: a padded column that grows with its content.
engine::GameObject& Card(const char* name, engine::GameObject& parent, engine::Color color = kCardColor,
                         engine::RectOffset padding = {14, 14, 12, 12}, float spacing = 6.0f);

// A vertical list that scrolls: the viewport fills `parent`'s layout cell
// (flexible height), clipped by a mask; `content` is a column that grows with
// its rows. The drawer leaves rows outside the viewport undrawn.
struct ScrollList {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* viewport = nullptr;
    engine::GameObject* content = nullptr;
};
ScrollList ScrollColumn(const char* name, engine::GameObject& parent, float spacing = kSpacing,
                        engine::RectOffset padding = {});

// A gap of `height` in a column (or of that width in a row).
engine::GameObject& Spacer(engine::GameObject& parent, float size);
// A gap that takes every bit of space left in its row or column.
engine::GameObject& Stretch(engine::GameObject& parent);

// ---------------------------------------------------------------------------
// Widgets

// A label one line tall at `size` (or `height`, when given) in its group;
// flexible in width. Pointer events pass through it.
engine::Label& Text(engine::GameObject& parent, const char* name, std::string_view text, float size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft, engine::Color color = kText,
                    float height = -1.0f);
// A text that wraps: its height follows its text at the width it is given.
engine::Label& Paragraph(engine::GameObject& parent, const char* name, std::string_view text, float size,
                         engine::TextAnchor alignment = engine::TextAnchor::UpperLeft, engine::Color color = kText);
// A number or a short fact that must never be cut off: one line that shrinks
// its font (down to kMinAutoSize) rather than overflow.
engine::Label& Value(engine::GameObject& parent, const char* name, std::string_view text, float size,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft, engine::Color color = kText,
                     float height = -1.0f);

// A button with a caption (rich text allowed, auto-sized down to fit) over a
// rounded image tinted by state: hover lightens, press darkens, a button the
// player cannot use is drawn grey with a faint caption. `width` below 0 makes
// it flexible in its row.
engine::Button& TextButton(engine::GameObject& parent, const char* name, std::string_view caption, ButtonStyle style,
                           float width = -1.0f, float height = kButtonHeight, float captionSize = kBodySize);
// A square button showing one inline icon (the "icon/N" sprites).
engine::Button& IconButton(engine::GameObject& parent, const char* name, int icon, ButtonStyle style,
                           float size = kButtonHeight);
// For a list line that is made non-interactable while it is the picked one:
// it is then drawn lighter, with its text as it is, not grey like a button
// out of reach.
void DrawPickedWhenDisabled(engine::Button& button);

// The caption label of a TextButton.
engine::Label* CaptionOf(engine::Button& button);

// A filled bar (0 to 1) of `height`: the returned image's fill amount is the
// share shown.
engine::Image& ProgressBar(engine::GameObject& parent, const char* name, float height = 10.0f,
                           engine::Color color = kProgressColor);

// An inline icon image ("icon/N") of `size`.
engine::Image& Icon(engine::GameObject& parent, const char* name, int icon, float size);

// ---------------------------------------------------------------------------
// Popups

// A popup: a dimmed backdrop over the whole parent that catches every tap,
// and a card centred on it, `width` wide and as tall as its content, with a
// title row (title and a round close button). Add the popup's content to
// `body`, a column under the title.
struct PopupParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
    engine::GameObject* body = nullptr;
    engine::Label* title = nullptr;
    engine::Button* close = nullptr;
};
PopupParts Popup(const char* name, engine::GameObject* parent, std::string_view title, float width = 460.0f);

}  // namespace game::look
