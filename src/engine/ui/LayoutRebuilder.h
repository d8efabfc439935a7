#pragma once
// Keeps the set of layout roots whose rectangles need recomputing and
// rebuilds them. The presenter calls RebuildDirty() before it draws and the
// event system before it hit-tests, so both always see settled rectangles.

#include <cstddef>

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout root above `rect`: the highest ancestor reached
    // through parents that carry a live layout group (or `rect` itself).
    // Ignored for roots inside the rebuild running, which reaches them.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the subtree of `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every queued root, parents before children, and whatever
    // those rebuilds queue in turn.
    static void RebuildDirty();

    static bool isRebuilding();
    static std::size_t pendingCount();
    // Forgets the queue (tests).
    static void Reset();
};

}  // namespace engine
