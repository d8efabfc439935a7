#pragma once

// The two settings popups that replace the running record.
//
// LoadCloudSavePrefab sets the local play time beside the cloud copy's and
// loads the cloud copy only when the player presses its button, whatever
// the two times say. A fetch answered after its opening closed is dropped.
//
// FullResetPrefab asks before the save system backs the record up and starts
// over; one press starts one reset (the scene reload then closes the popup).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/save/SaveFileModel.h"

#include <optional>

namespace game {

class LoadCloudSavePrefab : public engine::Component {
public:
    engine::Label* localTime = nullptr;
    engine::Label* cloudTime = nullptr;
    engine::Button* loadCloudSave = nullptr;
    engine::Button* loadLocalSave = nullptr;
    engine::Button* close = nullptr;
    std::optional<SaveFileModel> cloudSave;

    // Shows the local time and fetches the cloud copy for this opening.
    engine::Task<void> LoadData();
    // Makes the fetched copy the record (written locally; the scene reloads).
    void LoadCloud();
    // Keeps the local record: once the comparison was shown, that counts as
    // the player's choice and the account's copy may be overwritten.
    void KeepLocal();
    void Close();

    // True once this opening's fetch has answered (a copy or none).
    bool Fetched() const { return fetched_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int opening_ = 0;
    bool fetched_ = false;
};

class FullResetPrefab : public engine::Component {
public:
    engine::Button* reset = nullptr;
    engine::Button* cancel = nullptr;
    engine::Button* close = nullptr;

    void ResetGame();
    void Close();

    bool Resetting() const { return resetting_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool resetting_ = false;
};

} // namespace game
