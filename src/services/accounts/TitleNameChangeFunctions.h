#pragma once

// TitleNameChangeFunctions: the backend's display-name change. The backend
// checks the name, refuses it or keeps it pending, and applies it itself; the
// game only learns whether the request was taken.

#include "engine/async/Task.h"

#include <string>
#include <string_view>

namespace game {

class TitleNameChangeFunctions {
public:
    static constexpr std::string_view SendDisplayNameChangeRequest = "SendDisplayNameChangeRequest";
    static constexpr std::string_view GetDisplayNameChangeStatus = "GetDisplayNameChangeStatus";

    // Asks for `name`; fails (logged as "SendNameChangeRequest Error") when
    // the backend refuses it, its message naming the reason: NotAcceptable
    // for a refused name, Conflict while an earlier change is pending.
    static engine::Task<void> SendNameChangeRequest(std::string name);
    // True while a requested change is still pending (failures logged as
    // "GetDisplayNameStatus Error").
    static engine::Task<bool> GetDisplayNamePending();
};

} // namespace game
