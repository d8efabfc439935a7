#include "game/frame/LoadNoticeBanner.h"

#include "engine/core/GameObject.h"
#include "game/save/SaveGameController.h"

namespace game {

void LoadNoticeBanner::Awake() {
    if (message != nullptr) message->SetText(SaveGameController::LoadNotice());
}

void LoadNoticeBanner::OnEnable() {
    if (closeButton != nullptr) closeButton->onClick.Add(this, &LoadNoticeBanner::Close);
}

void LoadNoticeBanner::OnDisable() {
    if (closeButton != nullptr) closeButton->onClick.Remove(this, &LoadNoticeBanner::Close);
}

void LoadNoticeBanner::Close() {
    SaveGameController::ClearLoadNotice();
    gameObject().SetActive(false);
}

} // namespace game
