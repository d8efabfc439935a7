#pragma once

// BetaNotice: the beta notice popup, shown at main-scene start while the
// record asks for it. Its box stops it from the next start on; its link
// button opens the players' chat invite.
//
// The screens lay its card out and hand the template in with SetTemplate at
// start; without one the core builds a bare tree of the same widgets. The
// frame fills in the link and the opener on every instance it spawns.

#include "engine/app/UrlOpener.h"
#include "engine/pool/Pool.h"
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

    // The template the frame builds its notice from: the one set with
    // SetTemplate, else DefaultTemplate. nullptr goes back to the default;
    // the template must outlive its use.
    static const engine::PoolTemplate& Template();
    static void SetTemplate(const engine::PoolTemplate* tmpl);
    // The close and link buttons and the box, unplaced.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
