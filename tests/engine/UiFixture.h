#pragma once
// A canvas of the reference size (540 x 960) on a fresh engine, and helpers
// to hang widgets under it at exact canvas-space rectangles.

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace ticks::test {

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f) << "x";
    EXPECT_NEAR(r.y, y, 1e-3f) << "y";
    EXPECT_NEAR(r.width, w, 1e-3f) << "width";
    EXPECT_NEAR(r.height, h, 1e-3f) << "height";
}

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvasObject = &engine::GameObject::CreateUI("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    static engine::EventSystem& events() { return engine::EventSystem::current(); }

    static engine::RectTransform& Rt(engine::GameObject& o) {
        return dynamic_cast<engine::RectTransform&>(o.transform());
    }

    // A child anchored at the parent's top-left corner, placed by its
    // top-left corner `x`, `y` (y down) with size `w` x `h`.
    engine::GameObject& Box(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject& o = engine::GameObject::CreateUI(name, parent ? parent : canvasObject);
        engine::RectTransform& rt = Rt(o);
        rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt.SetPivot({0.0f, 1.0f});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, -y});
        return o;
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ticks::test
