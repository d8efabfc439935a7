/*
 * Ties the popup's widgets to the save record and the link opener. Listeners are added when the
 * panel is enabled and dropped when it is disabled, so showing one instance repeatedly does not
 * pile up handlers. The record is read back into the box at each enabling, so the box shows the
 * stored choice and not the one it was built with.
 */
#include "game/frame/services/BetaNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PopupWidgets.h"
#include "game/save/SaveGameController.h"

namespace game {

void BetaNotice::OpenDiscordLink() {
    // A missing link is logged only as a warning, while a missing opener or a failed open is an
    // error.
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

// The box and the record have opposite meanings: ticking it passes true here and stores false as
// the wish to show the notice.
void BetaNotice::DontShowAgain(bool state) { SaveGameController::SetShowBetaNotice(!state); }

void BetaNotice::OnEnable() {
    UIPanel::OnEnable();
    if (discordLink != nullptr) discordLink->onClick.Add(this, &BetaNotice::OpenDiscordLink);
    if (dontShowAgain != nullptr) {
        dontShowAgain->onValueChanged.Add(this, &BetaNotice::DontShowAgain);
        // The listener is already attached at this point, so an ordinary set could call
        // DontShowAgain and write to the record just because the popup opened.
        dontShowAgain->SetIsOnWithoutNotify(!SaveGameController::ShowBetaNotice());
    }
}

// Undoes OnEnable in reverse order: the base panel is enabled first and disabled last.
void BetaNotice::OnDisable() {
    if (discordLink != nullptr) discordLink->onClick.Clear();
    if (dontShowAgain != nullptr) dontShowAgain->onValueChanged.Clear();
    UIPanel::OnDisable();
}

namespace {
popup::TemplateSeam seam{&BetaNotice::DefaultTemplate};
} // namespace

const engine::PoolTemplate& BetaNotice::Template() { return seam.Get(); }

void BetaNotice::SetTemplate(const engine::PoolTemplate* tmpl) { seam.Set(tmpl); }

const engine::PoolTemplate& BetaNotice::DefaultTemplate() {
    using engine::GameObject;
    using popup::Bare;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("BetaNotice", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("BetaNotice", parent);
            engine::Button& close = Bare<engine::Button>(root, "CloseButton");
            engine::Button& link = Bare<engine::Button>(root, "DiscordLink");
            engine::Toggle& toggle = Bare<engine::Toggle>(root, "DontShowAgain");
            auto& panel = root.AddComponent<BetaNotice>();
            panel.closeButton = &close;
            panel.discordLink = &link;
            panel.dontShowAgain = &toggle;
            return root;
        });
    return tmpl;
}

} // namespace game
