#pragma once

// DeleteAccountFunctions: the backend's deletion of the calling player: this
// game's player account, or the whole master account with every game under
// it. Each call acts on the logged-in player only.

#include "engine/async/Task.h"

#include <string_view>

namespace game {

class DeleteAccountFunctions {
public:
    static constexpr std::string_view DeletePlayerAccountFunc = "DeletePlayerAccount";
    static constexpr std::string_view DeleteMasterPlayerAccountFunc = "DeleteMasterPlayerAccount";

    // Fail (logged as "DeletePlayerAccount Error" or "DeleteMasterPlayerAccount
    // Error") when the backend refuses or cannot be reached.
    static engine::Task<void> DeletePlayerAccount();
    static engine::Task<void> DeleteMasterPlayerAccount();
};

} // namespace game
