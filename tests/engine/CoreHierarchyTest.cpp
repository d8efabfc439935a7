/*
 * Builds small object trees in a live engine and checks how placement, parenting, lookup,
 * component replacement, destruction and scene membership follow the tree. World values are read
 * through the child after the parent has been set up, then written back to see that the local
 * values return. Tests that depend on deferred work step a frame before they count components or
 * read the probe journal. References from Create and AddComponent stay in use across those steps,
 * so a test must not touch one after its object is gone.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::GameObject;
using engine::Vector3;
using engine_test::Probe;

namespace {

class CoreHierarchy : public ticks::test::EngineFixture {};

// The expected world point is the local one scaled, then turned, then moved by the parent. In
// "all", (1,1) doubles to (2,2), a half turn makes it (-2,-2), and adding (5,5) gives (3,3).
struct Placement {
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 local;
    Vector3 world;
};

TEST_F(CoreHierarchy, WorldPositionComposesTheParentChain) {
    const Placement cases[] = {
        {"moved", {10, 20, 0}, 0, {1, 1, 1}, {1, 2, 3}, {11, 22, 3}},
        {"scaled", {10, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {12, 3, 0}},
        {"turned", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"all", {5, 5, 0}, 180, {2, 2, 1}, {1, 1, 0}, {3, 3, 0}},
    };
    for (const auto& c : cases) {
        auto& parent = GameObject::Create("parent");
        parent.transform().SetLocalPosition(c.parentPosition);
        parent.transform().SetLocalRotation(c.parentRotation);
        parent.transform().SetLocalScale(c.parentScale);
        auto& child = GameObject::Create("child", &parent);
        child.transform().SetLocalPosition(c.local);
        const Vector3 world = child.transform().position();
        EXPECT_NEAR(world.x, c.world.x, 1e-5) << c.name;
        EXPECT_NEAR(world.y, c.world.y, 1e-5) << c.name;
        EXPECT_NEAR(world.z, c.world.z, 1e-5) << c.name;
        // Writing the world position must undo the parent's scale, rotation and offset, so the
        // same local values come back.
        child.transform().SetPosition(c.world);
        EXPECT_NEAR(child.transform().localPosition().x, c.local.x, 1e-5) << c.name;
        EXPECT_NEAR(child.transform().localPosition().y, c.local.y, 1e-5) << c.name;
        // Reparenting with the world position kept moves nothing on screen.
        child.SetParent(nullptr, true);
        // Without a parent, local and world position are the same. The child had no rotation of
        // its own, so what it keeps is the parent's.
        EXPECT_NEAR(child.transform().localPosition().x, c.world.x, 1e-5) << c.name;
        EXPECT_NEAR(child.transform().rotation(), c.parentRotation, 1e-5) << c.name;
    }
}

TEST_F(CoreHierarchy, ParentingKeepsTheTreeSound) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a);
    auto& c = GameObject::Create("c", &b);
    // c sits two levels below a, so this link would close a loop. The refused calls must leave the
    // tree as it was, which the next parent check confirms.
    EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(c.parent(), &b);
    c.SetParent(&a);
    // A moved child is appended after those already there, so c takes index 1 and index 2 is out
    // of range.
    EXPECT_EQ(a.children(), (std::vector<GameObject*>{&b, &c}));
    EXPECT_TRUE(b.children().empty());
    EXPECT_EQ(&a.transform().GetChild(1), &c.transform());
    EXPECT_THROW(a.transform().GetChild(2), std::out_of_range);
}

TEST_F(CoreHierarchy, ComponentLookupsFollowTheTreeAndActiveState) {
    auto& root = GameObject::Create("root");
    auto& hidden = GameObject::Create("hidden", &root);
    auto& deep = GameObject::Create("deep", &hidden);
    auto& probe = deep.AddComponent<Probe>("Deep");
    hidden.SetActive(false);
    // deep is still switched on itself, but its inactive parent hides it from the default search.
    // Passing true includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    // The upward search begins at the object itself, so deep's own transform wins over those of
    // its ancestors.
    EXPECT_EQ(deep.GetComponentInParent<engine::Transform>(), &deep.transform());
    EXPECT_EQ(probe.GetComponentInParent<Probe>(), &probe);
    root.AddComponent<Probe>("Root");
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The transform is a component too, so it counts beside the probe.
    EXPECT_EQ(deep.GetComponents<engine::Component>().size(), 2u);

    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(GameObject::Find("deep"), &deep);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

// A transform of its own, as the UI layer's rect transform is.
class WideTransform : public engine::Transform {
public:
    int parentChanges = 0;

protected:
    void OnParentChanged() override { ++parentChanges; }
};

TEST_F(CoreHierarchy, ATransformSubclassReplacesTheTransformAndKeepsThePlacement) {
    auto& parent = GameObject::Create("parent");
    auto& o = GameObject::Create("o", &parent);
    o.transform().SetLocalPosition({3, 4, 0});
    auto& wide = o.AddComponent<WideTransform>();
    EXPECT_EQ(&o.transform(), &wide);
    EXPECT_EQ(o.GetComponent<engine::Transform>(), &wide);
    EXPECT_EQ(o.GetComponents<engine::Transform>().size(), 1u);
    // The replacement takes over the old transform's local position, and the object still reports
    // a single transform.
    EXPECT_EQ(wide.localPosition(), Vector3(3, 4, 0));
    o.SetParent(nullptr);
    // The one reparenting after the swap is counted; taking over an object that already had a
    // parent is not.
    EXPECT_EQ(wide.parentChanges, 1);

    auto& ui = GameObject::CreateUI<WideTransform>("ui", &parent);
    EXPECT_NE(dynamic_cast<WideTransform*>(&ui.transform()), nullptr);
    StepFrames(1);
    // One transform per object: the parent's plain one and two wide ones. The replaced transform
    // no longer counts after the frame.
    EXPECT_EQ(engine().componentCount(), 3u);
    EXPECT_THROW(GameObject::Destroy(ui.transform()), std::invalid_argument);
}

TEST_F(CoreHierarchy, AComponentDestroyedAloneLeavesItsObject) {
    auto& o = GameObject::Create("o");
    auto& keep = o.AddComponent<Probe>("Keep");
    auto& drop = o.AddComponent<Probe>("Drop");
    StepFrames(1);
    engine_test::TakeJournal();
    GameObject::Destroy(drop);
    EXPECT_EQ(o.GetComponent<Probe>(), &keep);
    StepFrames(1);
    const auto lines = engine_test::TakeJournal();
    EXPECT_EQ(engine_test::Only(lines, "OnDestroy"), (std::vector<std::string>{"Drop.OnDestroy"}));
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    // keep ran in both frames, so losing its sibling did not cost it an update.
    EXPECT_EQ(keep.updates, 2);
}

TEST_F(CoreHierarchy, ObjectsMarkedToPersistMoveWithTheirSubtree) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root);
    GameObject::DontDestroyOnLoad(child);
    // Marking the child carries the whole tree along, its root included.
    EXPECT_EQ(&root.scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(&child.scene(), &engine::SceneManager::PersistentScene());
    auto& local = GameObject::Create("local");
    EXPECT_EQ(&local.scene(), &engine::SceneManager::GetActiveScene());
    local.SetParent(&root);
    EXPECT_EQ(&local.scene(), &engine::SceneManager::PersistentScene());
}

} // namespace
