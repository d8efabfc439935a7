#include "services/settings/CloudSavePopups.h"

#include "engine/core/Log.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/save/SaveGameController.h"
#include "numbers/clock/TimeController.h"

#include <exception>
#include <memory>
#include <string>

namespace game {

namespace {
void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}
void Unclick(engine::Button* button) {
    if (button != nullptr) ButtonExtensions::ClearClick(*button);
}
} // namespace

// ---------------------------------------------------------------------------
// Cloud load

void LoadCloudSavePrefab::OnEnable() {
    ++opening_;
    fetched_ = false;
    if (close != nullptr) ButtonExtensions::SetClick(*close, [this] { Close(); });
    if (loadLocalSave != nullptr) ButtonExtensions::SetClick(*loadLocalSave, [this] { KeepLocal(); });
    // Grey until there is a copy to load, so a press never does nothing.
    if (loadCloudSave != nullptr) loadCloudSave->SetInteractable(false);
    (void)LoadData();
}

void LoadCloudSavePrefab::OnDisable() {
    ++opening_;  // an answer still on its way belongs to a closed opening
    fetched_ = false;
    cloudSave.reset();
    SetText(localTime, "");
    SetText(cloudTime, "");
    Unclick(loadCloudSave);
    Unclick(close);
    Unclick(loadLocalSave);
}

engine::Task<void> LoadCloudSavePrefab::LoadData() {
    const int opening = opening_;
    const std::weak_ptr<void> alive = lifetime();
    if (SaveGameController::HasSaveFile())
        SetText(localTime, numbers::TimeController::GetTime(SaveGameController::TotalTimePlayed()));

    std::optional<SaveFileModel> copy;
    try {
        copy = co_await PlayfabCloudSave::GetCloudSave();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("LoadCloudSavePrefab: the cloud copy could not be fetched: ") + error.what());
    }
    if (alive.expired() || opening != opening_) co_return;
    fetched_ = true;
    if (!copy) co_return;  // nothing to load: no time, and the button stays inert
    cloudSave = std::move(copy);
    SetText(cloudTime, numbers::TimeController::GetTime(cloudSave->TotalTimePlayed));
    if (loadCloudSave != nullptr) {
        ButtonExtensions::SetClick(*loadCloudSave, [this] { LoadCloud(); });
        loadCloudSave->SetInteractable(true);
    }
}

void LoadCloudSavePrefab::LoadCloud() {
    if (!cloudSave) return;
    SaveFileModel record = std::move(*cloudSave);
    cloudSave.reset();
    Unclick(loadCloudSave);
    PlayfabCloudSave::PlayerChoseCopy();
    // Reloads the scene, which despawns this popup: nothing of it is used after.
    SaveGameController::LoadCloudGame(std::move(record));
}

void LoadCloudSavePrefab::KeepLocal() {
    // Closing before the copy was seen is no choice: the account's copy
    // stays protected.
    if (fetched_) PlayfabCloudSave::PlayerChoseCopy();
    Close();
}

void LoadCloudSavePrefab::Close() { PoolExtensions::Despawn(*this); }

// ---------------------------------------------------------------------------
// Full reset

void FullResetPrefab::OnEnable() {
    resetting_ = false;
    if (close != nullptr) ButtonExtensions::SetClick(*close, [this] { Close(); });
    if (cancel != nullptr) ButtonExtensions::SetClick(*cancel, [this] { Close(); });
    if (reset != nullptr) ButtonExtensions::SetClick(*reset, [this] { ResetGame(); });
}

void FullResetPrefab::OnDisable() {
    resetting_ = false;
    Unclick(reset);
    Unclick(cancel);
    Unclick(close);
}

void FullResetPrefab::ResetGame() {
    // One reset per opening: a second press would back up and replace the
    // record a second time.
    if (resetting_) return;
    resetting_ = true;
    SaveGameController::FullReset();
}

void FullResetPrefab::Close() { PoolExtensions::Despawn(*this); }

} // namespace game
