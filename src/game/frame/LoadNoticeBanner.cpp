/*
 * Carries the load notice from SaveGameController to a label and clears it at the source when the
 * player closes the strip. The text is read once, in Awake, so a notice that changes later does
 * not reach a banner that is already awake. The close button is hooked only between OnEnable and
 * OnDisable, and both widgets may be absent.
 */
#include "game/frame/LoadNoticeBanner.h"

#include "engine/core/GameObject.h"
#include "game/base/PopupWidgets.h"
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

// This is the one place here that clears the notice, so a banner hidden in another way leaves it
// set. The object is deactivated, not destroyed.
void LoadNoticeBanner::Close() {
    SaveGameController::ClearLoadNotice();
    gameObject().SetActive(false);
}

namespace {
popup::TemplateSeam seam{&LoadNoticeBanner::DefaultTemplate};
} // namespace

const engine::PoolTemplate& LoadNoticeBanner::Template() { return seam.Get(); }

void LoadNoticeBanner::SetTemplate(const engine::PoolTemplate* tmpl) { seam.Set(tmpl); }

const engine::PoolTemplate& LoadNoticeBanner::DefaultTemplate() {
    using engine::GameObject;
    using popup::Bare;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("LoadNoticeBanner", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("LoadNoticeBanner", parent);
            engine::Label& message = Bare<engine::Label>(root, "Message");
            // The notice is shown as it is, never read as markup.
            message.SetRichText(false);
            engine::Button& close = Bare<engine::Button>(root, "CloseButton");
            // Last: it reads the notice into its message when it wakes.
            auto& banner = root.AddComponent<LoadNoticeBanner>();
            banner.message = &message;
            banner.closeButton = &close;
            return root;
        });
    return tmpl;
}

} // namespace game
