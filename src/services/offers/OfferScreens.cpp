#include "services/offers/OfferScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/text/TextController.h"
#include "screens/frame/HeaderPrefab.h"
#include "screens/look/Look.h"
#include "services/offers/AdController.h"
#include "services/offers/AdPrefabSpawner.h"
#include "services/offers/DailyAdRewardController.h"
#include "services/offers/OfferContent.h"
#include "services/offers/OfferWidgets.h"

namespace game {

using engine::GameObject;

namespace {

constexpr float kBarWidth = 270.0f;
constexpr float kPillHeight = 32.0f;
constexpr float kPillWidth = 128.0f;
constexpr float kWatchWidth = 40.0f;
// The header's lower row sits this far above the header's bottom edge.
constexpr float kBarBottom = 10.0f;

template <class Widget>
GameObject& BuildPill(const char* name, GameObject& parent) {
    GameObject& pill = look::Row(name, parent, 6.0f, {10, 3, 3, 3});
    // Its own width, whatever room the bar has left: one offer alone stays a pill.
    look::Size(pill, kPillWidth, kPillHeight, 0.0f, 0.0f);
    engine::AddImage(pill, look::kCardColor, "round").SetRaycastTarget(false);
    engine::Label& reward =
        look::Value(pill, "RewardText", "", look::kSmallSize, engine::TextAnchor::MiddleLeft, look::kAccent);
    engine::Button& watch = look::TextButton(pill, "WatchButton", TextController::WatchAdNoAdvertSymbol,
                                             look::ButtonStyle::Primary, kWatchWidth, kPillHeight - 6.0f,
                                             look::kSmallSize);
    auto& widget = pill.AddComponent<Widget>();
    widget.watchButton = &watch;
    widget.watchAddText = look::CaptionOf(watch);
    widget.rewardText = &reward;
    return pill;
}

// The row the widgets float in: over the header when there is one, else on
// a canvas of its own at the top of the screen.
GameObject& MakeOfferBar(engine::Scene& scene) {
    GameObject* parent = nullptr;
    if (HeaderPrefab* header = HeaderPrefab::InScene(scene)) {
        parent = &header->gameObject();
    } else {
        GameObject& canvas = GameObject::CreateUI("OfferCanvas");
        canvas.AddComponent<engine::Canvas>();
        parent = &canvas;
    }
    GameObject& bar = look::Row("OfferBar", *parent, 8.0f);
    auto* group = bar.GetComponent<engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    group->SetChildForceExpandWidth(false);
    engine::RectTransform& rect = engine::RectOf(bar);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({kBarWidth, kPillHeight});
    rect.SetAnchoredPosition({0.0f, kBarBottom});
    return bar;
}

}  // namespace

GameObject& BuildDailyGemReward(GameObject& parent) { return BuildPill<DailyGemReward>("DailyGemReward", parent); }
GameObject& BuildWatchGemReward(GameObject& parent) { return BuildPill<WatchGemReward>("WatchGemReward", parent); }
GameObject& BuildTimeSkipReward(GameObject& parent) { return BuildPill<TimeSkipReward>("TimeSkipReward", parent); }

void InstallOffers(engine::Scene& mainScene) {
    const auto content = OfferContent::Current();
    if (!content) {
        // Said once: every main scene of the run would repeat it.
        static bool told = false;
        if (!told) engine::Log::Write(engine::LogType::Log, "The offers are off: no offer content was loaded");
        told = true;
        return;
    }
    InstallOffers(mainScene, *content);
}

void InstallOffers(engine::Scene& mainScene, const OfferContent& content) {
    // A controller kept from an earlier scene stays; this copy then removes
    // itself before it starts.
    GameObject::Create("AdController").AddComponent<AdController>().Configure(content.data, content.controller);

    GameObject& bar = MakeOfferBar(mainScene);
    GameObject& daily = BuildDailyGemReward(bar);
    GameObject& gems = BuildWatchGemReward(bar);
    GameObject& skip = BuildTimeSkipReward(bar);
    // Nothing is offered until the controller or the scheduler says so: a
    // widget up at start would pay without an offer.
    daily.SetActive(false);
    gems.SetActive(false);
    skip.SetActive(false);

    auto& spawner = GameObject::Create("AdPrefabSpawner").AddComponent<AdPrefabSpawner>();
    spawner.watchInRoundGemReward = gems.GetComponent<WatchGemReward>();
    spawner.timeSkipReward = skip.GetComponent<TimeSkipReward>();

    auto& scheduler = GameObject::Create("DailyAdRewardController").AddComponent<DailyAdRewardController>();
    scheduler.dailyGemReward = daily.GetComponent<DailyGemReward>();
}

}  // namespace game
