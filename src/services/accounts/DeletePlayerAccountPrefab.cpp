/*
 * Opens a confirm popup for the chosen deletion and, once confirmed, runs it and asks the app to
 * quit. Confirm holds the shared sequence, while the two subclasses only supply the backend call
 * through Delete. A success stops uploads before asking to quit, in that order, because quitting
 * saves. A failure frees the popup for another press, provided the same opening is still there.
 */
#include "services/accounts/DeletePlayerAccountPrefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "game/online/PlayfabCloudSave.h"
#include "services/accounts/DeleteAccountFunctions.h"

#include <exception>
#include <string>

namespace game {

namespace {

// A template pointer left unset is logged and nothing opens; `what` only words that message.
void Open(const engine::PoolTemplate* tmpl, const char* what) {
    if (tmpl == nullptr) {
        engine::Log::Error(std::string("DeletePlayerAccountPrefab has no ") + what + " popup");
        return;
    }
    PoolExtensions::SpawnHere(*tmpl);
}

} // namespace

void DeletePlayerAccountPrefab::DeleteAccount() { Open(confirmAccountDeletionPrefab, "account deletion confirm"); }

void DeletePlayerAccountPrefab::DeleteMasterPlayerAccount() {
    Open(confirmMasterAccountDeletionPrefab, "master account deletion confirm");
}

void DeletePlayerAccountPrefab::OnEnable() {
    UIPanel::OnEnable();
    if (deleteAccount != nullptr) deleteAccount->onClick.Add(this, &DeletePlayerAccountPrefab::DeleteAccount);
    if (deleteMasterAccount != nullptr)
        deleteMasterAccount->onClick.Add(this, &DeletePlayerAccountPrefab::DeleteMasterPlayerAccount);
}

void DeletePlayerAccountPrefab::OnDisable() {
    if (deleteAccount != nullptr) deleteAccount->onClick.Remove(this, &DeletePlayerAccountPrefab::DeleteAccount);
    if (deleteMasterAccount != nullptr)
        deleteMasterAccount->onClick.Remove(this, &DeletePlayerAccountPrefab::DeleteMasterPlayerAccount);
    UIPanel::OnDisable();
}

void ConfirmDeletionPopup::Close() { PoolExtensions::Despawn(*this); }

void ConfirmDeletionPopup::OnConfirm() { Confirm(); }

engine::Task<void> ConfirmDeletionPopup::Confirm() {
    // The flag is raised before Delete runs, so a second press during the wait ends here.
    if (!request_.TryBegin(*this)) co_return;
    const PopupRequest::Ticket ticket = request_.Current();
    bool deleted = false;
    try {
        co_await Delete();
        deleted = true;
    } catch (const std::exception&) {
        // Logged once by DeleteAccountFunctions; the player may try again.
    }
    if (deleted) {
        // The account is gone, even if this popup closed meanwhile: the
        // quit-save and anything later must not upload the record again
        // into a new account. The local record stays.
        PlayfabCloudSave::StopUploads();
        engine::Engine::Instance().Quit();
        // End is not called on this path, so while the popup stays open no second deletion can
        // start before the app quits.
        co_return;
    }
    // Checked before request_ is touched, as the popup may have been destroyed, or closed and
    // opened again with a request of its own.
    if (ticket.Live()) request_.End();
}

void ConfirmDeletionPopup::OnEnable() {
    if (close != nullptr) close->onClick.Add(this, &ConfirmDeletionPopup::Close);
    if (confirm != nullptr) confirm->onClick.Add(this, &ConfirmDeletionPopup::OnConfirm);
}

void ConfirmDeletionPopup::OnDisable() {
    if (close != nullptr) close->onClick.Remove(this, &ConfirmDeletionPopup::Close);
    if (confirm != nullptr) confirm->onClick.Remove(this, &ConfirmDeletionPopup::OnConfirm);
    request_.Forget();
}

engine::Task<void> ConfirmAccountDeletionPrefab::Delete() { return DeleteAccountFunctions::DeletePlayerAccount(); }

engine::Task<void> ConfirmMasterAccountDeletionPrefab::Delete() {
    return DeleteAccountFunctions::DeleteMasterPlayerAccount();
}

} // namespace game
