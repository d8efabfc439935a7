#pragma once

// PopupRequest: the backend request of a pooled popup. A popup sends one
// request at a time (a second press while one is on its way starts
// nothing), and an answer that arrives after the popup was closed, or
// closed and opened again, is dropped: it belongs to an opening that is
// gone, and the object may even have been destroyed meanwhile.
//
//   if (!request.TryBegin(*this)) co_return;
//   const PopupRequest::Ticket ticket = request.Current();
//   const bool done = co_await Backend();
//   if (!ticket.Live()) co_return;   // touches nothing of the popup
//   request.End();

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace game {

class PopupRequest {
public:
    // Who sent the request, checked without touching the popup.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(std::weak_ptr<void> life, std::shared_ptr<const std::uint64_t> opening, std::uint64_t sent)
            : life_(std::move(life)), opening_(std::move(opening)), sent_(sent) {}
        // True while the popup lives in the opening that sent the request.
        bool Live() const { return !life_.expired() && opening_ && *opening_ == sent_; }

    private:
        std::weak_ptr<void> life_;
        std::shared_ptr<const std::uint64_t> opening_;
        std::uint64_t sent_ = 0;
    };

    // False while a request of this opening is on its way.
    bool TryBegin(const engine::Component& popup) {
        if (inFlight_) return false;
        inFlight_ = true;
        life_ = popup.lifetime();
        return true;
    }
    // The request of this opening is answered.
    void End() { inFlight_ = false; }
    bool InFlight() const { return inFlight_; }
    Ticket Current() const { return Ticket(life_, opening_, *opening_); }

    // On close: answers on their way are stale, and the next opening may send.
    void Forget() {
        ++*opening_;
        inFlight_ = false;
    }

private:
    std::shared_ptr<std::uint64_t> opening_ = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<void> life_;
    bool inFlight_ = false;
};

} // namespace game
