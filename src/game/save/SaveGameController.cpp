#include "game/save/SaveGameController.h"

namespace game {

namespace {
std::unique_ptr<SaveFileModel>& Record() {
    static std::unique_ptr<SaveFileModel> record;
    return record;
}
} // namespace

void SaveGameController::SetSaveFile(std::unique_ptr<SaveFileModel> record) { Record() = std::move(record); }

SaveFileModel* SaveGameController::GetSaveFile() { return Record().get(); }

SaveFileModel& SaveGameController::savedGame() {
    SaveFileModel* record = Record().get();
    if (record == nullptr)
        throw NoSaveRecordError();
    return *record;
}

} // namespace game
