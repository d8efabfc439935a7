#include "game/frame/services/BetaNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "game/save/SaveGameController.h"

namespace game {

void BetaNotice::OpenDiscordLink() {
    if (discordInviteUrl.empty()) {
        engine::Log::Warning("BetaNotice: no chat invite link is set for this build");
        return;
    }
    if (urlOpener == nullptr) {
        engine::Log::Error("BetaNotice: nothing to open the chat invite link with");
        return;
    }
    const engine::UrlOpenResult result = urlOpener->OpenURL(discordInviteUrl);
    if (!result) engine::Log::Error("BetaNotice: the chat invite link was not opened: " + result.error);
}

void BetaNotice::DontShowAgain(bool state) { SaveGameController::SetShowBetaNotice(!state); }

void BetaNotice::OnEnable() {
    UIPanel::OnEnable();
    if (discordLink != nullptr) discordLink->onClick.Add(this, &BetaNotice::OpenDiscordLink);
    if (dontShowAgain != nullptr) {
        dontShowAgain->onValueChanged.Add(this, &BetaNotice::DontShowAgain);
        dontShowAgain->SetIsOnWithoutNotify(!SaveGameController::ShowBetaNotice());
    }
}

void BetaNotice::OnDisable() {
    if (discordLink != nullptr) discordLink->onClick.Clear();
    if (dontShowAgain != nullptr) dontShowAgain->onValueChanged.Clear();
    UIPanel::OnDisable();
}

namespace {
const engine::PoolTemplate* installed = nullptr;
} // namespace

const engine::PoolTemplate& BetaNotice::Template() { return installed != nullptr ? *installed : DefaultTemplate(); }

void BetaNotice::SetTemplate(const engine::PoolTemplate* tmpl) { installed = tmpl; }

const engine::PoolTemplate& BetaNotice::DefaultTemplate() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("BetaNotice", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("BetaNotice", parent);
            auto& close = GameObject::CreateUI("CloseButton", &root).AddComponent<engine::Button>();
            auto& link = GameObject::CreateUI("DiscordLink", &root).AddComponent<engine::Button>();
            auto& toggle = GameObject::CreateUI("DontShowAgain", &root).AddComponent<engine::Toggle>();
            auto& panel = root.AddComponent<BetaNotice>();
            panel.closeButton = &close;
            panel.discordLink = &link;
            panel.dontShowAgain = &toggle;
            return root;
        });
    return tmpl;
}

} // namespace game
