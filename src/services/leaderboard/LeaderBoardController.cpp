/*
 * Keeps a fetched leaderboard in memory and decides when to ask the backend again.
 * GetLeaderBoardData passes the shared cache to the Fetch coroutine, which compares the clock with
 * the time of the last answer and returns either the stored board or a newly awaited one. The
 * controller owns the most-time cache: Awake settles which copy survives, and Start makes the
 * cache for that copy alone. The clock is one replaceable function used by every cache.
 */
#include "services/leaderboard/LeaderBoardController.h"

#include "engine/core/GameObject.h"
#include "game/online/PlayFabLogin.h"
#include "services/leaderboard/LeaderBoardTextController.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

LeaderBoardLocalDataModel::UtcSource& UtcSourceSlot() {
    static LeaderBoardLocalDataModel::UtcSource source;
    return source;
}

// The fetch holds the cache itself, so a controller destroyed while the
// backend answers frees nothing the answer still writes to.
engine::Task<GetScoreDataModel> Fetch(std::shared_ptr<LeaderBoardLocalDataModel> model) {
    const DateTime now = LeaderBoardLocalDataModel::UtcNow();
    // The stamp starts at tick 0, so on the system clock a new cache is far older than the limit
    // and its first ask fetches. An age of exactly 300 s still returns the cached board.
    const double age =
        static_cast<double>(now.Ticks - model->LastTimeUpdated.Ticks) / static_cast<double>(DateTime::TicksPerSecond);
    if (age > LeaderBoardLocalDataModel::refreshSeconds) {
        model->leaderBoard = co_await LeaderBoardFunctions::GetLeaderboardFunction(model->LeaderBoardName);
        // The age counts from the answer, not the ask.
        model->LastTimeUpdated = LeaderBoardLocalDataModel::UtcNow();
    }
    co_return model->leaderBoard;
}

} // namespace

std::shared_ptr<LeaderBoardLocalDataModel> LeaderBoardLocalDataModel::Make(std::string name) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<LeaderBoardLocalDataModel>(new LeaderBoardLocalDataModel(std::move(name)));
}

// shared_from_this needs an existing shared owner, which Make provides.
engine::Task<GetScoreDataModel> LeaderBoardLocalDataModel::GetLeaderBoardData() { return Fetch(shared_from_this()); }

std::string LeaderBoardLocalDataModel::LeaderBoardDisplayName() const {
    return LeaderBoardTextController::GetLeaderBoardName(LeaderBoardName);
}

void LeaderBoardLocalDataModel::RemovePlayer(const std::string& playfabId) {
    auto& rows = leaderBoard.ScoreData;
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&playfabId](const ScoreModel& row) { return row.PlayfabId == playfabId; });
    if (found != rows.end()) rows.erase(found);
}

void LeaderBoardLocalDataModel::SetUtcNowSource(UtcSource source) { UtcSourceSlot() = std::move(source); }

DateTime LeaderBoardLocalDataModel::UtcNow() {
    const UtcSource& source = UtcSourceSlot();
    return source ? source() : DateTime::UtcNow();
}

// -- LeaderBoardController -------------------------------------------------------

const std::string& LeaderBoardController::GetPlayFabId() { return PlayFabLogin::playfabId(); }

void LeaderBoardController::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        engine::GameObject::Destroy(*this);
        return;
    }
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void LeaderBoardController::Start() {
    // A copy turned away in Awake must not make a second cache if its Start still runs.
    if (instance_ != this) return;
    mostTime = LeaderBoardLocalDataModel::Make(LeaderBoardFunctions::horaVel_MostTime);
}

void LeaderBoardController::OnDestroy() {
    // Only the registered controller clears the slot, so the end of a rejected copy leaves the
    // survivor in place.
    if (instance_ == this) instance_ = nullptr;
}

void LeaderBoardController::ResetForTests() {
    instance_ = nullptr;
    LeaderBoardLocalDataModel::SetUtcNowSource(nullptr);
    LeaderBoardEvents::LeaderboardUpdated = nullptr;
}

} // namespace game
