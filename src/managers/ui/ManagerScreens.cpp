#include "managers/ui/ManagerScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerController.h"
#include "managers/servermessage/ServerMessageController.h"
#include "managers/ui/ManagerDetailsPanel.h"
#include "managers/ui/NewManagerRevealPrefab.h"
#include "services/debug/DebugPanel.h"

#include <utility>

namespace game {

namespace {

struct HostState {
    std::shared_ptr<const ManagerBaseDataSO> data;
    std::shared_ptr<ManagerCardsModel> cards;
};

HostState& State() {
    static HostState state;
    return state;
}

void OpenReveal(ManagerController& controller, const ManagerPtr& manager) {
    NewManagerRevealPrefab::Open(controller.newManagerRevealPrefab, manager);
}

void OpenServerMessage(const std::string& title, const std::string& messageOne, const std::string& messageTwo,
                       bool isGemAward, double gemAwardAmount) {
    ServerMessageController::Ensure().OpenServerMessage(
        ServerMessageModel{title, messageOne, messageTwo, isGemAward, gemAwardAmount});
}

}  // namespace

void ManagersHost::SetData(std::shared_ptr<const ManagerBaseDataSO> data) { State().data = std::move(data); }

std::shared_ptr<const ManagerBaseDataSO> ManagersHost::Data() { return State().data; }

std::shared_ptr<ManagerCardsModel> ManagersHost::Cards() {
    if (!State().cards) State().cards = std::make_shared<ManagerCardsModel>();
    return State().cards;
}

ManagerDetailsPanel* ManagersHost::OpenPanel() {
    if (ManagerController::Instance() == nullptr) {
        engine::Log::Warning("Managers: the module is not installed in this scene");
        return nullptr;
    }
    if (PoolExtensions::PopupSafeArea() == nullptr) {
        engine::Log::Error("Managers: no popup area to open the panel in");
        return nullptr;
    }
    return &PoolExtensions::SpawnHere<ManagerDetailsPanel>(ManagerDetailsPanel::Template(), true);
}

void ManagersHost::ResetForTests() {
    State() = HostState{};
    ManagerController::ResetForTests();
    NewManagerRevealPrefab::ResetForTests();
}

void InstallManagers(engine::Scene&) {
    ServerMessageController::Ensure();
    ManagerController::SetServerMessageOpener(OpenServerMessage);
    ManagerController::SetRevealOpener(OpenReveal);
    std::shared_ptr<const ManagerBaseDataSO> data = ManagersHost::Data();
    if (!data) {
        engine::Log::Warning("Managers: no designer data was given; the managers are not installed");
        return;
    }
    auto& controller = engine::GameObject::Create("ManagerController").AddComponent<ManagerController>();
    controller.managerBaseDataSO = std::move(data);
    controller.managerCards = ManagersHost::Cards();
    controller.newManagerRevealPrefab = NewManagerRevealPrefab::Template();
    DebugPanel::AddEntry({"Managers", [] { ManagersHost::OpenPanel(); }});
}

}  // namespace game
