#include "managers/ui/ManagerScreens.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/servermessage/ServerMessageController.h"
#include "managers/ui/ManagerDetailsPanel.h"
#include "managers/ui/NewManagerRevealPrefab.h"
#include "services/calendar/DailyRewardController.h"
#include "services/debug/DebugPanel.h"
#include "services/push/PushMessages.h"
#include "services/tutorial/TutorialController.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

struct HostState {
    std::shared_ptr<const ManagerBaseDataSO> data;
    std::shared_ptr<ManagerCardsModel> cards;
    std::optional<engine::AppDataFolder> store;
    // False when the file is to be left as it is (it could not be read, nor
    // moved out of the way): the session's cards are then not written.
    bool storeWritable = false;
    // What the file holds, as written (or as the collection read from it
    // would be written): a change is a collection that writes otherwise.
    std::string written;
    bool pushHandled = false;
};

HostState& State() {
    static HostState state;
    return state;
}

std::optional<std::string> StoreText(const ManagerCardsModel& cards, std::string& error) {
    try {
        std::string text = cards.ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
        text.push_back('\n');
        return text;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Counts the collection as what the file holds, so that it is written only
// once it changes.
void TakeAsWritten(HostState& state, const ManagerCardsModel& cards) {
    std::string error;
    if (std::optional<std::string> text = StoreText(cards, error)) state.written = std::move(*text);
}

// Reads the store's file; what cannot be read is moved aside and the
// collection starts empty.
std::shared_ptr<ManagerCardsModel> ReadStore(HostState& state) {
    const std::filesystem::path path = state.store->PathFor(ManagersHost::kStoreFileName);
    const engine::FileRead read = engine::ReadWholeFile(path);
    state.storeWritable = false;
    state.written.clear();
    if (read.status == engine::ReadStatus::Missing) {
        // Counted as written: a player who never has a card gets no file.
        auto cards = std::make_shared<ManagerCardsModel>();
        TakeAsWritten(state, *cards);
        state.storeWritable = true;
        return cards;
    }
    if (read.status == engine::ReadStatus::Failed) {
        // Not known to be damaged, only unreadable now: leave it for the next start.
        engine::Log::Warning("Managers: " + path.string() + " not read (" + read.error +
                             "); this session's cards are not saved");
        return std::make_shared<ManagerCardsModel>();
    }
    std::string why;
    const engine::JsonTextResult parsed = engine::ParseJsonText(read.bytes);
    if (!parsed.ok()) {
        why = "it " + parsed.Describe();
    } else {
        try {
            auto cards = std::make_shared<ManagerCardsModel>(ManagerCardsModel::FromJson(*parsed.value));
            TakeAsWritten(state, *cards);
            state.storeWritable = true;
            return cards;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    try {
        const std::filesystem::path aside = engine::MoveFileAside(path, "damaged");
        engine::Log::Warning("Managers: " + path.string() + " could not be read (" + why + "); it is kept as " +
                             aside.string() + " and the cards start empty");
        state.storeWritable = true;
    } catch (const std::exception& e) {
        engine::Log::Warning("Managers: " + path.string() + " could not be read (" + why +
                             ") nor moved aside (" + e.what() + "); this session's cards are not saved");
    }
    return std::make_shared<ManagerCardsModel>();
}

// Writes the collection after each change the player makes. The events come
// after the change is complete; the sums and adjustment at the controller's
// start raise none, so the store also looks at its own start (after the
// controller's), at quit and when the scene ends.
class ManagersStore final : public engine::Component {
public:
    int executionOrder() const override { return 100; }

protected:
    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }
    void Start() override { ManagersHost::Save(); }
    void OnApplicationQuit() override { ManagersHost::Save(); }
    void OnDestroy() override { ManagersHost::Save(); }

private:
    void Listen(bool on) {
        const auto hook = [this, on](auto& event, auto handler) {
            if (on) {
                event.Add(this, handler);
            } else {
                event.Remove(this, handler);
            }
        };
        hook(ManagerEvents::ManagerPurchased, &ManagersStore::CardChanged);
        hook(ManagerEvents::ManagerEquipped, &ManagersStore::CardChanged);
        hook(ManagerEvents::ManagerUnequipped, &ManagersStore::CardChanged);
        hook(ManagerEvents::ManagerSlotPurchased, &ManagersStore::Changed);
        hook(ManagerEvents::ManagerMerged, &ManagersStore::Changed);
        hook(ManagerEvents::UpdateManagerShown, &ManagersStore::Changed);
    }
    void CardChanged(const ManagerPtr&) { ManagersHost::Save(); }
    void Changed() { ManagersHost::Save(); }
};

void OpenReveal(ManagerController& controller, const ManagerPtr& manager) {
    NewManagerRevealPrefab::Open(controller.newManagerRevealPrefab, manager);
}

void OpenServerMessage(const std::string& title, const std::string& messageOne, const std::string& messageTwo,
                       bool isGemAward, double gemAwardAmount) {
    ServerMessageController::Ensure().OpenServerMessage(
        ServerMessageModel{title, messageOne, messageTwo, isGemAward, gemAwardAmount});
}

// A manager day of the visit calendar: a card of the day's stars, revealed.
// The card comes without a purchase event, so it is written here.
void PayManagerDay(int starLevel) {
    ManagerController* controller = ManagerController::Instance();
    if (controller == nullptr) {
        engine::Log::Warning("Managers: the calendar's " + std::to_string(starLevel) +
                             "-star manager was not given: the managers are not installed");
        return;
    }
    controller->DailyRewardManager(starLevel);
    ManagersHost::Save();
}

bool TutorialRunning() {
    const TutorialController* tutorial = TutorialController::Instance();
    return tutorial != nullptr && tutorial->IsTutorialRunning();
}

// A free function: it reaches the controller afresh each time, so it cannot
// outlive what it calls.
void OpenPushedServerMessage(const PushMessages::Data& data) { (void)ServerMessageController::ShowPushMessage(data); }

}  // namespace

void ManagersHost::SetData(std::shared_ptr<const ManagerBaseDataSO> data) { State().data = std::move(data); }

std::shared_ptr<const ManagerBaseDataSO> ManagersHost::Data() { return State().data; }

void ManagersHost::SetStore(const engine::AppDataFolder& folder) {
    HostState& state = State();
    state.store = folder;
    state.cards.reset();
    state.storeWritable = false;
    state.written.clear();
}

std::filesystem::path ManagersHost::StorePath() {
    const HostState& state = State();
    return state.store ? state.store->PathFor(kStoreFileName) : std::filesystem::path();
}

std::shared_ptr<ManagerCardsModel> ManagersHost::Cards() {
    HostState& state = State();
    if (!state.cards) state.cards = state.store ? ReadStore(state) : std::make_shared<ManagerCardsModel>();
    return state.cards;
}

bool ManagersHost::Save() {
    HostState& state = State();
    if (!state.store || !state.cards || !state.storeWritable) return false;
    const std::filesystem::path path = state.store->PathFor(kStoreFileName);
    std::string error;
    std::optional<std::string> text = StoreText(*state.cards, error);
    if (!text) {
        engine::Log::Warning("Managers: cards not saved to " + path.string() + ": " + error);
        return false;
    }
    if (*text == state.written) return true;
    try {
        state.store->EnsureCreated();
    } catch (const std::exception& e) {
        engine::Log::Warning("Managers: cards not saved to " + path.string() + ": " + e.what());
        return false;
    }
    const engine::FileWriteResult result = engine::WriteFileAtomically(path, *text);
    if (!result.ok) {
        engine::Log::Warning("Managers: cards not saved to " + path.string() + ": " + result.error);
        return false;
    }
    state.written = std::move(*text);
    return true;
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
    if (State().pushHandled) PushMessages::MessageArrived().Remove(&OpenPushedServerMessage);
    State() = HostState{};
    ManagerController::ResetForTests();
    NewManagerRevealPrefab::ResetForTests();
    DailyRewardController::SetManagerRewardSink(nullptr);
}

void InstallManagers(engine::Scene&) {
    ServerMessageController::Ensure();
    ManagerController::SetServerMessageOpener(OpenServerMessage);
    ManagerController::SetRevealOpener(OpenReveal);
    NewManagerRevealPrefab::SetTutorialCheck(TutorialRunning);
    DailyRewardController::SetManagerRewardSink(PayManagerDay);
    // The push event outlives scenes, and this runs at every main-scene build.
    if (!State().pushHandled) {
        PushMessages::MessageArrived().Add(&OpenPushedServerMessage);
        State().pushHandled = true;
    }
    std::shared_ptr<const ManagerBaseDataSO> data = ManagersHost::Data();
    if (!data) {
        engine::Log::Warning("Managers: no designer data was given; the managers are not installed");
        return;
    }
    engine::GameObject& object = engine::GameObject::Create("ManagerController");
    auto& controller = object.AddComponent<ManagerController>();
    controller.managerBaseDataSO = std::move(data);
    controller.managerCards = ManagersHost::Cards();
    controller.newManagerRevealPrefab = NewManagerRevealPrefab::Template();
    object.AddComponent<ManagersStore>();
    DebugPanel::AddEntry({"Managers", [] { ManagersHost::OpenPanel(); }});
}

}  // namespace game
