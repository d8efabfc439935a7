#pragma once
// The inline symbol sheet: twelve small vector icons of our own behind the
// rich-text tags "<sprite=0>" to "<sprite=11>", drawn as shapes so they stay
// crisp at every size and take a tint.
//
// Images use the same icons through the sprite id "icon/N"; a few more ids
// give plain shapes (see DrawSpriteShape).

#include "engine/core/Math.h"

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace render {

// In sheet order: the tag index is the enumerator's value.
enum class SpriteIcon : int {
    AutobuyerCostItem = 0,  // price tag
    FreeLevelItem,          // gift box
    IncreaseItem,           // arrow up in a disc
    PowerItem,              // lightning bolt
    EnhancementOrbs,        // glowing orb
    Gears,                  // cog
    Gems,                   // cut gem
    PrestigeItem,           // crown
    WatchAd,                // play button on a screen
    WatchAdNoAdvert,        // check mark on a screen
    Time,                   // clock
    TimeShards,             // hourglass
};
inline constexpr int kSpriteIconCount = 12;
// One symbol stands apart from the sheet: the manager cards' star, which
// their texts name by this tag index.
inline constexpr int kStarSymbolIndex = 31;

// Draws icon `index` in the largest square centred in [min, max]. Untinted,
// the icon keeps its own colours, multiplied by `color` (white leaves them
// as they are); tinted, it is drawn in shades of `color`. An index outside
// the sheet draws an empty frame, so a wrong tag shows on screen.
void DrawSpriteIcon(ImDrawList& list, int index, const ImVec2& min, const ImVec2& max, engine::Color color, bool tint);

// The main colour of an icon (for tests and legends); magenta outside the sheet.
engine::Color SpriteIconColor(int index);

// Sprite ids of images the presenter understands:
//   ""        a plain rectangle of the image's colour
//   "icon/N"  inline icon N
//   "circle"  a disc
//   "check"   a check mark
//   "star"    a five-pointed star
//   any other a rounded rectangle, the look of the kit's default sprite
enum class SpriteShape : int { Rectangle, Icon, Circle, Check, Star, Rounded };
SpriteShape SpriteShapeOf(std::string_view id, int& iconIndex);

// Draws an image sprite of shape `shape` filling [min, max] in `color`.
void DrawSpriteShape(ImDrawList& list, SpriteShape shape, int iconIndex, const ImVec2& min, const ImVec2& max,
                     engine::Color color);

}  // namespace render
