#pragma once

// One player's requests run one at a time, in the order they arrived: the
// game sends a save and then a read without waiting, and the read must see
// the save. Other players are never held up.
//
// A ticket lock per player: each request takes the next number and waits
// until its number is served, so waiting requests go in arrival order (a
// plain mutex lets any waiter in).

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace backend {

class PlayerLocks {
public:
    class Hold {
    public:
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&&) = delete;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        friend class PlayerLocks;
        Hold(PlayerLocks* locks, std::string playFabId);
        PlayerLocks* locks_;
        std::string playFabId_;
    };

    // Waits until every earlier request of the player has let go.
    Hold Acquire(const std::string& playFabId);
    // Requests of the player holding or waiting (for tests).
    int Queued(const std::string& playFabId);

private:
    struct Line {
        std::uint64_t nextTicket = 0;
        std::uint64_t serving = 0;
        std::condition_variable turn;
    };
    void Release(const std::string& playFabId);

    std::mutex mutex_;
    std::map<std::string, Line> lines_; // only players with a request in flight
};

} // namespace backend
