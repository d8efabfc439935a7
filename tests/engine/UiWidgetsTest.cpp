// Widget models read and pressed directly: slider, toggle, image fill, pulse.

#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace engine;
using ticks::test::UiFixture;

// Drives sliders, toggles, images and buttons through their setters and through pointer events,
// then checks their values, notifications and what they would draw. Box places objects at known
// canvas positions, and the pointer coordinates in the tests are worked out from those. Callbacks
// append to local vectors, so the number and order of notifications are checked along with the
// final state. The last two tests look at drawing order, first of graphics within a canvas and
// then of the canvases themselves.
class UiWidgetsTest : public UiFixture {
protected:
    // Builds a slider 200 wide at x 100, with a fill whose width shows the value: a quarter of the
    // range is 50 units.
    Slider& MakeSlider() {
        GameObject& o = Box("Slider", nullptr, 100, 100, 200, 20);
        auto& slider = o.AddComponent<Slider>();
        GameObject& area = GameObject::CreateUI("Fill Area", &o);
        // Anchors at opposite corners with no size delta stretch the area over the whole slider.
        Rt(area).SetAnchors({0, 0}, {1, 1});
        Rt(area).SetSizeDelta({0, 0});
        GameObject& fill = GameObject::CreateUI("Fill", &area);
        fill.AddComponent<Image>();
        // With no size of its own, the fill is only as wide as the slider makes it.
        Rt(fill).SetSizeDelta({0, 0});
        slider.SetFillRect(&Rt(fill));
        return slider;
    }
};

TEST_F(UiWidgetsTest, SliderClampsRoundsAndNotifiesOnChange) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10);
    std::vector<double> changes;
    slider.onValueChanged.Add([&](double v) { changes.push_back(v); });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double set;
        bool whole;
        double value;
    };
    // The rows run in order on one slider, so each starts from the value before it. NaN is ignored
    // and leaves 4, and 4.2 rounds to the 4 already there. Neither notifies, which is why six rows
    // give four changes.
    const Case cases[] = {{3.7, false, 3.7}, {-5, false, 0}, {15, false, 10}, {3.7, true, 4}, {nan, true, 4}, {4.2, true, 4}};
    for (const Case& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<double>{3.7, 0, 10, 4}));

    // This 8 is not recorded, so the 6 seen below can only come from the shrinking range.
    slider.SetValueWithoutNotify(8);
    slider.SetMaxValue(6);  // the value follows the shrinking range
    EXPECT_EQ(slider.value(), 6);
    EXPECT_EQ(changes.back(), 6);
    EXPECT_NEAR(slider.fillRect()->canvasRect().width, 200.0f, 1e-3f);
    // Whole numbers must be off first, or 1.5 would be rounded. Then 1.5 of 6 is a quarter, 50 of
    // the 200 units.
    slider.SetWholeNumbers(false);
    slider.SetValue(1.5);
    EXPECT_NEAR(slider.fillRect()->canvasRect().width, 50.0f, 1e-3f);
}

TEST_F(UiWidgetsTest, SliderRatioHoldsForHugeDoubles) {
    Slider& slider = MakeSlider();
    struct Case {
        double min, max, value, normalized;
    };
    // In the second and third rows max - min is beyond a double, so a plain difference would be
    // infinite and the ratio wrong. An empty range and an infinite one both give 0.
    const Case cases[] = {
        {0, 2e300, 1e300, 0.5},
        {-1e308, 1e308, 0, 0.5},
        {-1.7e308, 1.7e308, 1.7e308, 1.0},
        {0, 1e300, 5, 5e-300},
        {3, 3, 3, 0.0},
        {0, std::numeric_limits<double>::infinity(), 1e308, 0.0},
    };
    for (const Case& c : cases) {
        // The minimum first drops to the lower of the old and new ones, so the new maximum never
        // lands below it; only then does it take its final value. Going from 0..1e300 to 3..3, the
        // range passes through 0..3.
        slider.SetMinValue(std::min(c.min, slider.minValue()));
        slider.SetMaxValue(c.max);
        slider.SetMinValue(c.min);
        slider.SetValue(c.value);
        EXPECT_DOUBLE_EQ(slider.normalizedValue(), c.normalized) << c.min << " " << c.max << " " << c.value;
    }
    slider.SetMinValue(0);
    slider.SetMaxValue(4e300);
    // The way back from ratio to value: a quarter of 4e300.
    slider.SetNormalizedValue(0.25);
    EXPECT_DOUBLE_EQ(slider.value(), 1e300);
}

TEST_F(UiWidgetsTest, SliderFollowsThePointer) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(8);
    // The fill covers only the part up to the value, so this image gives the pointer something to
    // hit across the whole slider. The press lands on the child and still moves its parent.
    GameObject& hit = Box("Background", &slider.gameObject(), 0, 0, 200, 20);
    hit.AddComponent<Image>();
    // The slider spans x 100 to 300, so 150 is a quarter of the way, 2 of 8.
    events().PointerDown({150, 110});
    EXPECT_DOUBLE_EQ(slider.value(), 2.0);
    events().PointerMove({250, 110});
    EXPECT_DOUBLE_EQ(slider.value(), 6.0);
    // The drag goes on outside the slider, and the value stops at the maximum.
    events().PointerMove({400, 110});
    EXPECT_DOUBLE_EQ(slider.value(), 8.0);
    events().PointerUp({400, 110});
    // If the slider still reacted, the press at 150 would bring the value back to 2.
    slider.SetInteractable(false);
    events().PointerDown({150, 110});
    events().PointerUp({150, 110});
    EXPECT_DOUBLE_EQ(slider.value(), 8.0);
}

TEST_F(UiWidgetsTest, TogglesFlipAndGroupsKeepOneOn) {
    GameObject& holder = Box("Group", nullptr, 0, 0, 540, 100);
    auto& group = holder.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = Box("Toggle", &holder, 100.0f * static_cast<float>(i), 0, 90, 90);
        o.AddComponent<Image>();
        auto& t = o.AddComponent<Toggle>();
        GameObject& check = Box("Check", &o, 0, 0, 90, 90);
        auto& mark = check.AddComponent<Image>();
        // The mark covers the whole toggle, so it must let clicks through to the image below it.
        mark.SetRaycastTarget(false);
        t.SetGraphic(&mark);
        // The state is set silently, and before joining the group and adding the listener, so the
        // changes start empty with exactly one toggle on.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs.
        t.onValueChanged.Add([&changes, i](bool on) { changes.emplace_back(i, on); });
        toggles.push_back(&t);
    }
    events().Click({150, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle going off reports before the one going on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    // The mark of a toggle that is off stays in place and is drawn with zero alpha.
    EXPECT_EQ(toggles[0]->graphic()->drawColor().a, 0.0f);
    EXPECT_EQ(toggles[1]->graphic()->drawColor().a, 1.0f);

    events().Click({150, 50});  // the one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes.size(), 2u);

    group.SetAllowSwitchOff(true);
    events().Click({150, 50});
    EXPECT_FALSE(group.AnyTogglesOn());

    // Without a group a toggle simply flips.
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(changes.back(), std::make_pair(2, false));
}

TEST_F(UiWidgetsTest, ImageFillAndButtonPulse) {
    GameObject& o = Box("Bar", nullptr, 0, 0, 100, 10);
    auto& image = o.AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    // Pairs of the amount set and the amount kept: it is limited to 0..1, and NaN counts as 0.
    const float cases[][2] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(image.fillAmount(), c[1]);
    }
    image.SetColor({0.2f, 0.4f, 0.6f, 0.0f});  // an invisible button image keeps its colour
    auto& button = o.AddComponent<Button>();
    // The button takes the image already on its object.
    EXPECT_EQ(button.image(), &image);
    EXPECT_EQ(image.color().g, 0.4f);

    button.PlayPulse();
    EXPECT_TRUE(button.isPulsing());
    // The pulse peaks after 0.125 seconds and is over by 0.325, when the amount is exactly 0
    // again.
    StepFrames(1, 0.125);
    EXPECT_NEAR(button.pulseAmount(), 1.0f, 1e-3f);
    StepFrames(1, 0.2);
    EXPECT_FALSE(button.isPulsing());
    EXPECT_EQ(button.pulseAmount(), 0.0f);
}

TEST_F(UiWidgetsTest, DrawListIsInDrawOrderWithClips) {
    GameObject& back = Box("Back", nullptr, 0, 0, 100, 100);
    back.AddComponent<Image>();
    // The mask hides its own image but still clips its children, so the back adds no item to the
    // list.
    back.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& child = Box("Child", &back, 50, 50, 100, 100);
    auto& childImage = child.AddComponent<Image>();
    GameObject& front = Box("Front", nullptr, 10, 10, 20, 20);
    auto& frontImage = front.AddComponent<Image>();
    GameObject& hidden = Box("Hidden", nullptr, 10, 10, 20, 20);
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    std::vector<UiDrawItem> items;
    BuildUiDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, &childImage);
    EXPECT_TRUE(items[0].clipped);
    // The clip is the mask's rectangle, while the item keeps its full rectangle, reaching to 150.
    ticks::test::ExpectRect(items[0].clip, 0, 0, 100, 100);
    ticks::test::ExpectRect(items[0].rect, 50, 50, 100, 100);
    EXPECT_EQ(items[1].graphic, &frontImage);
    EXPECT_FALSE(items[1].clipped);
}

}  // namespace

namespace {

TEST_F(UiWidgetsTest, RootCanvasesDrawInSortingOrderTiesInCreationOrder) {
    Canvas& top = engine::GameObject::CreateUI("Top").AddComponent<Canvas>();
    Canvas& middle = engine::GameObject::CreateUI("Middle").AddComponent<Canvas>();
    Canvas& back = engine::GameObject::CreateUI("Back").AddComponent<Canvas>();
    // The orders run against the order of creation, so a list that ignored them would fail.
    top.SetSortingOrder(5);
    middle.SetSortingOrder(0);
    back.SetSortingOrder(-1);
    std::vector<Canvas*> order;
    Canvas::GetCanvases(order);
    // The fixture's own canvas has order 0 and came first.
    EXPECT_EQ(order, (std::vector<Canvas*>{&back, canvas, &middle, &top}));
}

} // namespace
