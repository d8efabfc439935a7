/*
 * Builds five cards of statistics and fills them from the game's controllers at different times.
 * Start writes the symbols once. OnEnable writes the slower texts through SetStaticText and the
 * stocks of ticks, shards and gears through SetUpdateText, and Update repeats only the latter. The
 * two gear rates are also rewritten when UpdateGearsFinished fires. OnDisable blanks the texts,
 * but not the symbols, and drops the subscription, so a hidden panel does no work on that event.
 */
#include "screens/prestige/StatsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/events/EventsController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeItemController.h"
#include "game/text/GameTextController.h"
#include "game/text/StatsTextController.h"
#include "game/ticks/TicksController.h"
#include "screens/look/Look.h"

#include <initializer_list>
#include <string_view>

namespace game {

namespace {

// A label that was not wired is skipped, and an empty text blanks the label, which is how
// OnDisable uses it.
void Write(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

// One card: the group's symbol on the left, its lines in a column beside it.
engine::GameObject& Group(engine::GameObject& list, const char* name, const char* symbolName, engine::Label*& symbol) {
    engine::GameObject& card = look::Card(name, list);
    engine::GameObject& line = look::Row("Line", card, 12.0f);
    // symbol is a reference to the caller's pointer, so this fills the panel's field directly and
    // leaves the return value free for the column of lines.
    symbol = &look::Text(line, symbolName, "", look::kTitleSize, engine::TextAnchor::UpperCenter, look::kAccent);
    // The symbol keeps 40 units with no flexible share; the column below has share 1 and takes the
    // rest of the row.
    look::Size(symbol->gameObject(), 40.0f, look::LineHeight(look::kTitleSize), 0.0f, -1.0f);
    engine::GameObject& lines = look::Column("Lines", line, 4.0f, {}, false);
    look::Size(lines, -1.0f, -1.0f, 1.0f, -1.0f);
    return lines;
}

// A stock or a rate: one line that shrinks rather than overflow.
engine::Label* Amount(engine::GameObject& lines, const char* name) {
    return &look::Value(lines, name, "", look::kBodySize);
}
// A rule in words: it wraps.
engine::Label* Rule(engine::GameObject& lines, const char* name) {
    return &look::Paragraph(lines, name, "", look::kSmallSize, engine::TextAnchor::UpperLeft, look::kFaintText);
}

} // namespace

StatsPanel& StatsPanel::Build(engine::GameObject& panelArea) {
    engine::GameObject& root = look::PanelRoot("StatsPanel", panelArea);
    auto& panel = root.AddComponent<StatsPanel>();
    // The content object belongs to the widget tree, so this reference outlives the temporary it
    // is read from.
    engine::GameObject& list = *look::ScrollColumn("Stats", root).content;

    engine::GameObject& time = Group(list, "Time", "TimeSymbol", panel.timeSymbol);
    panel.currentTime = Amount(time, "CurrentTime");
    panel.maxTime = Amount(time, "MaxTime");
    panel.nextPrestigeTime = Rule(time, "NextPrestigeTime");

    engine::GameObject& shards = Group(list, "TimeShards", "TimeShardSymbol", panel.timeShardSymbol);
    panel.currentTimeShards = Amount(shards, "CurrentTimeShards");
    panel.timeShardPerGearUpgrade = Rule(shards, "TimeShardPerGearUpgrade");
    panel.timeShardIncrease = Rule(shards, "TimeShardIncrease");
    panel.timeShardGearBonus = Rule(shards, "TimeShardGearBonus");
    panel.timeShardCurrentGearBonus = Rule(shards, "TimeShardCurrentGearBonus");

    engine::GameObject& gears = Group(list, "Gears", "GearSymbol", panel.gearSymbol);
    panel.currentGears = Amount(gears, "CurrentGears");
    panel.gearsPerSecond = Amount(gears, "GearsPerSecond");
    panel.gearsFromTimeShards = Amount(gears, "GearsFromTimeShards");

    engine::GameObject& orbs = Group(list, "EnhancementOrbs", "EnhancementSymbol", panel.enhancementSymbol);
    panel.currentEnhancement = Amount(orbs, "CurrentEnhancement");

    engine::GameObject& items = Group(list, "PrestigeItems", "PrestigeItemSymbol", panel.prestigeItemSymbol);
    panel.currentPrestigeItem = Amount(items, "CurrentPrestigeItem");
    panel.prestigeItemPerPrestige = Rule(items, "PrestigeItemPerPrestige");
    return panel;
}

// Writing the symbols once is enough because OnDisable leaves them alone. If it blanked them, they
// would stay empty on the next showing, as Start does not run again.
void StatsPanel::Start() {
    Write(timeSymbol, GameTextController::TimeSymbol);
    Write(timeShardSymbol, GameTextController::TimeShardsSymbol);
    Write(gearSymbol, GameTextController::GearsSymbol);
    Write(enhancementSymbol, GameTextController::EnhancementOrbsSymbol);
    Write(prestigeItemSymbol, GameTextController::PrestigeItemSymbol);
}

void StatsPanel::OnEnable() {
    // OnDisable blanked these texts, so both groups have to be written again on each showing.
    SetStaticText();
    SetUpdateText();
    gearsSubscription_ = EventsController::UpdateGearsFinished.Add(this, &StatsPanel::UpdateGearsText);
}

void StatsPanel::Update() { SetUpdateText(); }

void StatsPanel::OnDisable() {
    // Must list each label the two writers fill: 11 from SetStaticText, the gear rates included,
    // and 3 from SetUpdateText make these 14. A new label belongs here and in one of them.
    for (engine::Label* label :
         {currentTime, maxTime, nextPrestigeTime, currentTimeShards, timeShardPerGearUpgrade, timeShardIncrease,
          timeShardGearBonus, timeShardCurrentGearBonus, currentGears, gearsPerSecond, gearsFromTimeShards,
          currentEnhancement, currentPrestigeItem, prestigeItemPerPrestige}) {
        Write(label, {});
    }
    EventsController::UpdateGearsFinished.Remove(gearsSubscription_);
    gearsSubscription_ = {};
}

void StatsPanel::SetStaticText() {
    using Text = StatsTextController;
    Write(nextPrestigeTime, Text::GetNextPrestigeTime());
    Write(maxTime, Text::GetMaxTime());
    Write(timeShardPerGearUpgrade, Text::GetTimeShardExplain());
    Write(timeShardIncrease, Text::GetTimeShardGainedPerPrestige());
    Write(timeShardGearBonus, Text::GetGearBonusExplain());
    Write(timeShardCurrentGearBonus, Text::GetCurrentGearBonus());
    // Called here because the event may come only some time after the panel is shown; until then
    // both rates would stay blank.
    UpdateGearsText();
    // The orb and prestige item stocks are read once per showing, unlike the three stocks in
    // SetUpdateText.
    Write(currentEnhancement,
          Text::GetYouHave(GameTextController::EnhancementOrbsSymbol, EnhancementOrbsController::EnhancementOrb()));
    Write(currentPrestigeItem,
          Text::GetYouHave(GameTextController::PrestigeItemSymbol, PrestigeItemController::PrestigeItems()));
    Write(prestigeItemPerPrestige, Text::GetPrestigeItemPerPrestige());
}

// Runs every frame while the panel is shown, so a text added here is built and written that often.
void StatsPanel::SetUpdateText() {
    using Text = StatsTextController;
    Write(currentTime, Text::GetYouHave(GameTextController::TimeSymbol, TicksController::CurrentTicks()));
    Write(currentTimeShards,
          Text::GetYouHave(GameTextController::TimeShardsSymbol, PrestigeController::CurrentTimeShards()));
    Write(currentGears, Text::GetYouHave(GameTextController::GearsSymbol, GearsController::CurrentGears()));
}

// Serves both as the event handler and as a step of SetStaticText, so it takes no argument and
// reads the rates afresh.
void StatsPanel::UpdateGearsText() {
    Write(gearsPerSecond, StatsTextController::GetGearsGeneratedPerSecond());
    Write(gearsFromTimeShards, StatsTextController::GetGearsTimeShardPerSecond());
}

}  // namespace game
