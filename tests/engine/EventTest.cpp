/*
 * Checks how an event stores, calls and drops its handlers. Handlers may be plain functions,
 * lambdas or members of a component, and may be tied to an owner's lifetime. A raise must survive
 * handlers that change the list, throw, or belong to destroyed owners, and adding must work from
 * several threads at once.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::Event;

namespace {

class EventRaise : public ticks::test::EngineFixture {};

// Plain functions cannot capture, so they report here; a test clears the list before using it.
std::vector<std::string> calls;
void Red(int) { calls.push_back("red"); }
void Blue(int) { calls.push_back("blue"); }

TEST_F(EventRaise, DuplicatesAreCalledEachTimeAndRemovalTakesTheLastOccurrence) {
    calls.clear();
    Event<int> e;
    EXPECT_FALSE(e.HasListeners());
    e.Add(&Red);
    e.Add(&Blue);
    e.Add(&Red);
    e.Fire(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"red", "blue", "red"}));
    calls.clear();
    EXPECT_TRUE(e.Remove(&Red));
    e.Add(&Red);  // now red, blue, red again; take away the last red and the blue
    EXPECT_TRUE(e.Remove(&Red));
    EXPECT_TRUE(e.Remove(&Blue));
    // Blue was added once and is already gone, so a second removal finds nothing and says so.
    EXPECT_FALSE(e.Remove(&Blue));
    e.Fire(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"red"}));
    EXPECT_TRUE(e.Remove(&Red));
    EXPECT_FALSE(e.HasListeners());
}

TEST_F(EventRaise, ARaiseWalksTheListAsItWasWhenItBegan) {
    Event<> e;
    std::vector<std::string> order;
    // Declared before the lambda because the handler needs its own subscription, which exists only
    // once Add has returned.
    engine::Subscription self;
    self = e.Add([&] {
        order.push_back("self");
        e.Remove(self);
        e.Add([&] { order.push_back("added"); });
    });
    e.Add([&] { order.push_back("after"); });
    e.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "after"}));
    order.clear();
    e.Fire();
    // The first raise took "self" out and put "added" at the end, where this raise finds it.
    EXPECT_EQ(order, (std::vector<std::string>{"after", "added"}));
}

class Listener : public engine::Component {
public:
    void Hear(const std::string& what) { heard.push_back(what); }
    std::vector<std::string> heard;
};

TEST_F(EventRaise, AHandlerOfADestroyedOwnerIsSkippedAndDropped) {
    Event<const std::string&> e;
    auto& gone = engine::GameObject::Create("gone").AddComponent<Listener>();
    auto& stays = engine::GameObject::Create("stays").AddComponent<Listener>();
    int lambdaCalls = 0;
    e.Add(&gone, &Listener::Hear);
    // A lambda has no owner of its own, so the lifetime is passed to tie it to the component.
    e.Add([&](const std::string&) { ++lambdaCalls; }, gone.lifetime());
    e.Add(&stays, &Listener::Hear);
    e.Fire("one");
    engine::GameObject::Destroy(gone.gameObject());
    // Destruction waits for the end of a frame; without this step the owner would still be alive
    // at the next raise.
    StepFrames(1);
    e.Fire("two");
    EXPECT_EQ(stays.heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(lambdaCalls, 1);
    // The raise dropped both handlers tied to the destroyed owner, which leaves the one for stays.
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_TRUE(e.Remove(&stays, &Listener::Hear));
    EXPECT_FALSE(e.HasListeners());
}

TEST_F(EventRaise, AFailingHandlerIsLoggedAndTheRaiseGoesOn) {
    Event<int> e;
    int total = 0;
    e.Add([](int) { throw std::runtime_error("handler failed"); });
    e.Add([&](int v) { total += v; });
    e.Fire(3);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "handler failed");
}

TEST_F(EventRaise, AddsFromManyThreadsAreAllKept) {
    Event<> e;
    std::atomic<int> fired{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                const auto s = e.Add([&] { ++fired; });
                if (i % 2 == 0) e.Remove(s);
            }
        });
    }
    for (auto& t : threads) t.join();
    // Each thread adds 500 and removes the 250 with an even index, so four threads leave 1000.
    EXPECT_EQ(e.Count(), 1000u);
    e.Fire();
    EXPECT_EQ(fired.load(), 1000);
}

} // namespace
