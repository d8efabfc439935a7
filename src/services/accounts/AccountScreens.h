#pragma once

// The laid-out widget trees of the account popups, built with the look: the
// e-mail login (with its create-account and recovery-mail popups), the
// display-name change and the account deletion (with its two confirms). The
// settings screen spawns the first three from its buttons:
//
//   game::PoolExtensions::SpawnHere(game::LoginToAccountPopupTemplate());
//
// Each template is one object for the run, so the pool reuses its instances.

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/ui/InputField.h"

#include <string_view>

namespace game {

const engine::PoolTemplate& LoginToAccountPopupTemplate();
const engine::PoolTemplate& ChangeNameRequestPopupTemplate();
const engine::PoolTemplate& DeleteAccountPopupTemplate();

// Spawned from the popups above.
const engine::PoolTemplate& CreateAccountPopupTemplate();
const engine::PoolTemplate& SendRecoveryEmailPopupTemplate();
const engine::PoolTemplate& ConfirmAccountDeletionPopupTemplate();
const engine::PoolTemplate& ConfirmMasterAccountDeletionPopupTemplate();

namespace accounts {

constexpr float kFieldHeight = 46.0f;

// A one-line text field in a column: an inset well, the typed text (masked
// with `password`) and a faint `placeholder` while it is empty.
engine::InputField& TextField(engine::GameObject& parent, const char* name, std::string_view placeholder,
                              bool password = false);

} // namespace accounts

} // namespace game
