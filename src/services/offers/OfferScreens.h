#pragma once

// The offers in the game: the persistent offer controller (made with the
// first main scene, kept across reloads) and, in every main scene, the
// widgets' spawner, the three offer widgets and the daily offer's scheduler.
//
//   game::LoadOfferContent(contentFolder);      // once, with the program's content
//   game::InstallOffers(mainScene);             // in each main scene, after the main screen
//
// The widgets float in the middle of the header's lower row, between the
// gears and the gems, where they cover none of the game's controls; they
// all start hidden. Without loaded offer content nothing is installed (said
// once in the log).

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct OfferContent;

void InstallOffers(engine::Scene& mainScene);
// The same with the content given (tests, pictures).
void InstallOffers(engine::Scene& mainScene, const OfferContent& content);

// One offer widget as the main screen shows it: a pill with the reward and
// a watch button, under `parent` (a row that lays it out).
engine::GameObject& BuildDailyGemReward(engine::GameObject& parent);
engine::GameObject& BuildWatchGemReward(engine::GameObject& parent);
engine::GameObject& BuildTimeSkipReward(engine::GameObject& parent);

}  // namespace game
