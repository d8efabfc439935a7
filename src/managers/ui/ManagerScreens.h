#pragma once

// The manager-card module in the main scene. The module is not part of the
// economy or the save record: the host here keeps the one card collection
// (it lasts until the program ends, across scene loads) and opens the
// managers panel from the debug tools' "Managers" entry.
//
// With a store set, the collection is the player's: it lives in
// managers.json of the app's data folder, read at its first use and written
// after every change the player makes (and at quit and at each scene's end,
// should a write have failed). Cards are bought with the gems of the save
// record, so losing them is losing what the player paid for. A file that
// cannot be read is kept aside under a new name, never overwritten, and the
// game starts with no cards. Without a store (tests, headless embedding) the
// collection lasts the session only.
//
//   ManagersHost::SetData(std::make_shared<ManagerBaseDataSO>(ManagerBaseDataSO::Load(contentFolder)));
//   ManagersHost::SetStore(engine::AppDataFolder(dataDir));
//   setup.mainSceneContent.push_back([](engine::Scene& scene) {
//       game::BuildMainScreen(scene);
//       game::InstallServiceScreens(scene);
//       game::InstallManagers(scene);
//   });

#include "engine/storage/AppDataFolder.h"
#include "managers/ManagerBaseDataSO.h"
#include "managers/ManagerCardsModel.h"

#include <filesystem>
#include <memory>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class ManagerDetailsPanel;

class ManagersHost {
public:
    static constexpr const char* kStoreFileName = "managers.json";

    // The designer data the managers run on; without it InstallManagers
    // installs nothing (and says so).
    static void SetData(std::shared_ptr<const ManagerBaseDataSO> data);
    static std::shared_ptr<const ManagerBaseDataSO> Data();

    // Keeps the collection in kStoreFileName of the folder. Call it before
    // the collection's first use (the program does, at start): the file is
    // read then, once.
    static void SetStore(const engine::AppDataFolder& folder);
    // The store's file; empty without a store.
    static std::filesystem::path StorePath();

    // The collection: read from the store at its first use, else made empty.
    static std::shared_ptr<ManagerCardsModel> Cards();

    // Writes the collection when it differs from what the file holds. True
    // when the file holds it now; false without a store, when the store was
    // left alone (its file could not be read nor moved aside), or when the
    // write failed (logged; tried again at the next change).
    static bool Save();

    // Opens the managers panel over the main screen; nullptr (logged) when
    // the module is not installed or there is no popup area.
    static ManagerDetailsPanel* OpenPanel();

    // Forgets the data, the store, the collection, the screens' openers, the
    // calendar's manager days and the push message handler (tests).
    static void ResetForTests();
};

// The manager controller with the host's collection and its store, the
// reveal and server-message openers of its rules, the server message
// controller, the calendar's manager days, the reveal's tutorial check, the
// server messages of push messages (one handler for the program's life),
// and the debug tools' "Managers" entry. Runs at every main-scene build.
void InstallManagers(engine::Scene& mainScene);

}  // namespace game
