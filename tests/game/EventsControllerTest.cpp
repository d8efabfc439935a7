/*
 * Checks the rules of the static events in EventsController: who is called, in what order and with
 * what argument, and what happens on removal, on a scene change and when a handler throws. Tests
 * add handlers to an event, raise it through its Fire function and compare what the handlers
 * recorded. The handler lists are shared by the whole process and outlive scenes, so they have to
 * be reset between tests.
 */
#include "support/EngineFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/events/EventsController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::BaseAutoBuyerSO;
using game::EventsController;

// Many handlers below capture locals of their test by reference, so a list carried into another
// test would call into dead stack frames.
ticks::test::StaticReset resetEvents{[] { EventsController::ResetForTests(); }};

class EventsControllerTest : public ticks::test::EngineFixture {};

// Calls of the free handlers below, in order.
std::vector<std::string> calls;
// Plain functions can be removed again by passing the same function, whereas a lambda needs the
// subscription that Add returned. Both write to the shared list, so each test using them clears it
// first.
void First() { calls.emplace_back("first"); }
void Second() { calls.emplace_back("second"); }

// With no handlers even a null autobuyer is fine, and nothing may be logged as an exception
// either.
TEST_F(EventsControllerTest, RaisingWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(EventsController::FireUpdateGold());
    EXPECT_NO_THROW(EventsController::FireUpdateGems());
    EXPECT_NO_THROW(EventsController::FireAutobuyerLevelBought());
    EXPECT_NO_THROW(EventsController::FireAutoSelectorLineItemClicked(nullptr));
    EXPECT_NO_THROW(EventsController::FireAutoUpgradeSelectorLineItemClicked(nullptr));
    EXPECT_NO_THROW(EventsController::FirePowerUpgraded());
    EXPECT_NO_THROW(EventsController::FireMultiUpgraded());
    EXPECT_NO_THROW(EventsController::FireUpdateGearUpgrades());
    EXPECT_NO_THROW(EventsController::FireUpdateGearsFinished());
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

// Raises every event in the table against a listener on each one, 7 times 7 pairs, so a Fire
// function wired to the wrong event shows up. The two autobuyer events take an argument, do not
// fit the table's types and have their own test.
TEST_F(EventsControllerTest, EachRaiserReachesOnlyItsOwnEvent) {
    struct Case {
        const char* name;
        engine::Event<>* event;
        void (*fire)();
    };
    const Case cases[] = {
        {"UpdateGold", &EventsController::UpdateGold, &EventsController::FireUpdateGold},
        {"UpdateGems", &EventsController::UpdateGems, &EventsController::FireUpdateGems},
        {"AutobuyerLevelBought", &EventsController::AutobuyerLevelBought, &EventsController::FireAutobuyerLevelBought},
        {"PowerUpgraded", &EventsController::PowerUpgraded, &EventsController::FirePowerUpgraded},
        {"MultiUpgraded", &EventsController::MultiUpgraded, &EventsController::FireMultiUpgraded},
        {"UpdateGearUpgrades", &EventsController::UpdateGearUpgrades, &EventsController::FireUpdateGearUpgrades},
        {"UpdateGearsFinished", &EventsController::UpdateGearsFinished, &EventsController::FireUpdateGearsFinished},
    };
    for (const Case& listened : cases) {
        int heard = 0;
        const auto key = listened.event->Add([&heard] { ++heard; });
        for (const Case& raised : cases) {
            SCOPED_TRACE(std::string(listened.name) + " raised by Fire" + raised.name);
            // Cleared before each raise so that the count belongs to this pair alone.
            heard = 0;
            raised.fire();
            EXPECT_EQ(heard, raised.event == listened.event ? 1 : 0);
        }
        // The handler refers to heard, which ends with this pass of the loop; left in place it
        // would be called with a dangling reference in the next pass.
        listened.event->Remove(key);
    }
}

TEST_F(EventsControllerTest, AutobuyerRaisersPassTheAutobuyerToEveryHandler) {
    int dummy = 0;
    // Only the address matters: the handlers store and compare the pointer and must not
    // dereference it, as no autobuyer lies behind it.
    auto* autoBuyer = reinterpret_cast<BaseAutoBuyerSO*>(&dummy);
    std::vector<BaseAutoBuyerSO*> seen;
    EventsController::AutoSelectorLineItemClicked.Add([&](BaseAutoBuyerSO* a) { seen.push_back(a); });
    EventsController::AutoSelectorLineItemClicked.Add([&](BaseAutoBuyerSO* a) { seen.push_back(a); });
    EventsController::AutoUpgradeSelectorLineItemClicked.Add([&](BaseAutoBuyerSO* a) { seen.push_back(a); });

    EventsController::FireAutoSelectorLineItemClicked(autoBuyer);
    // Two handlers on the one event give two entries; the handler on the upgrade event must not
    // add a third.
    EXPECT_EQ(seen, (std::vector<BaseAutoBuyerSO*>{autoBuyer, autoBuyer}));
    seen.clear();
    EventsController::FireAutoUpgradeSelectorLineItemClicked(autoBuyer);
    EXPECT_EQ(seen, std::vector<BaseAutoBuyerSO*>{autoBuyer});
}

// Handlers run in the order they were added, and the same one may be in the list more than once.
TEST_F(EventsControllerTest, AddedTwiceCalledTwiceAndRemovingAMissingHandlerChangesNothing) {
    calls.clear();
    EventsController::UpdateGems.Add(&First);
    EventsController::UpdateGems.Add(&Second);
    EventsController::UpdateGems.Add(&First);
    EventsController::FireUpdateGems();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    // The last occurrence goes.
    calls.clear();
    // Taking out the last of the two leaves first, second. Removing the earlier one would have
    // given second, first.
    EXPECT_TRUE(EventsController::UpdateGems.Remove(&First));
    EventsController::FireUpdateGems();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    // Remove reports whether it found something: nothing was added to UpdateGold, and the second
    // removal of Second below finds it already gone.
    EXPECT_FALSE(EventsController::UpdateGold.Remove(&First));
    EXPECT_TRUE(EventsController::UpdateGems.Remove(&Second));
    EXPECT_FALSE(EventsController::UpdateGems.Remove(&Second));
    EventsController::FireUpdateGems();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(EventsControllerTest, AHandlerRemovingItselfStillRunsInThatRaiseOnly) {
    int selfCalls = 0;
    int laterCalls = 0;
    // Declared before the Add call so that the lambda can refer to it; it is filled in by the time
    // the handler first runs.
    engine::Subscription self;
    self = EventsController::UpdateGearsFinished.Add([&] {
        ++selfCalls;
        EventsController::UpdateGearsFinished.Remove(self);
    });
    EventsController::UpdateGearsFinished.Add([&] { ++laterCalls; });

    // Removing a handler in the middle of a raise must not make the raise skip the one after it,
    // so both counts are 1 here and only the later one grows on the second raise.
    EventsController::FireUpdateGearsFinished();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 1);
    EventsController::FireUpdateGearsFinished();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 2);
}

class GemsListener : public engine::Component {
public:
    // Points to a counter in the test, which can still be read after the component has been
    // destroyed.
    int* heard = nullptr;
    void OnGems() { ++*heard; }
};

TEST_F(EventsControllerTest, HandlersOutliveSceneLoadsUntilRemovedButSkipDestroyedOwners) {
    int plain = 0;
    int member = 0;
    BuildScene("First", [&](engine::Scene&) {
        auto& listener = engine::GameObject::Create("listener").AddComponent<GemsListener>();
        listener.heard = &member;
        // Adding with an object and a member function ties the handler to its component. The
        // lambda on the next line has no owner, so a scene change does not affect it.
        EventsController::UpdateGems.Add(&listener, &GemsListener::OnGems);
        EventsController::UpdateGems.Add([&plain] { ++plain; });
    });
    EventsController::FireUpdateGems();
    EXPECT_EQ(member, 1);

    // The listener forgot to unsubscribe; its object goes with the scene.
    BuildScene("Second", [](engine::Scene&) {});
    // This second raise takes the lambda's count to 2 while the member's stays at 1.
    EventsController::FireUpdateGems();
    EXPECT_EQ(plain, 2) << "the list is static and survives the load";
    EXPECT_EQ(member, 1) << "a handler of a destroyed component is skipped, never called";
}

// An exception is neither swallowed nor held back until the remaining handlers have run: First has
// been called, Second never is, and the caller of the Fire function has to deal with it.
TEST_F(EventsControllerTest, AFailingHandlerEndsTheRaiseAndReachesTheRaiser) {
    calls.clear();
    EventsController::UpdateGems.Add(&First);
    EventsController::UpdateGems.Add([] { throw std::runtime_error("handler failed"); });
    EventsController::UpdateGems.Add(&Second);
    EXPECT_THROW(EventsController::FireUpdateGems(), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

} // namespace
