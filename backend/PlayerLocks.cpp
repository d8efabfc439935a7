/*
 * Makes the requests of one player take turns by ticket number. Acquire waits for its turn and
 * returns a Hold, whose destructor calls Release to serve the next ticket. One mutex guards the
 * map of lines and is free while a request waits or does its work.
 */
#include "backend/PlayerLocks.h"

#include <utility>

namespace backend {

PlayerLocks::Hold::Hold(PlayerLocks* locks, std::string playFabId)
    : locks_(locks)
    , playFabId_(std::move(playFabId))
{
}

// The moved-from Hold keeps a null pointer, so a ticket is released once.
PlayerLocks::Hold::Hold(Hold&& other) noexcept
    : locks_(std::exchange(other.locks_, nullptr))
    , playFabId_(std::move(other.playFabId_))
{
}

PlayerLocks::Hold::~Hold()
{
    if (locks_ != nullptr) {
        locks_->Release(playFabId_);
    }
}

PlayerLocks::Hold PlayerLocks::Acquire(const std::string& playFabId)
{
    std::unique_lock lock(mutex_);
    Line& line = lines_[playFabId]; // std::map: the reference stays good while others come and go
    const std::uint64_t ticket = line.nextTicket++;
    line.turn.wait(lock, [&] { return line.serving == ticket; });
    return Hold(this, playFabId);
}

int PlayerLocks::Queued(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    const auto it = lines_.find(playFabId);
    return it == lines_.end() ? 0 : static_cast<int>(it->second.nextTicket - it->second.serving);
}

void PlayerLocks::Release(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    const auto it = lines_.find(playFabId);
    Line& line = it->second;
    // With nextTicket 3, serving going from 1 to 2 wakes ticket 2; going from 2 to 3 means no
    // ticket is left.
    if (++line.serving == line.nextTicket) {
        lines_.erase(it); // nobody waits: forget the player
    } else {
        // Waiters share one condition variable, and notify_one could wake the wrong ticket.
        line.turn.notify_all();
    }
}

} // namespace backend
