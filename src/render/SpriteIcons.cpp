/*
 * Turns an icon number or a sprite id into shapes on an ImGui draw list. DrawSpriteIcon fits a
 * centred square into the given box, wraps it in a Pen that scales unit coordinates to pixels,
 * gets three packed colours from ColorsFor and calls the function found in kIcons. The icon
 * functions paint back to front, so the order of calls inside them layers the picture. For images,
 * SpriteShapeOf parses the id first and DrawSpriteShape draws the result, going through
 * DrawSpriteIcon for icons.
 */
#include "render/SpriteIcons.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace render {

namespace {

// ---------------------------------------------------------------------------
// Palette

// Each icon has a main colour, a second one for its lighter parts and a
// detail colour for holes, hands and outlines.
struct Palette {
    engine::Color main;
    engine::Color light;
    engine::Color detail;
};

// Takes channels of 0 to 255 and gives an opaque colour: Rgb(255, 0, 255) becomes {1, 0, 1, 1}.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// Rows are found by the same index as kIcons, so both tables must keep the order of SpriteIcon; a
// row moved in one alone gives icons each other's colours.
constexpr Palette kPalettes[kSpriteIconCount] = {
    {Rgb(243, 146, 50), Rgb(255, 214, 160), Rgb(120, 60, 10)},    // price tag: orange
    {Rgb(232, 85, 154), Rgb(255, 190, 220), Rgb(150, 20, 80)},    // gift: pink
    {Rgb(70, 190, 90), Rgb(245, 255, 245), Rgb(20, 90, 35)},      // arrow: green
    {Rgb(255, 214, 60), Rgb(255, 245, 190), Rgb(170, 95, 0)},     // bolt: yellow
    {Rgb(150, 85, 255), Rgb(205, 170, 255), Rgb(250, 245, 255)},  // orb: violet
    {Rgb(176, 188, 200), Rgb(225, 232, 240), Rgb(60, 68, 80)},    // gear: steel
    {Rgb(40, 200, 240), Rgb(170, 240, 255), Rgb(10, 90, 140)},    // gem: cyan
    {Rgb(222, 160, 30), Rgb(255, 225, 120), Rgb(200, 30, 60)},    // crown: gold
    {Rgb(222, 64, 64), Rgb(255, 255, 255), Rgb(120, 20, 20)},     // advert: red
    {Rgb(70, 120, 235), Rgb(255, 255, 255), Rgb(20, 45, 120)},    // no advert: blue
    {Rgb(60, 140, 230), Rgb(245, 248, 255), Rgb(25, 35, 60)},     // clock: blue rim, white face
    {Rgb(40, 200, 170), Rgb(215, 245, 240), Rgb(120, 80, 40)},    // hourglass: teal sand, wooden frame
};

constexpr engine::Color kMissing = Rgb(255, 0, 255);
constexpr engine::Color kStarGold = Rgb(255, 190, 40);

// A five-pointed star filling the square at o of side s, point up: a fan of
// triangles from its centre, so the concave outline fills cleanly.
void FillStar(ImDrawList& list, ImVec2 o, float s, ImU32 c) {
    constexpr float kPi = 3.14159265f;
    // The centre lies a little below the middle because the top tip reaches 0.50 s up while the
    // two lower tips reach only about 0.40 s down. The star then spans roughly 0.04 s to 0.94 s in
    // height.
    const ImVec2 centre(o.x + 0.5f * s, o.y + 0.54f * s);
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Even steps are tips, odd steps the notches between them. The angle starts at -90
        // degrees, which is up since y grows downward, and advances 36 degrees a step.
        const float radius = (i % 2 == 0 ? 0.50f : 0.21f) * s;
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        points[i] = ImVec2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    // The modulo closes the fan: i = 9 pairs points[9] with points[0].
    for (int i = 0; i < 10; ++i) list.AddTriangleFilled(centre, points[i], points[(i + 1) % 10], c);
}

engine::Color Mul(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Moves a towards b by the share t but keeps a's alpha, so a half-transparent tint stays so in its
// lighter shade.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

ImU32 ToU32(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// A palette with tint and opacity already applied, packed for ImGui; the icon functions need no
// other colour input.
struct Colors {
    ImU32 main;
    ImU32 light;
    ImU32 detail;
};

Colors ColorsFor(int index, engine::Color color, bool tint) {
    if (tint) {
        // Shades of the tint, so the shape still reads in one colour.
        const engine::Color light = Mix(color, engine::Color::white(), 0.6f);
        // A tint channel of 0.5 gives 0.8 in the light shade and 0.2 here. Alpha is left alone so
        // the three shades fade together.
        const engine::Color dark{color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, color.a};
        return {ToU32(color), ToU32(light), ToU32(dark)};
    }
    // Only this untinted path reads the palette, and it relies on the caller having checked the
    // index.
    const Palette& p = kPalettes[index];
    return {ToU32(Mul(p.main, color)), ToU32(Mul(p.light, color)), ToU32(Mul(p.detail, color))};
}

// ---------------------------------------------------------------------------
// Pen: unit-square coordinates (0..1, y down) mapped onto the icon's square.

struct Pen {
    ImDrawList& dl;
    ImVec2 o;
    float s;

    // With o at (10, 20) and s = 40, P(0.5, 0.25) is (30, 30). Lengths go through L instead, which
    // scales without the offset.
    ImVec2 P(float x, float y) const { return {o.x + x * s, o.y + y * s}; }
    float L(float v) const { return v * s; }

    void Rect(float x0, float y0, float x1, float y1, ImU32 c, float rounding = 0.0f) const {
        dl.AddRectFilled(P(x0, y0), P(x1, y1), c, L(rounding));
    }
    void Disc(float x, float y, float r, ImU32 c) const { dl.AddCircleFilled(P(x, y), L(r), c); }
    void Ring(float x, float y, float r, ImU32 c, float thickness) const {
        // The 0 lets ImGui pick the segment count from the radius, so big rings stay round. The
        // stroke straddles r: radius 0.24 with thickness 0.05 covers about 0.215 to 0.265.
        dl.AddCircle(P(x, y), L(r), c, 0, L(thickness));
    }
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 c) const {
        dl.AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), c);
    }
    void Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, ImU32 c) const {
        dl.AddQuadFilled(P(x0, y0), P(x1, y1), P(x2, y2), P(x3, y3), c);
    }
    void Line(float x0, float y0, float x1, float y1, ImU32 c, float thickness) const {
        dl.AddLine(P(x0, y0), P(x1, y1), c, L(thickness));
    }
    // A closed or open polyline through n points given as x, y pairs.
    void Poly(const float* xy, int n, ImU32 c, float thickness, bool closed) const {
        ImVec2 pts[12];
        // The buffer holds 12 points, so a longer outline is cut there. The array must hold two
        // floats for each point.
        n = std::min(n, 12);
        for (int i = 0; i < n; ++i) pts[i] = P(xy[2 * i], xy[2 * i + 1]);
        dl.AddPolyline(pts, n, c, closed ? ImDrawFlags_Closed : 0, L(thickness));
    }
    // Only for convex outlines, as ImGui's fill requires; a concave shape has to be split first,
    // as Bolt does.
    void Fill(const float* xy, int n, ImU32 c) const {
        ImVec2 pts[12];
        n = std::min(n, 12);
        for (int i = 0; i < n; ++i) pts[i] = P(xy[2 * i], xy[2 * i + 1]);
        dl.AddConvexPolyFilled(pts, n, c);
    }
};

// ---------------------------------------------------------------------------
// The twelve icons

void PriceTag(const Pen& p, const Colors& c) {
    static constexpr float tag[] = {0.08f, 0.50f, 0.50f, 0.08f, 0.92f, 0.08f, 0.92f, 0.50f, 0.50f, 0.92f};
    p.Fill(tag, 5, c.main);
    p.Poly(tag, 5, c.detail, 0.04f, true);
    // The hole is a disc painted on top, not a gap, so the background does not show through it.
    p.Disc(0.74f, 0.26f, 0.08f, c.detail);
    p.Line(0.32f, 0.56f, 0.56f, 0.32f, c.light, 0.07f);
    p.Line(0.44f, 0.68f, 0.62f, 0.50f, c.light, 0.07f);
}

void GiftBox(const Pen& p, const Colors& c) {
    p.Rect(0.14f, 0.42f, 0.86f, 0.92f, c.main);
    // The lid overlaps the box from 0.42 to 0.44, leaving no seam, and the ribbon comes after both
    // so that it crosses them.
    p.Rect(0.08f, 0.30f, 0.92f, 0.44f, c.light);
    p.Rect(0.44f, 0.30f, 0.56f, 0.92f, c.detail);
    p.Ring(0.37f, 0.20f, 0.09f, c.detail, 0.06f);
    p.Ring(0.63f, 0.20f, 0.09f, c.detail, 0.06f);
}

void ArrowUp(const Pen& p, const Colors& c) {
    p.Disc(0.5f, 0.5f, 0.46f, c.main);
    p.Tri(0.5f, 0.16f, 0.80f, 0.50f, 0.20f, 0.50f, c.light);
    // The shaft starts at 0.48, just inside the head's base at 0.50, so the two join without a
    // gap.
    p.Rect(0.39f, 0.48f, 0.61f, 0.82f, c.light);
}

void Bolt(const Pen& p, const Colors& c) {
    // Concave outline, filled as two convex halves.
    static constexpr float upper[] = {0.62f, 0.04f, 0.52f, 0.42f, 0.48f, 0.56f, 0.20f, 0.56f};
    // Both halves share the edge between the notches (0.52, 0.42) and (0.48, 0.56). Moving a notch
    // means changing it in all three arrays.
    static constexpr float lower[] = {0.52f, 0.42f, 0.80f, 0.42f, 0.38f, 0.96f, 0.48f, 0.56f};
    static constexpr float outline[] = {0.62f, 0.04f, 0.52f, 0.42f, 0.80f, 0.42f, 0.38f, 0.96f, 0.48f, 0.56f, 0.20f, 0.56f};
    p.Fill(upper, 4, c.main);
    p.Fill(lower, 4, c.main);
    p.Poly(outline, 6, c.detail, 0.045f, true);
}

void Orb(const Pen& p, const Colors& c) {
    p.Disc(0.5f, 0.5f, 0.44f, c.main);
    p.Disc(0.5f, 0.5f, 0.29f, c.light);
    // Painted over the light disc, this leaves a light ring from 0.14 to 0.29.
    p.Disc(0.5f, 0.5f, 0.14f, c.main);
    p.Disc(0.36f, 0.34f, 0.08f, c.detail);
}

void Cog(const Pen& p, const Colors& c) {
    constexpr int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = static_cast<float>(i) * (2.0f * 3.14159265f / teeth);
        const float ca = std::cos(a), sa = std::sin(a);
        // A tooth: a rectangle along the direction a, from r 0.26 to 0.47.
        const float w = 0.085f, r0 = 0.26f, r1 = 0.47f;
        // (ca, sa) points outward and (-sa, ca) across, so each corner is the centre plus a radius
        // and half a width. For i = 0 the tooth covers x 0.76 to 0.97 and y 0.415 to 0.585.
        const float x0 = 0.5f + ca * r0 - sa * w, y0 = 0.5f + sa * r0 + ca * w;
        const float x1 = 0.5f + ca * r1 - sa * w, y1 = 0.5f + sa * r1 + ca * w;
        const float x2 = 0.5f + ca * r1 + sa * w, y2 = 0.5f + sa * r1 - ca * w;
        const float x3 = 0.5f + ca * r0 + sa * w, y3 = 0.5f + sa * r0 - ca * w;
        p.Quad(x0, y0, x1, y1, x2, y2, x3, y3, c.main);
    }
    // Covers the inner ends of the teeth, so they stand out only from 0.33 to 0.47.
    p.Disc(0.5f, 0.5f, 0.33f, c.main);
    p.Ring(0.5f, 0.5f, 0.24f, c.light, 0.05f);
    p.Disc(0.5f, 0.5f, 0.12f, c.detail);
}

void Gem(const Pen& p, const Colors& c) {
    static constexpr float crown[] = {0.26f, 0.16f, 0.74f, 0.16f, 0.93f, 0.38f, 0.07f, 0.38f};
    static constexpr float pavilion[] = {0.07f, 0.38f, 0.93f, 0.38f, 0.50f, 0.92f};
    p.Fill(crown, 4, c.light);
    p.Fill(pavilion, 3, c.main);
    p.Line(0.36f, 0.38f, 0.50f, 0.90f, c.detail, 0.03f);
    p.Line(0.64f, 0.38f, 0.50f, 0.90f, c.detail, 0.03f);
    p.Line(0.40f, 0.16f, 0.36f, 0.38f, c.detail, 0.03f);
    p.Line(0.60f, 0.16f, 0.64f, 0.38f, c.detail, 0.03f);
    static constexpr float outline[] = {0.26f, 0.16f, 0.74f, 0.16f, 0.93f, 0.38f, 0.50f, 0.92f, 0.07f, 0.38f};
    // The outline comes last to cover the ends of the facet lines and the edges of both fills.
    p.Poly(outline, 5, c.detail, 0.04f, true);
}

void Crown(const Pen& p, const Colors& c) {
    p.Rect(0.14f, 0.48f, 0.86f, 0.74f, c.main);
    // The three spikes reach down to 0.52, past the band's top at 0.48, so band and spikes read as
    // one piece.
    p.Tri(0.14f, 0.20f, 0.40f, 0.52f, 0.14f, 0.52f, c.main);
    p.Tri(0.50f, 0.12f, 0.72f, 0.52f, 0.28f, 0.52f, c.main);
    p.Tri(0.86f, 0.20f, 0.86f, 0.52f, 0.60f, 0.52f, c.main);
    p.Rect(0.14f, 0.72f, 0.86f, 0.86f, c.light);
    p.Disc(0.14f, 0.18f, 0.06f, c.light);
    p.Disc(0.50f, 0.10f, 0.06f, c.light);
    p.Disc(0.86f, 0.18f, 0.06f, c.light);
    p.Disc(0.50f, 0.60f, 0.07f, c.detail);
}

// The base for PlayButton and CheckButton. It fills the whole screen area, so they must call it
// before drawing their own mark.
void Screen(const Pen& p, const Colors& c) {
    p.Rect(0.06f, 0.16f, 0.94f, 0.84f, c.main, 0.14f);
    p.dl.AddRect(p.P(0.06f, 0.16f), p.P(0.94f, 0.84f), c.detail, p.L(0.14f), 0, p.L(0.04f));
}

void PlayButton(const Pen& p, const Colors& c) {
    Screen(p, c);
    p.Tri(0.40f, 0.32f, 0.68f, 0.50f, 0.40f, 0.68f, c.light);
}

void CheckButton(const Pen& p, const Colors& c) {
    Screen(p, c);
    static constexpr float check[] = {0.28f, 0.50f, 0.44f, 0.66f, 0.73f, 0.34f};
    // Left open, so no stroke runs from the last point back to the first.
    p.Poly(check, 3, c.light, 0.10f, false);
}

void Clock(const Pen& p, const Colors& c) {
    p.Disc(0.5f, 0.5f, 0.46f, c.main);
    p.Disc(0.5f, 0.5f, 0.36f, c.light);
    for (int i = 0; i < 4; ++i) {
        // A quarter turn per step puts the marks at three, six, nine and twelve o'clock, in that
        // order, since y grows downward.
        const float a = static_cast<float>(i) * 1.5707963f;
        p.Line(0.5f + std::cos(a) * 0.28f, 0.5f + std::sin(a) * 0.28f, 0.5f + std::cos(a) * 0.34f,
               0.5f + std::sin(a) * 0.34f, c.detail, 0.04f);
    }
    p.Line(0.5f, 0.5f, 0.5f, 0.24f, c.detail, 0.06f);
    // With the other hand straight up, this one points close to four o'clock.
    p.Line(0.5f, 0.5f, 0.69f, 0.60f, c.detail, 0.06f);
    p.Disc(0.5f, 0.5f, 0.05f, c.detail);
}

void Hourglass(const Pen& p, const Colors& c) {
    p.Tri(0.28f, 0.18f, 0.72f, 0.18f, 0.50f, 0.50f, c.light);
    p.Tri(0.50f, 0.50f, 0.72f, 0.82f, 0.28f, 0.82f, c.light);
    // The sand is drawn inside the glass triangles and is slightly narrower, so a light rim stays
    // visible around it.
    p.Tri(0.37f, 0.30f, 0.63f, 0.30f, 0.50f, 0.47f, c.main);
    p.Tri(0.50f, 0.60f, 0.68f, 0.82f, 0.32f, 0.82f, c.main);
    p.Line(0.50f, 0.47f, 0.50f, 0.64f, c.main, 0.03f);
    // The caps come last to hide the glass ends at 0.18 and 0.82.
    p.Rect(0.20f, 0.09f, 0.80f, 0.19f, c.detail, 0.03f);
    p.Rect(0.20f, 0.81f, 0.80f, 0.91f, c.detail, 0.03f);
}

using IconFn = void (*)(const Pen&, const Colors&);
constexpr IconFn kIcons[kSpriteIconCount] = {PriceTag, GiftBox,    ArrowUp,     Bolt,  Orb,  Cog,
                                             Gem,      Crown,      PlayButton,  CheckButton, Clock, Hourglass};

}  // namespace

void DrawSpriteIcon(ImDrawList& list, int index, const ImVec2& min, const ImVec2& max, engine::Color color, bool tint) {
    const float w = max.x - min.x, h = max.y - min.y;
    const float side = std::min(w, h);
    // An empty or inverted box and a fully transparent colour draw nothing.
    if (!(side > 0.0f) || color.a <= 0.0f) return;
    // Centres the square along the longer side: a box 100 wide and 40 high gives a side of 40
    // starting 30 from the left.
    const Pen pen{list, ImVec2(min.x + (w - side) * 0.5f, min.y + (h - side) * 0.5f), side};
    // The star's index lies past the end of the sheet, so it must be tested before the range
    // check, which would draw the frame instead.
    if (index == kStarSymbolIndex) {
        FillStar(list, pen.o, side, ToU32(tint ? color : Mul(kStarGold, color)));
        return;
    }
    if (index < 0 || index >= kSpriteIconCount) {
        const ImU32 c = ToU32(tint ? color : Mul(kMissing, color));
        list.AddRect(pen.P(0.1f, 0.1f), pen.P(0.9f, 0.9f), c, 0.0f, 0, pen.L(0.08f));
        pen.Line(0.1f, 0.1f, 0.9f, 0.9f, c, 0.06f);
        return;
    }
    // The index is known to be in range here, which both table lookups depend on.
    kIcons[index](pen, ColorsFor(index, color, tint));
}

engine::Color SpriteIconColor(int index) {
    return index >= 0 && index < kSpriteIconCount ? kPalettes[index].main : kMissing;
}

// ---------------------------------------------------------------------------
// Image sprites

SpriteShape SpriteShapeOf(std::string_view id, int& iconIndex) {
    // Reset first, so the caller gets -1 unless a number is parsed below.
    iconIndex = -1;
    if (id.empty()) return SpriteShape::Rectangle;
    constexpr std::string_view prefix = "icon/";
    if (id.substr(0, prefix.size()) == prefix) {
        const std::string_view digits = id.substr(prefix.size());
        int n = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest of the id must be a number: "icon/7" gives 7, while "icon/" and "icon/7x"
        // give -1. Those still count as icons, so DrawSpriteIcon shows its frame for them.
        iconIndex = (ec == std::errc() && end == digits.data() + digits.size()) ? n : -1;
        return SpriteShape::Icon;
    }
    if (id == "circle") return SpriteShape::Circle;
    if (id == "check") return SpriteShape::Check;
    if (id == "star") return SpriteShape::Star;
    return SpriteShape::Rounded;
}

void DrawSpriteShape(ImDrawList& list, SpriteShape shape, int iconIndex, const ImVec2& min, const ImVec2& max,
                     engine::Color color) {
    const float w = max.x - min.x, h = max.y - min.y;
    // Written as negated comparisons so that a NaN width or height also returns here.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    const ImU32 c = ToU32(color);
    switch (shape) {
        case SpriteShape::Rectangle: list.AddRectFilled(min, max, c); break;
        case SpriteShape::Icon: DrawSpriteIcon(list, iconIndex, min, max, color, false); break;
        case SpriteShape::Circle:
            list.AddCircleFilled(ImVec2(min.x + w * 0.5f, min.y + h * 0.5f), std::min(w, h) * 0.5f, c);
            break;
        case SpriteShape::Check: {
            // The points follow width and height separately, so the mark stretches with the box,
            // while the stroke depends on the shorter side only.
            const ImVec2 pts[3] = {{min.x + w * 0.18f, min.y + h * 0.52f},
                                   {min.x + w * 0.42f, min.y + h * 0.76f},
                                   {min.x + w * 0.84f, min.y + h * 0.26f}};
            list.AddPolyline(pts, 3, c, 0, std::min(w, h) * 0.16f);
            break;
        }
        case SpriteShape::Star: {
            // Unlike the check mark, the star keeps its proportions, in a centred square.
            const float side = std::min(w, h);
            FillStar(list, ImVec2(min.x + (w - side) * 0.5f, min.y + (h - side) * 0.5f), side, c);
            break;
        }
        case SpriteShape::Rounded:
            // The corner radius is a quarter of the shorter side, capped at 12: a 40 by 100 box
            // gets 10, a 100 by 100 box gets 12.
            list.AddRectFilled(min, max, c, std::min(std::min(w, h) * 0.25f, 12.0f));
            break;
    }
}

}  // namespace render
