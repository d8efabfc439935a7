#pragma once

// The manager-card module in the main scene. The module is not part of the
// economy or the save record: the host here keeps one card collection for
// the session (it lasts until the program ends, across scene loads, and is
// not saved) and opens the managers panel from the debug tools' "Managers"
// entry.
//
//   ManagersHost::SetData(std::make_shared<ManagerBaseDataSO>(ManagerBaseDataSO::Load(contentFolder)));
//   setup.mainSceneContent.push_back([](engine::Scene& scene) {
//       game::BuildMainScreen(scene);
//       game::InstallServiceScreens(scene);
//       game::InstallManagers(scene);
//   });

#include "managers/ManagerBaseDataSO.h"
#include "managers/ManagerCardsModel.h"

#include <memory>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class ManagerDetailsPanel;

class ManagersHost {
public:
    // The designer data the managers run on; without it InstallManagers
    // installs nothing (and says so).
    static void SetData(std::shared_ptr<const ManagerBaseDataSO> data);
    static std::shared_ptr<const ManagerBaseDataSO> Data();
    // The session's collection, made on first use.
    static std::shared_ptr<ManagerCardsModel> Cards();

    // Opens the managers panel over the main screen; nullptr (logged) when
    // the module is not installed or there is no popup area.
    static ManagerDetailsPanel* OpenPanel();

    // Forgets the data, the collection and the screens' openers (tests).
    static void ResetForTests();
};

// The manager controller with the session's collection, the reveal and
// server-message openers of its rules, the server message controller, and
// the debug tools' "Managers" entry.
void InstallManagers(engine::Scene& mainScene);

}  // namespace game
