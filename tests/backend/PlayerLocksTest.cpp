// One player's requests wait for each other in arrival order; another
// player's do not wait.

#include "backend/PlayerLocks.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using backend::PlayerLocks;

void WaitUntilQueued(PlayerLocks& locks, const std::string& player, int count)
{
    while (locks.Queued(player) < count) {
        std::this_thread::yield();
    }
}

TEST(PlayerLocks, WaitersGoInArrivalOrderAndOthersPass)
{
    PlayerLocks locks;
    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<std::thread> waiters;
    {
        auto first = locks.Acquire("p");
        for (int i = 0; i < 4; ++i) {
            waiters.emplace_back([&, i] {
                auto turn = locks.Acquire("p");
                std::lock_guard lock(orderMutex);
                order.push_back(i);
            });
            WaitUntilQueued(locks, "p", i + 2); // waiter i has its place before the next starts
        }
        // Another player is not held up by p's line.
        auto other = locks.Acquire("q");
        EXPECT_EQ(locks.Queued("q"), 1);
        std::lock_guard lock(orderMutex);
        EXPECT_TRUE(order.empty());
    }
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(locks.Queued("p"), 0);
    EXPECT_EQ(locks.Queued("q"), 0);
}

} // namespace
