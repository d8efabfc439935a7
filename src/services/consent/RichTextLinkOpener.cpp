/*
 * Carries a click on a label's link to the program's URL opener. The label's linkClicked event and
 * OnPointerClick both lead to Open, which uses one opener shared by all instances; the event is
 * subscribed only while the component is enabled.
 */
#include "services/consent/RichTextLinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
std::shared_ptr<engine::IUrlOpener>& Opener() {
    static std::shared_ptr<engine::IUrlOpener> opener;
    return opener;
}
} // namespace

void RichTextLinkOpener::SetUrlOpener(std::shared_ptr<engine::IUrlOpener> opener) { Opener() = std::move(opener); }

void RichTextLinkOpener::Awake() {
    // A label assigned before Awake is kept; the lookup only fills an empty field.
    if (label == nullptr) label = gameObject().GetComponent<engine::Label>();
}

// The label finds the link under the pointer and raises it; both roads end
// in Open.
void RichTextLinkOpener::OnEnable() {
    if (label != nullptr) label->linkClicked.Add(this, &RichTextLinkOpener::Open);
}

void RichTextLinkOpener::OnDisable() {
    if (label != nullptr) label->linkClicked.Remove(this, &RichTextLinkOpener::Open);
}

void RichTextLinkOpener::OnPointerClick(const engine::PointerEventData& eventData) {
    if (label == nullptr) return;
    const std::string_view link = label->LinkAt(eventData.position);
    if (link.empty()) return;
    Open(std::string(link));
}

void RichTextLinkOpener::Open(const std::string& url) {
    // Holding a shared_ptr of its own keeps the opener alive through the call, even if
    // SetUrlOpener swaps it meanwhile.
    const std::shared_ptr<engine::IUrlOpener> opener = Opener();
    if (!opener) {
        engine::Log::Warning("RichTextLinkOpener: no link opener for " + url);
        return;
    }
    const engine::UrlOpenResult result = opener->OpenURL(url);
    if (!result) engine::Log::Warning("RichTextLinkOpener: " + result.error);
}

} // namespace game
