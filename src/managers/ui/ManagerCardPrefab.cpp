/*
 * Draws one manager card and turns taps on it into manager events. Build makes the widgets and
 * Template pools them; one of the set-up methods then stores the card, chooses what a tap raises
 * and fills the face through SetManagerInfo, which goes on to the stars and the abilities. The
 * selection light is not switched by the tap itself but by a highlight event that comes back with
 * the same card. OnDisable strips the widget of its card, texts, taps and subscriptions, and the
 * next set-up relies on finding it that way.
 */
#include "managers/ui/ManagerCardPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/ManagerExtensions.h"
#include "managers/ManagerStarRating.h"
#include "managers/ManagerTextController.h"
#include "screens/look/Look.h"

#include <string>

namespace game {

using engine::GameObject;

namespace {

constexpr float kPortraitSize = 80.0f;
constexpr float kStarSize = 13.0f;
constexpr engine::Color kRareGlow{1.0f, 0.55f, 0.1f, 0.9f};
constexpr engine::Color kLegendaryGlow{1.0f, 0.86f, 0.2f, 1.0f};
// Mostly see-through, because this layer lies over the face and the card must stay readable under
// it.
constexpr engine::Color kHighlight{0.98f, 0.72f, 0.28f, 0.32f};

// Each portrait keeps its own colour: the same key is the same face.
engine::Color PortraitColor(const std::string& sprite) {
    // The colour is picked by position, so reordering this list or changing its length gives
    // existing portraits other colours.
    constexpr engine::Color kTiles[] = {look::kSecondary, look::kPrimary, look::kDanger, look::kTabShownColor,
                                        look::kAccent};
    unsigned sum = 0;
    // A running hash of the key, left to wrap around, which is well defined for unsigned. "A"
    // gives 65, and 65 % 5 = 0 picks the first colour; "AB" gives 65 * 31 + 66 = 2081, and 2081 %
    // 5 = 1 picks the second. Reading the bytes as unsigned char keeps the result the same where
    // plain char is signed.
    for (const unsigned char c : sprite) sum = sum * 31u + c;
    return kTiles[sum % (sizeof kTiles / sizeof kTiles[0])];
}

void SetLabel(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A layer over or under the card's face that the face's layout leaves alone.
GameObject& Layer(const char* name, GameObject& root, float outset, engine::Color color) {
    // Negative insets push the edges outward: an outset of 5 makes the layer 246 x 206 around a
    // card of 236 x 196. An outset of 0 covers the card exactly.
    GameObject& layer = engine::CreateStretched(name, root, -outset, -outset, -outset, -outset);
    // The layer must not take taps, or the selection panel lying over the face would keep them
    // from the button.
    engine::AddImage(layer, color, "round").SetRaycastTarget(false);
    return layer;
}

}  // namespace

ManagerCardPrefab& ManagerCardPrefab::Build(GameObject* parent) {
    GameObject& root = GameObject::CreateUI("ManagerCardPrefab", parent);
    look::Size(root, ManagerCardPrefab::kWidth, ManagerCardPrefab::kHeight);
    auto& card = root.AddComponent<ManagerCardPrefab>();

    // The glows lie under the face, a little larger, so they ring it.
    card.rareCardGlow = &Layer("RareCardGlow", root, 5.0f, kRareGlow);
    card.legendaryCardGlow = &Layer("LegendaryCardGlow", root, 5.0f, kLegendaryGlow);

    // Created after the glows and before the selection panel, since the order of creation decides
    // what lies on top. The button sits on the face, so the whole card takes the tap.
    GameObject& face = engine::CreateStretched("Face", root);
    engine::AddImage(face, look::kCardColor, "round");
    card.button = &face.AddComponent<engine::Button>();
    GameObject& column = look::Column("Column", face, 4.0f, {10, 10, 10, 10}, false);
    engine::RectTransform& columnRect = engine::RectOf(column);
    columnRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    columnRect.SetOffsetMin({0.0f, 0.0f});
    columnRect.SetOffsetMax({0.0f, 0.0f});

    GameObject& top = look::Row("Top", column, 10.0f);
    look::Size(top, -1.0f, 88.0f);
    GameObject& portrait = GameObject::CreateUI("Portrait", &top);
    look::Size(portrait, kPortraitSize, kPortraitSize);
    card.managePortrait = &engine::AddImage(portrait, look::kSecondary, "");
    card.managePortrait->SetRaycastTarget(false);
    card.portraitInitial = &engine::AddLabel(engine::CreateStretched("Initial", portrait), "", 42.0f, look::kText,
                                             engine::TextAnchor::MiddleCenter);
    card.portraitInitial->SetBold(true);

    GameObject& info = look::Column("Info", top, 2.0f);
    look::Size(info, 0.0f, -1.0f, 1.0f, -1.0f);
    card.managerName = &look::Value(info, "ManagerName", "", look::kBodySize);
    card.managerName->SetBold(true);
    card.rarity = &look::Value(info, "Rarity", "", look::kSmallSize);
    for (int row = 0; row < 2; ++row) {
        GameObject& stars = look::Row(row == 0 ? "StarsTop" : "StarsBottom", info, 3.0f);
        look::Size(stars, -1.0f, kStarSize);
        for (int i = 0; i < 5; ++i) {
            // Two rows of five fill one array of ten: row 1, i 2 gives index 7, the star named
            // "Star8". SetStarRating walks the array in this order, so the top row holds the lower
            // five.
            const std::size_t index = static_cast<std::size_t>(row * 5 + i);
            GameObject& star = GameObject::CreateUI("Star" + std::to_string(index + 1), &stars);
            look::Size(star, kStarSize, kStarSize);
            card.stars[index] = &engine::AddImage(star, ManagerController::yellowStarColor, "star");
            card.stars[index]->SetRaycastTarget(false);
        }
    }
    card.skillOne = &look::Value(column, "SkillOne", "", look::kSmallSize);
    card.skillTwo = &look::Value(column, "SkillTwo", "", look::kSmallSize);
    card.skillThree = &look::Value(column, "SkillThree", "", look::kSmallSize);

    card.selectedPanel = &Layer("SelectedPanel", root, 0.0f, kHighlight);
    // The three layers start hidden; a set-up or a highlight event shows them when they are
    // wanted.
    card.rareCardGlow->SetActive(false);
    card.legendaryCardGlow->SetActive(false);
    card.selectedPanel->SetActive(false);
    return card;
}

const engine::PoolTemplate& ManagerCardPrefab::Template() {
    // The pool works with game objects, while Build returns the component for callers that keep a
    // card of their own.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "ManagerCardPrefab", [](GameObject* parent) -> GameObject& { return Build(parent).gameObject(); });
    return tmpl;
}

// The highlight is toggled and not set, so it has to start from off, or the first selection would
// switch it off instead of on.
void ManagerCardPrefab::OnEnable() { SetShown(selectedPanel, false); }

void ManagerCardPrefab::OnDisable() {
    SetShown(rareCardGlow, false);
    SetShown(legendaryCardGlow, false);
    SetShown(selectedPanel, false);
    // SetupAbilities skips slots without an ability and leaves their lines alone. Emptying the
    // lines here is what keeps the last card's skills from showing on the next one.
    for (engine::Label* skill : {skillOne, skillTwo, skillThree}) SetLabel(skill, "");
    for (std::size_t i = 1; i < 5; ++i) {
        if (stars[i] != nullptr) stars[i]->gameObject().SetActive(false);
    }
    if (managePortrait != nullptr) managePortrait->SetSprite("");
    SetLabel(portraitInitial, "");
    // Drops whichever tap the set-up added. Without it a widget that goes from the sell popup to
    // the panel would still raise the sell event when tapped.
    if (button != nullptr) button->onClick.Clear();
    // From here on GetManagerId answers 0 and HighlightThisManager finds no match.
    managerModel.reset();
    SetLabel(managerName, "");
    // The widget does not note which popup it served, so it is taken off both highlight events.
    ManagerEvents::ManagerSelectedToMerge.Remove(this, &ManagerCardPrefab::HighlightThisManager);
    ManagerEvents::ManagerSelectedToSell.Remove(this, &ManagerCardPrefab::HighlightThisManager);
}

void ManagerCardPrefab::Remember(const ManagerPtr& model) { managerModel = model; }

ManagerCardPrefab& ManagerCardPrefab::Setup(const ManagerPtr& model) {
    // The tap raises ManagerSelected with whatever card managerModel holds at that moment. It
    // stays attached until OnDisable clears the button.
    if (button != nullptr) button->onClick.Add(this, &ManagerCardPrefab::ManagerSelected);
    Remember(model);
    SetManagerInfo();
    return *this;
}

void ManagerCardPrefab::SetupNoButton(const ManagerPtr& model) {
    Remember(model);
    SetManagerInfo();
    // Without a card the rarity counts as Common, which lights neither glow. Both glows are set
    // each time, so a Rare card followed by a Legendary one does not leave two of them lit.
    const ManagerRarity shown = model ? model->Rarity : ManagerRarity::Common;
    SetShown(rareCardGlow, shown == ManagerRarity::Rare);
    SetShown(legendaryCardGlow, shown == ManagerRarity::Legendary);
}

// The event named here is the one that lights the card; the method named beside it is what the tap
// runs.
void ManagerCardPrefab::SetupSell(const ManagerPtr& model) {
    SetupSelectable(ManagerEvents::ManagerSelectedToSell, &ManagerCardPrefab::ManagerSelectedToSell, model);
}

void ManagerCardPrefab::SetupMerge(const ManagerPtr& model) {
    SetupSelectable(ManagerEvents::ManagerSelectedToMerge, &ManagerCardPrefab::ManagerMergeSelected, model);
}

void ManagerCardPrefab::SetupSelectable(engine::Event<const ManagerPtr&>& highlight, void (ManagerCardPrefab::*tap)(),
                                        const ManagerPtr& model) {
    // One subscription however often the widget is set up.
    highlight.Remove(this, &ManagerCardPrefab::HighlightThisManager);
    // The tap only reports the card. The light changes when this event arrives, so whoever raises
    // it decides whether the selection counts.
    highlight.Add(this, &ManagerCardPrefab::HighlightThisManager);
    if (button != nullptr) button->onClick.Add(this, tap);
    Remember(model);
    SetManagerInfo();
}

void ManagerCardPrefab::SetupPreview(const ManagerPtr& model) {
    Remember(model);
    SetManagerInfo();
}

void ManagerCardPrefab::SetManagerInfo() {
    // Without a card the face is left as it is, not blanked; blanking is done in OnDisable.
    if (!managerModel) return;
    const ManagerModel& card = *managerModel;
    const std::string sprite = ManagerExtensions::ManagerImage(card);
    if (managePortrait != nullptr) {
        managePortrait->SetSprite(sprite);
        // Sprite and colour both come from the same key, so a card keeps its look from one widget
        // to the next.
        managePortrait->SetColor(PortraitColor(sprite));
        // No portrait for the key: no tile at all.
        managePortrait->gameObject().SetActive(!sprite.empty());
    }
    // A card without a name shows a question mark, so that its tile is not left bare.
    SetLabel(portraitInitial, card.ManagerName.empty() ? std::string("?") : card.ManagerName.substr(0, 1));
    SetLabel(managerName, card.ManagerName);
    SetLabel(rarity, ManagerTextController::GetManagerRarityNameText(card.Rarity));
    SetStarRating();
    SetupAbilities();
}

void ManagerCardPrefab::SetStarRating() {
    // No card is rated as level 0, so this can be called before a set-up.
    const ManagerStarRating rating = GetManagerStarRating(managerModel ? managerModel->StarLevel : 0);
    const engine::Color color = rating.color();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == nullptr) continue;
        stars[i]->SetColor(color);
        // Stars are switched off as well as on, so a low rating drawn after a high one leaves no
        // extra stars behind.
        stars[i]->gameObject().SetActive(rating.shown[i]);
    }
}

void ManagerCardPrefab::SetupAbilities() {
    // Needs the card for both the ability kinds and their multipliers, so without one the lines
    // stay untouched.
    if (!managerModel) return;
    const ManagerModel& card = *managerModel;
    // A slot without an ability leaves its line as it is.
    if (card.AbilityOne != AbilityType::NONE) {
        SetLabel(skillOne, ManagerTextController::GetAbilityText(card.AbilityOne,
                                                                 ManagerExtensions::AbilityOneMultiplier(card)));
    }
    if (card.AbilityTwo != AbilityType::NONE) {
        SetLabel(skillTwo, ManagerTextController::GetAbilityText(card.AbilityTwo,
                                                                 ManagerExtensions::AbilityTwoMultiplier(card)));
    }
    if (card.AbilityThree != AbilityType::NONE) {
        SetLabel(skillThree, ManagerTextController::GetAbilityText(card.AbilityThree,
                                                                   ManagerExtensions::AbilityThreeMultiplier(card)));
    }
}

void ManagerCardPrefab::HighlightThisManager(const ManagerPtr& model) {
    // The event reaches each subscribed widget, and the pointer comparison picks the one that
    // shows this very card. The null test has to come first: an empty model would otherwise match
    // a widget that has no card either.
    if (!model || model != managerModel || selectedPanel == nullptr) return;
    // A second event for the same card takes the highlight off again, which is how unselecting
    // works.
    selectedPanel->SetActive(!selectedPanel->activeSelf());
}

bool ManagerCardPrefab::IsHighlighted() const { return selectedPanel != nullptr && selectedPanel->activeSelf(); }

// The three tap handlers differ only in the event they raise; the card itself changes nothing when
// tapped.
void ManagerCardPrefab::ManagerSelected() { ManagerEvents::FireManagerSelected(managerModel); }
void ManagerCardPrefab::ManagerSelectedToSell() { ManagerEvents::FireManagerSelectedToSell(managerModel); }
void ManagerCardPrefab::ManagerMergeSelected() { ManagerEvents::FireManagerMergeSelected(managerModel); }

int ManagerCardPrefab::GetManagerId() const { return managerModel ? managerModel->Id : 0; }

}  // namespace game
