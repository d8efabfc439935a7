/*
 * On waking, builds the save store before loading the record through it.
 */
#include "game/save/SaveGameControllerLoader.h"

#include "game/save/SaveGameController.h"

namespace game {

void SaveGameControllerLoader::Awake() {
    SaveGameController::Setup();
    SaveGameController::LoadLocalGame();
}

} // namespace game
