/*
 * Takes pooled UI objects through spawn, close, despawn and respawn, and checks the pool and the
 * objects after each step. Templates wrap a lambda that builds one GameObject; PoolExtensions
 * spawns from them and returns either the object or a component on it. Closing a panel runs its
 * virtual Despawn, and list panels give back their rows as well. The tests share static state, the
 * pool and the popup safe area, so a popup can be spawned after SetPopupSafeArea has been given a
 * live area and not before.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PoolExtensions.h"
#include "game/base/UIList.h"
#include "game/base/UIPanel.h"
#include "game/base/UIPanelList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Pool;
using engine::PoolTemplate;
using game::PoolExtensions;

// The popup safe area is static and would outlive the test that set it. With it reset, the test
// that expects an error when no area is set doesn't depend on which test ran before.
ticks::test::StaticReset resetSafeArea{[] { PoolExtensions::ResetForTests(); }};

// Carries no behaviour; it gives the typed spawns and the row lists a component type to work with.
class Row : public engine::Component {};

// Passes itself to UIPanel as the template argument and counts its own Despawn calls. The count
// lives in the instance and isn't cleared on respawn, so it adds up over all the lives of a reused
// panel.
class TidyPanel : public game::UIPanel<TidyPanel> {
public:
    int despawns = 0;
    void Despawn() override {
        ++despawns;
        // The base call does the real work of going back to the pool; without it the panel would
        // be counted but stay spawned.
        UIPanel::Despawn();
    }
};

class RowsPanel : public game::UIPanelList<Row> {};

// Takes itself off a list of rows when it goes back to the pool.
class LeavingRow : public engine::Component {
public:
    // Borrowed, not owned. It stays null until the test sets it after the spawn, and while null
    // OnDisable leaves everything alone.
    std::vector<LeavingRow*>* list = nullptr;

protected:
    void OnDisable() override {
        // Erasing shifts the later rows down while a despawn of the same list may be under way.
        // With rows A, B, C, once A leaves the list is B, C, and a loop moving on to index 1 would
        // reach C and pass over B.
        if (list != nullptr) std::erase(*list, this);
    }
};

class CountingList : public game::UIList {
public:
    int listDespawns = 0;
    // Counts the call, then hands on to the base so that the rows really are despawned; the list
    // test checks both.
    void DespawnList() override {
        ++listDespawns;
        UIList::DespawnList();
    }
};

// A template of an object with a close button child and a T on the root.
template <class T>
PoolTemplate PanelTemplate(const std::string& name) {
    // The lambda holds its own copy of the name, because the pool can call it long after this
    // function's argument is gone.
    return PoolTemplate::Make(name, [name](GameObject* parent) -> GameObject& {
        GameObject& root = GameObject::CreateUI(name, parent);
        auto& close = GameObject::CreateUI("close", &root).AddComponent<engine::Button>();
        T& panel = root.AddComponent<T>();
        // The branch is compiled just for a T that has a closeButton member, so a component
        // without one can use the same helper.
        if constexpr (requires { panel.closeButton; }) panel.closeButton = &close;
        return root;
    });
}

class BasePool : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand.
        EngineFixture::SetUp();
        BuildScene("Main", [](engine::Scene&) {});
    }
    // GoogleTest builds a new fixture object for each test, so this template is made afresh each
    // time.
    PoolTemplate rowTemplate = PoolTemplate::Make("row", [](GameObject* parent) -> GameObject& {
        GameObject& row = GameObject::CreateUI("row", parent);
        row.AddComponent<Row>();
        return row;
    });
};

TEST_F(BasePool, ClosingAPanelRunsTheSubclassDespawn) {
    // Passing false asks for a spawn outside the popup area, which is why no safe area has to be
    // set here.
    auto& panel = PoolExtensions::SpawnHere<TidyPanel>(PanelTemplate<TidyPanel>("panel"), false);
    ASSERT_NE(panel.closeButton, nullptr);
    int otherClicks = 0;
    // Added after the spawn, so it stands behind the handler the panel put there itself. Closing
    // clears the handler list in the middle of the click, and this one must still be called.
    panel.closeButton->onClick.Add([&otherClicks] { ++otherClicks; });

    panel.closeButton->Press();
    EXPECT_EQ(panel.despawns, 1);
    EXPECT_EQ(otherClicks, 1) << "the click that closed the panel still reaches every handler";
    EXPECT_FALSE(Pool::IsSpawned(panel.gameObject())) << "closed as the click ran";
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.closeButton->onClick.Count(), 0u) << "disabling drops every click handler";

    // Closing a panel that is already back in the pool still reaches Despawn: the count goes from
    // 1 to 2, and nothing throws.
    panel.Close();
    EXPECT_EQ(panel.despawns, 2);
}

TEST_F(BasePool, ARespawnedPanelClosesOnceAgain) {
    const PoolTemplate tmpl = PanelTemplate<TidyPanel>("panel");
    auto& first = PoolExtensions::SpawnHere<TidyPanel>(tmpl, false);
    first.Close();
    StepFrames(1);
    auto& again = PoolExtensions::SpawnHere<TidyPanel>(tmpl, false);
    ASSERT_EQ(&again, &first) << "the pool reuses the despawned instance";
    // Enabling adds one handler and disabling drops it. If the handler of the first life had
    // stayed, the count would be 2 and a single press would despawn the panel twice.
    EXPECT_EQ(again.closeButton->onClick.Count(), 1u);
    again.closeButton->Press();
    // One despawn from the first life plus one from this press.
    EXPECT_EQ(again.despawns, 2);
}

TEST_F(BasePool, DespawnListOnEmptyAndOnThreeRows) {
    std::vector<Row*> rows;
    // Counts are compared with this starting value, so the test doesn't rely on the pool being
    // empty.
    const std::size_t before = Pool::SpawnedCount();
    PoolExtensions::DespawnList(rows);
    StepFrames(1);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Pool::SpawnedCount(), before);

    for (int i = 0; i < 3; ++i) rows.push_back(&PoolExtensions::SpawnHere<Row>(rowTemplate, false));
    // DespawnList empties the vector it is given, so a copy is needed to look at the rows
    // afterwards. The pointers stay usable because despawned objects are kept for reuse.
    const std::vector<Row*> spawned = rows;
    EXPECT_EQ(Pool::SpawnedCount(), before + 3);
    PoolExtensions::DespawnList(rows);
    EXPECT_TRUE(rows.empty());
    StepFrames(1);
    for (Row* row : spawned) EXPECT_FALSE(Pool::IsSpawned(row->gameObject()));
    // All three rows are now waiting under the template they came from, not destroyed.
    EXPECT_EQ(Pool::FreeCount(rowTemplate), 3u);
}

TEST_F(BasePool, DespawnListTakesBackRowsThatLeaveTheListAsTheyGo) {
    const PoolTemplate leaving = PoolTemplate::Make("leaving row", [](GameObject* parent) -> GameObject& {
        GameObject& row = GameObject::CreateUI("leaving row", parent);
        row.AddComponent<LeavingRow>();
        return row;
    });
    std::vector<LeavingRow*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&PoolExtensions::SpawnHere<LeavingRow>(leaving, false));
        // Set after the row is in the vector; from here on, disabling the row changes the very
        // list that DespawnList is given.
        rows.back()->list = &rows;
    }
    const std::vector<LeavingRow*> spawned = rows;
    PoolExtensions::DespawnList(rows);
    EXPECT_TRUE(rows.empty());
    for (LeavingRow* row : spawned) EXPECT_FALSE(Pool::IsSpawned(row->gameObject()));
    // A row passed over while the list shrank would still be spawned, and the free count would be
    // below 3.
    EXPECT_EQ(Pool::FreeCount(leaving), 3u);
}

TEST_F(BasePool, ListPanelsDespawnTheirRowsThenThemselves) {
    auto& panel = PoolExtensions::SpawnHere<RowsPanel>(PanelTemplate<RowsPanel>("rows panel"), false);
    // The list has room for 20 rows up front, so adding that many doesn't move its storage.
    EXPECT_GE(panel.spawnedPrefabs.capacity(), 20u);
    // The rows are children of the panel, so hiding the panel would hide them too. The test asks
    // for more: each row must go back to the pool itself.
    for (int i = 0; i < 3; ++i) panel.AddToList(&PoolExtensions::SpawnHere<Row>(rowTemplate, panel.transform()));
    const std::vector<Row*> rows = panel.spawnedPrefabs;
    panel.closeButton->Press();
    EXPECT_TRUE(panel.spawnedPrefabs.empty());
    StepFrames(1);
    EXPECT_FALSE(Pool::IsSpawned(panel.gameObject()));
    for (Row* row : rows) EXPECT_FALSE(Pool::IsSpawned(row->gameObject()));

    auto& list = PoolExtensions::SpawnHere<CountingList>(PanelTemplate<CountingList>("list"), false);
    list.spawnedPrefabs.push_back(&PoolExtensions::SpawnHere<Row>(rowTemplate, false));
    // The cast is unchecked; it holds because the one element was pushed as a Row just above.
    Row* row = static_cast<Row*>(list.spawnedPrefabs.front());
    list.Despawn();
    EXPECT_EQ(list.listDespawns, 1) << "Despawn goes through the virtual DespawnList";
    EXPECT_TRUE(list.spawnedPrefabs.empty());
    StepFrames(1);
    EXPECT_FALSE(Pool::IsSpawned(list.gameObject()));
    EXPECT_FALSE(Pool::IsSpawned(row->gameObject()));
}

TEST_F(BasePool, PopupsBeforeAnySafeAreaReportAnError) {
    // With no placement argument the spawn is a popup. It must fail before taking anything from
    // the pool, hence the spawned count of 0 below.
    EXPECT_THROW(PoolExtensions::SpawnHere(rowTemplate), game::MissingSafeAreaError);
    EXPECT_EQ(LogCount(engine::LogType::Error), 1u);
    EXPECT_EQ(Pool::SpawnedCount(), 0u);

    GameObject& safeArea = GameObject::CreateUI("safe area");
    PoolExtensions::SetPopupSafeArea(&safeArea.transform());
    GameObject& popup = PoolExtensions::SpawnHere(rowTemplate);
    EXPECT_EQ(popup.parent(), &safeArea);

    // The canvas went with its scene; the hook must not hand out the dead area.
    BuildScene("Reloaded", [](engine::Scene&) {});
    EXPECT_EQ(PoolExtensions::PopupSafeArea(), nullptr);
    EXPECT_THROW(PoolExtensions::SpawnHere(rowTemplate, true), game::MissingSafeAreaError);
    // The log count runs on through the test: one error from the first refusal and one from this.
    EXPECT_EQ(LogCount(engine::LogType::Error), 2u);
}

TEST_F(BasePool, SpawnPlacements) {
    GameObject& parent = GameObject::Create("parent");
    // The parent stands away from the origin so that world and local coordinates differ. Were (3,
    // 4) taken as local, the last spawn would end up at (103, 54).
    parent.transform().SetPosition({100.0f, 50.0f, 0.0f});

    GameObject& loose = PoolExtensions::SpawnHere(rowTemplate, false);
    EXPECT_EQ(loose.parent(), nullptr);
    GameObject& under = PoolExtensions::SpawnHere(rowTemplate, parent.transform());
    EXPECT_EQ(under.parent(), &parent);

    GameObject& placed = PoolExtensions::SpawnHere(rowTemplate, 3.0f, 4.0f);
    EXPECT_EQ(placed.parent(), nullptr);
    EXPECT_EQ(placed.transform().position(), engine::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(placed.transform().rotation(), 0.0f);
    GameObject& placedUnder = PoolExtensions::SpawnHere(rowTemplate, 3.0f, 4.0f, parent.transform());
    EXPECT_EQ(placedUnder.parent(), &parent);
    EXPECT_EQ(placedUnder.transform().position(), engine::Vector3(3.0f, 4.0f, 0.0f));

    // Takes back all four objects, those under the parent as well as the loose ones.
    PoolExtensions::DespawnAll();
    StepFrames(1);
    EXPECT_EQ(Pool::SpawnedCount(), 0u);
}

TEST_F(BasePool, DelayedDespawnWaitsForScaledTime) {
    Row& row = PoolExtensions::SpawnHere<Row>(rowTemplate, false);
    PoolExtensions::Despawn(row, 0.5);
    // Four steps of 0.1 make 0.4, short of the 0.5 delay; two more make 0.6. Neither check falls
    // on 0.5 itself, so rounding in the sum can't decide the result.
    StepFrames(4, 0.1);
    EXPECT_TRUE(Pool::IsSpawned(row.gameObject()));
    StepFrames(2, 0.1);
    EXPECT_FALSE(Pool::IsSpawned(row.gameObject()));
}

} // namespace

namespace {

// A popup asked for while it is open is the open one, moved in front of the
// other popups; once closed, the next request opens it again.
TEST_F(BasePool, APopupOpenedTwiceIsOnePopupInFront) {
    GameObject& safeArea = GameObject::CreateUI("safe");
    PoolExtensions::SetPopupSafeArea(&safeArea.transform());
    const PoolTemplate tmpl = PanelTemplate<TidyPanel>("panel");
    // A second template, because an open popup is matched to a request by its template: asking for
    // this one must not return the first panel.
    const PoolTemplate other = PanelTemplate<TidyPanel>("other");

    auto& first = PoolExtensions::SpawnHere<TidyPanel>(tmpl, true);
    auto& cover = PoolExtensions::SpawnHere<TidyPanel>(other, true);
    auto& again = PoolExtensions::SpawnHere<TidyPanel>(tmpl, true);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(safeArea.children().size(), 2u);
    // The last child is the one in front. The order was first, cover; asking for first again makes
    // it cover, first.
    EXPECT_EQ(safeArea.children().back(), &first.gameObject()) << "brought in front of the other popup";
    EXPECT_EQ(first.closeButton->onClick.Count(), 1u) << "not enabled a second time";

    // Rows under another parent are not popups: each spawn is its own.
    auto& rowA = PoolExtensions::SpawnHere<TidyPanel>(tmpl, cover.transform());
    auto& rowB = PoolExtensions::SpawnHere<TidyPanel>(tmpl, cover.transform());
    EXPECT_NE(&rowA, &rowB);

    first.Close();
    // No frame passes between closing and asking again, so the closed popup must be ready for
    // reuse at once.
    auto& reopened = PoolExtensions::SpawnHere<TidyPanel>(tmpl, true);
    EXPECT_TRUE(reopened.gameObject().activeSelf());
    EXPECT_EQ(safeArea.children().size(), 2u) << "the closed one is handed out again, no third";
}

}  // namespace
