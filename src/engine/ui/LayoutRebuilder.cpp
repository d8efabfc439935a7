#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

bool IsLive(const Component& component) {
    return component.enabled() && !component.isDestroyed() && component.gameObject().activeInHierarchy();
}

namespace {

struct Queued {
    RectTransform* rect;
    std::weak_ptr<void> life;
    int depth;
};

struct State {
    std::vector<Queued> queue;
    std::vector<Queued> working;
    bool rebuilding = false;
    const GameObject* root = nullptr;  // of the rebuild running
};

// Rounds of RebuildDirty: a rebuild may resize a rectangle outside its own
// root (a fitter growing a nested list); a few rounds settle any sane tree
// and stop a tree that keeps resizing itself.
constexpr int kMaxRounds = 4;

State& S() {
    // Never destroyed: rectangles torn down at exit still report to it.
    static State* state = new State();
    return *state;
}

bool HasLiveGroup(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const ILayoutGroup*>(c.get()) && IsLive(*c)) return true;
    }
    return false;
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
    return depth;
}

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Input is gathered bottom-up over the whole subtree, so every group that
// the placement pass reaches has fresh child lists and sizes.
void CalculateInput(GameObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    for (GameObject* child : object.children()) CalculateInput(*child, axis);
    for (const auto& c : object.components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!element || !IsLive(*c)) continue;
        if (axis == 0) element->CalculateLayoutInputHorizontal();
        else element->CalculateLayoutInputVertical();
    }
}

// Placement runs top-down: self controllers size their own rectangle first,
// then groups place the children, then the children do the same.
void Place(GameObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : object.components()) {
            auto* controller = dynamic_cast<ILayoutController*>(c.get());
            if (!controller || !IsLive(*c)) continue;
            const bool self = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
            if (self != (pass == 0)) continue;
            if (axis == 0) controller->SetLayoutHorizontal();
            else controller->SetLayoutVertical();
        }
    }
    for (GameObject* child : object.children()) Place(*child, axis);
}

void Rebuild(RectTransform& rect) {
    State& s = S();
    GameObject& root = rect.gameObject();
    s.rebuilding = true;
    s.root = &root;
    CalculateInput(root, 0);
    Place(root, 0);
    CalculateInput(root, 1);
    Place(root, 1);
    s.root = nullptr;
    s.rebuilding = false;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    State& s = S();
    if (rect.isDestroyed()) return;
    RectTransform* root = &rect;
    for (RectTransform* p = rect.parentRect(); p != nullptr && HasLiveGroup(p->gameObject()); p = p->parentRect())
        root = p;
    // The rebuild running reaches everything below its own root.
    if (s.rebuilding && IsWithin(root->gameObject(), *s.root)) return;
    if (root->m_QueuedForLayout) return;
    root->m_QueuedForLayout = true;
    s.queue.push_back({root, root->lifetime(), Depth(root->gameObject())});
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (S().rebuilding) return;
    Rebuild(rect);
}

void LayoutRebuilder::RebuildDirty() {
    State& s = S();
    if (s.rebuilding) return;
    for (int round = 0; round < kMaxRounds && !s.queue.empty(); ++round) {
        s.working.swap(s.queue);
        s.queue.clear();
        std::stable_sort(s.working.begin(), s.working.end(),
                         [](const Queued& a, const Queued& b) { return a.depth < b.depth; });
        for (const Queued& q : s.working) {
            if (q.life.expired()) continue;
            q.rect->m_QueuedForLayout = false;
            if (q.rect->isDestroyed() || !q.rect->gameObject().activeInHierarchy()) continue;
            Rebuild(*q.rect);
        }
        s.working.clear();
    }
}

bool LayoutRebuilder::isRebuilding() { return S().rebuilding; }
std::size_t LayoutRebuilder::pendingCount() { return S().queue.size(); }

void LayoutRebuilder::Reset() {
    State& s = S();
    for (const Queued& q : s.queue)
        if (!q.life.expired()) q.rect->m_QueuedForLayout = false;
    s.queue.clear();
    s.working.clear();
    s.rebuilding = false;
}

}  // namespace engine
