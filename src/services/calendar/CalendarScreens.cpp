/*
 * Builds the reward calendar's widget tree in code and hands it to the pool as a template. Each
 * cell's widgets are made first, then its component is given pointers to them, and the popup's
 * component collects the cells in day order. Installing creates the controller and points it at
 * the template; without that pointer its check ends before any popup is spawned.
 */
#include "services/calendar/CalendarScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"
#include "services/calendar/DailyRewardController.h"
#include "services/calendar/DailyRewardPrefab.h"

#include <string>

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// Must divide 10: the build loop adds whole rows, so 5 gives days 1 to 5 and 6 to 10, while 4
// would start rows at 1, 5 and 9 and run on to day 12.
constexpr int kDaysPerRow = 5;
constexpr float kCellHeight = 104.0f;
constexpr int kGemIcon = 6;      // the gems of the inline sprite sheet
constexpr int kManagerIcon = 0;  // the sprite the manager format names
constexpr engine::Color kClaimedShade{0.22f, 0.62f, 0.38f, 0.72f};

SingleDailyRewardPrefab& BuildCell(GameObject& row, int day) {
    const std::string name = "Day" + std::to_string(day);
    GameObject& cell = look::Column(name.c_str(), row, 2.0f, {4, 4, 8, 8}, false);
    look::Size(cell, -1.0f, kCellHeight, 1.0f, -1.0f);
    engine::Image& background = engine::AddImage(cell, look::kInsetColor, "round");
    background.SetRaycastTarget(false);

    engine::Label& dayText = look::Text(cell, "DayText", "", look::kSmallSize, TextAnchor::MiddleCenter, look::kFaintText);
    engine::Image& icon = look::Icon(cell, "RewardImage", kGemIcon, 30.0f);
    engine::Label& rewardText = look::Value(cell, "RewardText", "", look::kSmallSize, TextAnchor::MiddleCenter);

    // The claimed mark lies over the whole cell, outside its column.
    GameObject& mark = look::Fill("RedeemedCheckbox", cell);
    // Without this the cell's column would give the mark a slot of its own after the reward text.
    mark.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    engine::AddImage(mark, kClaimedShade, "round").SetRaycastTarget(false);
    GameObject& markText = engine::CreateStretched("Claimed", mark);
    engine::AddLabel(markText, "Claimed", look::kSmallSize, look::kText, TextAnchor::MiddleCenter).SetBold(true);
    mark.SetActive(false);

    auto& prefab = cell.AddComponent<SingleDailyRewardPrefab>();
    prefab.day = day;
    prefab.dayText = &dayText;
    prefab.rewardText = &rewardText;
    prefab.rewardImage = &icon;
    // The component takes sprites by name, unlike the icon built above from the number: these
    // become "icon/6" and "icon/0".
    prefab.gemRewardImage = "icon/" + std::to_string(kGemIcon);
    prefab.managerRewardImage = "icon/" + std::to_string(kManagerIcon);
    prefab.redeemedCheckbox = &mark;
    prefab.background = &background;
    return prefab;
}

GameObject& BuildDailyReward(GameObject* parent) {
    look::PopupParts popup = look::Popup("DailyRewardPrefab", parent, "Daily Reward", 500.0f);
    // The claim is the popup's only way out.
    popup.close->gameObject().SetActive(false);
    look::Paragraph(*popup.body, "Explain", "Come back every day for a new reward. After day 10 the days start over.",
                    look::kSmallSize, TextAnchor::UpperLeft, look::kFaintText);

    auto& calendar = popup.root->AddComponent<DailyRewardPrefab>();
    GameObject& days = look::Column("Days", *popup.body, 8.0f);
    for (int first = 1; first <= 10; first += kDaysPerRow) {
        const std::string name = "Days" + std::to_string(first) + "to" + std::to_string(first + kDaysPerRow - 1);
        GameObject& row = look::Row(name.c_str(), days, 8.0f);
        look::Size(row, -1.0f, kCellHeight);
        // Cells are pushed in ascending order, so day n sits at index n - 1 of rewardDays.
        for (int day = first; day < first + kDaysPerRow; ++day) calendar.rewardDays.push_back(&BuildCell(row, day));
    }
    calendar.claimButton = &look::TextButton(*popup.body, "ClaimButton", "Claim", look::ButtonStyle::Primary);
    return *popup.root;
}

}  // namespace

const engine::PoolTemplate& DailyRewardPopupTemplate() {
    // A function-local static is built on the first call and shared by later ones, so the address
    // kept by the controller stays valid while the game runs.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("DailyRewardPrefab", BuildDailyReward);
    return tmpl;
}

void InstallDailyReward(engine::Scene&) {
    auto& controller = GameObject::Create("DailyRewardController").AddComponent<DailyRewardController>();
    controller.dailyRewardPrefab = &DailyRewardPopupTemplate();
}

}  // namespace game
