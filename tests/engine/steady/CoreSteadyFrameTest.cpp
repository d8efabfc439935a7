// A steady frame allocates nothing: the frame loop, routines that wait, UI
// widgets whose text does not change and the draw list the presenter builds
// all reuse what they hold. This program replaces the global allocation
// functions to count, so it is a test binary of its own: every other test
// keeps the sanitizers' own checks of new and delete.

#include "UiFixture.h"

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/WidgetBuilders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Counting allocator

namespace {

std::atomic<std::size_t> allocationCount{0};
// Only the test's own thread is counted, and only inside a CountAllocations.
thread_local bool countingHere = false;

void* Allocate(std::size_t size) {
    if (countingHere) allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (countingHere) allocationCount.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}

class CountAllocations {
public:
    CountAllocations() {
        allocationCount = 0;
        countingHere = true;
    }
    ~CountAllocations() { countingHere = false; }
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    std::size_t count() const { return allocationCount.load(); }
};

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---------------------------------------------------------------------------
// Scene

namespace {

using engine::GameObject;

class Idle : public engine::Component {};

class Counter : public engine::Component {
public:
    long long updates = 0;
    // Runs inside Update when set: a frame's extra work.
    std::function<void()> extra;

protected:
    void Update() override {
        ++updates;
        if (extra) extra();
    }
};

// Writes the same text into its label every frame, as a screen that shows a
// value which has not changed does.
class SameTextEveryFrame : public engine::Component {
public:
    engine::Label* label = nullptr;
    std::string text;

protected:
    void Update() override { label->SetText(text); }
};

class Waiter : public engine::Component {
public:
    int wakes = 0;
    engine::Routine WakeEveryQuarterSecond() {
        for (;;) {
            co_await engine::WaitForSeconds(0.25);
            ++wakes;
        }
    }
};

class SteadyFrame : public ticks::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (int i = 0; i < 200; ++i) GameObject::Create("idle").AddComponent<Idle>();
        for (int i = 0; i < 3; ++i) counters.push_back(&GameObject::Create("counter").AddComponent<Counter>());
        waiter = &GameObject::Create("waiter").AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->WakeEveryQuarterSecond());

        GameObject& panel = Box("panel", nullptr, 20, 100, 500, 600);
        engine::AddImage(panel, engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
        panel.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(8);
        for (int i = 0; i < 4; ++i) {
            GameObject& row = GameObject::CreateUI("row", &panel);
            engine::AddLabel(row, "<sprite=1> <color=#FFD700>1.25e6</color> ticks <b>per second</b>", 24,
                             engine::Color{1, 1, 1, 1});
        }
        GameObject& live = GameObject::CreateUI("live", &panel);
        auto& same = live.AddComponent<SameTextEveryFrame>();
        same.text = "Gems <sprite=3> 100";
        same.label = &engine::AddLabel(live, same.text, 24, engine::Color{1, 1, 1, 1});
        GameObject& button = Box("button", nullptr, 20, 800, 200, 80);
        engine::AddImage(button, engine::Color{0.3f, 0.5f, 0.3f, 1.0f});
        button.AddComponent<engine::Button>();
        engine::AddLabel(engine::CreateStretched("caption", button), "Close", 28, engine::Color{1, 1, 1, 1});

        // Warm up: the start steps, the first layout, the draw list's capacity.
        for (int i = 0; i < 10; ++i) Frame();
    }

    void Frame() {
        engine().Step(kFrame);
        engine::BuildUiDrawList(drawList);
    }

    std::vector<Counter*> counters;
    Waiter* waiter = nullptr;
    std::vector<engine::UiDrawItem> drawList;
};

TEST_F(SteadyFrame, AllocatesNothing) {
    const long long updatesBefore = counters.front()->updates;
    const int wakesBefore = waiter->wakes;
    std::size_t allocations = 0;
    {
        CountAllocations count;
        for (int i = 0; i < 100; ++i) Frame();
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0u);
    // The frames did their work: updates ran, the routine woke, widgets drew.
    EXPECT_EQ(counters.front()->updates, updatesBefore + 100);
    EXPECT_GE(waiter->wakes, wakesBefore + 6);
    EXPECT_GE(drawList.size(), 8u);
}

// The count sees the engine's allocations: a frame that makes an object or
// changes a text is not steady.
TEST_F(SteadyFrame, AFrameThatBuildsIsCounted) {
    auto* live = GameObject::Find("live")->GetComponent<SameTextEveryFrame>();
    std::string longer = live->text + " and a longer tail than the label has room for";
    const std::function<void()> changes[] = {
        [] { GameObject::Create("new"); },
        [&] { live->text.swap(longer); },  // the swap itself allocates nothing
    };
    for (const auto& change : changes) {
        counters.front()->extra = change;
        std::size_t allocations = 0;
        {
            CountAllocations count;
            Frame();
            allocations = count.count();
        }
        counters.front()->extra = nullptr;
        EXPECT_GT(allocations, 0u);
    }
}

} // namespace
