#pragma once

// Small pieces the autobuyer selection and details widgets share: the
// refresh countdown on real time, the offer column (a name, a buy button
// with its "+ n" caption, and the price lines under it) and a row that
// fills its parent.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "numbers/BigDouble.h"

#include <string_view>

namespace game::autobuyers {

// Counts `timeLeft` down by this frame's real (unscaled) time, so pause and
// fast-forward do not change how often a widget refreshes. True when it ran
// out: the caller refreshes, and the countdown starts over at the full
// period (what the frame overshot is dropped).
bool CountDown(float& timeLeft, float period);

// "- <amount> <paid>" into `label`.
void ShowMinusAmount(engine::Label& label, std::string_view paid, const numbers::BigDouble& amount);

// `text` when `show`, else an empty label.
void SetTextOrClear(engine::Label& label, std::string_view text, bool show);

// One offer of the details card, top to bottom: an optional name line, the
// buy button (its caption is the "+ n" label) and `costLines` price lines.
struct OfferParts {
    engine::GameObject* root = nullptr;
    engine::Label* name = nullptr;
    engine::Button* button = nullptr;
    engine::Label* amount = nullptr;
    engine::Label* costs[3] = {nullptr, nullptr, nullptr};
};
OfferParts OfferColumn(engine::GameObject& parent, const char* name, bool withName, int costLines);

// A row laid out by a horizontal group that fills `parent` (inset by
// `inset` on the left and right, `insetY` on top and bottom).
engine::GameObject& FilledRow(const char* name, engine::GameObject& parent, float inset, float insetY,
                              float spacing);

}  // namespace game::autobuyers
