#pragma once

// The account deletion popups: the choice (this game's player account, or
// the whole master account), and one confirm popup for each. A confirmed
// deletion that the backend carried out stops every further cloud copy of
// the save for this run and quits the app; the local record stays. A failed
// one (logged by DeleteAccountFunctions) leaves the game running and the
// confirm popup open for another try.

#include "engine/async/Task.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "game/base/UIPanel.h"
#include "services/accounts/PopupRequest.h"

namespace game {

class DeletePlayerAccountPrefab : public UIPanel<DeletePlayerAccountPrefab> {
public:
    engine::Button* deleteAccount = nullptr;
    engine::Button* deleteMasterAccount = nullptr;
    const engine::PoolTemplate* confirmAccountDeletionPrefab = nullptr;
    const engine::PoolTemplate* confirmMasterAccountDeletionPrefab = nullptr;

    // Open the matching confirm popup over this one, which stays beneath.
    void DeleteAccount();
    void DeleteMasterPlayerAccount();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// What both confirm popups share: `confirm` runs the deletion once at a time.
class ConfirmDeletionPopup : public engine::Component {
public:
    engine::Button* close = nullptr;
    engine::Button* confirm = nullptr;

    // Completes when the press is over (or the app was asked to quit).
    engine::Task<void> Confirm();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual engine::Task<void> Delete() = 0;

private:
    void OnConfirm();
    PopupRequest request_;
};

class ConfirmAccountDeletionPrefab : public ConfirmDeletionPopup {
protected:
    engine::Task<void> Delete() override;
};

class ConfirmMasterAccountDeletionPrefab : public ConfirmDeletionPopup {
protected:
    engine::Task<void> Delete() override;
};

} // namespace game
