#include "game/frame/LoadNoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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

namespace {
const engine::PoolTemplate* installed = nullptr;
} // namespace

const engine::PoolTemplate& LoadNoticeBanner::Template() {
    return installed != nullptr ? *installed : DefaultTemplate();
}

void LoadNoticeBanner::SetTemplate(const engine::PoolTemplate* tmpl) { installed = tmpl; }

const engine::PoolTemplate& LoadNoticeBanner::DefaultTemplate() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("LoadNoticeBanner", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("LoadNoticeBanner", parent);
            auto& message = GameObject::CreateUI("Message", &root).AddComponent<engine::Label>();
            // The notice is shown as it is, never read as markup.
            message.SetRichText(false);
            auto& close = GameObject::CreateUI("CloseButton", &root).AddComponent<engine::Button>();
            // Last: it reads the notice into its message when it wakes.
            auto& banner = root.AddComponent<LoadNoticeBanner>();
            banner.message = &message;
            banner.closeButton = &close;
            return root;
        });
    return tmpl;
}

} // namespace game
