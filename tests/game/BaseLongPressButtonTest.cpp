#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "game/base/LongPressButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::LongPressButton;

// Frames of 1/32 s: exact in binary, so the float counters hit no rounding
// edge. The 0.15 s cooldown then spans five frames.
constexpr double kDt = 1.0 / 32.0;

class BaseLongPressButton : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildScene("Main", [this](engine::Scene&) {
            button = &engine::GameObject::CreateUI("button").AddComponent<LongPressButton>();
        });
        button->SetLongPress([this] { fired.push_back(frame); });
        StepFrames(1, kDt);
        // Held time counts in real time: a frozen game still repeats.
        engine::Time::Instance().SetTimeScale(0.0);
    }
    // Steps frames numbered from 1 after the press.
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            StepFrames(1, kDt);
        }
    }
    static std::vector<int> Every(int first, int step, int last) {
        std::vector<int> frames;
        for (int f = first; f <= last; f += step) frames.push_back(f);
        return frames;
    }

    LongPressButton* button = nullptr;
    std::vector<int> fired;
    int frame = 0;
};

TEST_F(BaseLongPressButton, RepeatsWhileHeldAndSpeedsUpAfterThreeSeconds) {
    for (const bool speedUp : {false, true}) {
        SCOPED_TRACE(speedUp ? "speedUp" : "plain");
        fired.clear();
        frame = 0;
        button->speedUp = speedUp;
        button->OnPointerDown({});
        Hold(110);
        button->OnPointerUp({});

        // Every five frames up to 3 s held (frame 96); the speed-up counts
        // from the first repeat after that, at frame 101.
        std::vector<int> expected = Every(1, 5, 101);
        if (speedUp) {
            for (int f = 102; f <= 110; ++f) expected.push_back(f);
        } else {
            expected.push_back(106);
        }
        EXPECT_EQ(fired, expected);
        EXPECT_FALSE(button->isLongPress);
        EXPECT_EQ(button->longPressCooldownLeft, 0.0f);
        EXPECT_EQ(button->speedUpTimeLeft, 3.0f);
    }
}

TEST_F(BaseLongPressButton, ReleaseAndLeavingStopTheRepeats) {
    button->OnPointerDown({});
    Hold(3);
    button->OnPointerExit({});
    Hold(10);
    EXPECT_EQ(fired, std::vector<int>{1});

    // A new press starts over with an action in its first frame.
    button->OnPointerDown({});
    Hold(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 14}));

    // Disabling mid-hold clears the cooldown, so the first frame after
    // re-enabling repeats at once.
    Hold(2);
    button->gameObject().SetActive(false);
    EXPECT_EQ(button->longPressCooldownLeft, 0.0f);
    button->gameObject().SetActive(true);
    Hold(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 14, 17}));
}

TEST_F(BaseLongPressButton, WithoutAnActionItIsAPlainButton) {
    button->ClearLongPress();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    button->OnPointerDown({});
    Hold(40);
    EXPECT_TRUE(fired.empty());
    button->Press();
    EXPECT_EQ(clicks, 1);
}

} // namespace
