/*
 * Exercises the small helper functions for sliders, buttons, colours, labels and scene objects
 * against live engine components. The slider test feeds in values on both sides of the float
 * limit. The other test is one long sequence on a shared button and image, so its steps depend on
 * the state left by earlier ones and cannot be reordered freely.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/ColorExtensions.h"
#include "game/base/SceneObjectExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/base/UIExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Color;
using engine::GameObject;

class BaseExtensions : public ticks::test::EngineFixture {};

TEST_F(BaseExtensions, SlidersTakeHugeDoublesDividedByTheLargestFloat) {
    struct Case {
        double given;
        double shown;
    };
    // The limit itself still passes through unchanged; only a value above it is divided.
    const Case cases[] = {
        {5.0, 5.0},
        {3.4028234663852886e38, 3.4028234663852886e38},
        {1e300, 1e300 / 3.4028234663852886e38},
    };
    BuildScene("Main", [](engine::Scene&) {});
    auto& slider = GameObject::CreateUI("bar").AddComponent<engine::Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The maximum goes first so that the value already lies within the range when it is set.
        game::UIExtensions::SetMaxValue(slider, c.given);
        game::UIExtensions::SetValue(slider, c.given);
        EXPECT_EQ(slider.maxValue(), c.shown);
        EXPECT_EQ(slider.value(), c.shown);
    }
    // Checks the last row against a literal, independent of the division in the table: 1e300 /
    // 3.4e38 is about 2.94e261. That is far beyond a float, so the slider has to keep doubles.
    EXPECT_NEAR(slider.value(), 2.94e261, 0.01e261);
}

TEST_F(BaseExtensions, ButtonsColoursTextsAndObjects) {
    BuildScene("Main", [](engine::Scene&) {});
    GameObject& object = GameObject::CreateUI("button");
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    auto& button = object.AddComponent<engine::Button>();
    // The image colour helpers reach the image through the button's target graphic.
    button.SetTargetGraphic(&image);

    int clicks = 0;
    // SetClick adds a handler rather than replacing the previous one, so a single press runs both
    // and the count reaches two.
    game::ButtonExtensions::SetClick(button, [&clicks] { ++clicks; });
    game::ButtonExtensions::SetClick(button, [&clicks] { ++clicks; });
    button.Press();
    EXPECT_EQ(clicks, 2);
    // Removes both handlers at once, which leaves the count at two after another press.
    game::ButtonExtensions::ClearClick(button);
    button.Press();
    EXPECT_EQ(clicks, 2);

    game::ButtonExtensions::SetDisabled(button);
    EXPECT_FALSE(button.interactable());
    game::ButtonExtensions::SetEnabled(button);
    EXPECT_TRUE(button.interactable());

    // Only alpha changes. Making the image visible again sets alpha to 1 and does not bring back
    // the initial 0.5.
    game::ButtonExtensions::SetImageColorInvisible(button);
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    game::ButtonExtensions::SetImageColorVisible(button);
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Without a target graphic there is no colour to change, and the helper throws instead of
    // ignoring the call.
    auto& bare = GameObject::CreateUI("bare").AddComponent<engine::Button>();
    EXPECT_THROW(game::ButtonExtensions::SetImageColorInvisible(bare), std::logic_error);

    using game::ColorExtensions;
    // The colour forms return a changed copy, while the image forms further down modify the
    // component in place.
    EXPECT_EQ(ColorExtensions::Invisibile({0.1f, 0.2f, 0.3f, 0.9f}), Color(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_EQ(ColorExtensions::Visible(Color{0.1f, 0.2f, 0.3f, 0.0f}), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(ColorExtensions::Opaque({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
    ColorExtensions::Invisible(image);
    EXPECT_EQ(image.color().a, 0.0f);
    ColorExtensions::Visible(image);
    EXPECT_EQ(image.color().a, 1.0f);
    EXPECT_EQ(ColorExtensions::DarkGray, Color(0.3f, 0.3f, 0.3f, 1.0f));
    EXPECT_EQ(ColorExtensions::Selected, Color(0.3f, 0.5f, 0.3f, 1.0f));
    EXPECT_EQ(ColorExtensions::Unselected, Color(0.5f, 0.3f, 0.3f, 1.0f));

    auto& label = GameObject::CreateUI("label").AddComponent<engine::Label>();
    label.SetText("<b>Ticks</b>");
    game::TextExtensions::ClearText(label);
    EXPECT_EQ(label.text(), "");

    // The component form switches the whole owning object on or off, not just the label.
    game::ComponentExtensions::SetDisabled(label);
    EXPECT_FALSE(label.gameObject().activeSelf());
    game::ComponentExtensions::SetEnabled(label);
    EXPECT_TRUE(label.gameObject().activeSelf());
    game::SceneObjectExtensions::SetDisabled(object);
    EXPECT_FALSE(object.activeSelf());
    game::SceneObjectExtensions::SetEnabled(object);
    EXPECT_TRUE(object.activeSelf());
}

} // namespace
