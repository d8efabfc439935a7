/*
 * Lays out the chooser, the window and the row in code and offers them as pool templates that lead
 * to one another: the chooser refers to the window's template, the window to the row's. Each
 * builder creates its objects, adds the matching component and stores pointers to the widgets in
 * it, leaving the behaviour to that component. InstallLeaderboard creates the controller and hands
 * the chooser's template to the scene's header.
 */
#include "services/leaderboard/LeaderboardScreens.h"

#include "game/base/PoolExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/frame/HeaderPrefab.h"
#include "screens/look/Look.h"
#include "services/leaderboard/LeaderBoardController.h"
#include "services/leaderboard/LeaderBoardTextController.h"
#include "services/leaderboard/LeaderboardPrefabs.h"

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr float kRowHeight = look::LineHeight(look::kBodySize);
// Room for about fourteen rows; the rest scroll.
constexpr float kRowsHeight = 14.0f * (kRowHeight + 4.0f);

GameObject& BuildLineItem(GameObject* parent) {
    // look::Row takes its parent by reference, so building without a parent needs a branch of its
    // own.
    GameObject& row = parent != nullptr ? look::Row("LeaderboardLineItemPrefab", *parent, 10.0f, {12, 12, 0, 0})
                                        : GameObject::CreateUI("LeaderboardLineItemPrefab");
    look::Size(row, -1.0f, kRowHeight);
    // The background takes no pointer hits, so it does not catch input meant for the list around
    // it.
    engine::AddImage(row, look::kCardColor, "round").SetRaycastTarget(false);
    const engine::Color white = LeaderBoardController::UnselectedColor;
    engine::Label& rank = look::Value(row, "Rank", "", look::kBodySize, TextAnchor::MiddleLeft, white);
    // Rank and score get set widths, 64 and 130, so their columns line up from row to row; the
    // name is given none.
    look::Size(rank.gameObject(), 64.0f, -1.0f, 0.0f);
    engine::Label& name = look::Text(row, "Name", "", look::kBodySize, TextAnchor::MiddleLeft, white);
    // Names are other players' words: shown as typed, never as markup.
    name.SetRichText(false);
    // The row is one text line high, so a wrapped name would not fit in it.
    name.SetWordWrap(false);
    engine::Label& score = look::Value(row, "Score", "", look::kBodySize, TextAnchor::MiddleRight, white);
    look::Size(score.gameObject(), 130.0f, -1.0f, 0.0f);

    auto& item = row.AddComponent<LeaderboardLineItemPrefab>();
    item.Rank = &rank;
    item.Name = &name;
    item.Score = &score;
    return row;
}

GameObject& BuildLeaderboard(GameObject* parent) {
    // The title is left empty here; the window's Setup writes the board's name into it through
    // leaderboardName.
    look::PopupParts popup = look::Popup("LeaderboardPrefab", parent, "", 480.0f);
    popup.title->SetBold(true);
    GameObject& rows = look::Column("Rows", *popup.body, 0.0f, {}, false);
    look::Size(rows, -1.0f, kRowsHeight);
    // The spacing of 4 is the same 4 that kRowsHeight counts for each row, so change both
    // together. As the window spawns at least 21 rows and about 14 fit, the list has something to
    // scroll even for a short board.
    look::ScrollList list = look::ScrollColumn("Ranks", rows, 4.0f);

    auto& window = popup.root->AddComponent<LeaderboardPrefab>();
    window.closeButton = popup.close;
    window.leaderboardName = popup.title;
    window.spawnArea = list.content;
    window.leaderboardLineItemPrefab = &LeaderboardLineItemTemplate();
    return *popup.root;
}

GameObject& BuildLeaderBoardSelect(GameObject* parent) {
    look::PopupParts popup = look::Popup("LeaderBoardSelectPrefab", parent, "Leaderboards", 360.0f);
    // The window's title shows the same text, since GetLeaderBoardName answers with it for this
    // board.
    engine::Button& mostTime = look::TextButton(*popup.body, "MostTime", LeaderBoardTextController::leaderBoard_mostTime(),
                                                look::ButtonStyle::Secondary);

    auto& chooser = popup.root->AddComponent<LeaderBoardSelectPrefab>();
    chooser.closeButton = popup.close;
    chooser.mostTime = &mostTime;
    chooser.leaderboardPrefab = &LeaderboardPopupTemplate();
    return *popup.root;
}

}  // namespace

const engine::PoolTemplate& LeaderBoardSelectPopupTemplate() {
    // The builder is a template argument, so each of the three functions uses its own
    // instantiation of TemplateOf.
    return TemplateOf<BuildLeaderBoardSelect>("LeaderBoardSelectPrefab");
}
const engine::PoolTemplate& LeaderboardPopupTemplate() { return TemplateOf<BuildLeaderboard>("LeaderboardPrefab"); }
const engine::PoolTemplate& LeaderboardLineItemTemplate() {
    return TemplateOf<BuildLineItem>("LeaderboardLineItemPrefab");
}

void InstallLeaderboard(engine::Scene& mainScene) {
    // Created before the header is looked up, so a scene without a header still gets the
    // controller and its cache.
    GameObject::Create("LeaderBoardController").AddComponent<LeaderBoardController>();
    HeaderPrefab* header = HeaderPrefab::InScene(mainScene);
    if (header == nullptr) return;
    header->leaderBoardSelectPrefab = &LeaderBoardSelectPopupTemplate();
    // The header hides the button while it has no chooser; it may already
    // have been enabled.
    if (header->leaderboardButton != nullptr) header->leaderboardButton->gameObject().SetActive(true);
}

}  // namespace game
