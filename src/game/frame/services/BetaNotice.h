#pragma once

// BetaNotice: the beta notice popup, shown at main-scene start while the
// record asks for it. Its box stops it from the next start on; its link
// button opens the players' chat invite.

#include "engine/app/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/base/UIPanel.h"

#include <memory>
#include <string>

namespace game {

class BetaNotice : public UIPanel<BetaNotice> {
public:
    engine::Button* discordLink = nullptr;
    engine::Toggle* dontShowAgain = nullptr;

    // Set by the scene from the build's links; an empty link opens nothing.
    std::string discordInviteUrl;
    std::shared_ptr<engine::IUrlOpener> urlOpener;

    void OpenDiscordLink();
    void DontShowAgain(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
