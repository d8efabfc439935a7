/*
 * Shows the player's managers in two lists, equipped and not equipped, and opens the popups for
 * buying, merging and selling. Enabling the panel fetches the card lists, subscribes to the
 * manager events and starts one coroutine per list, which spawns a card widget per frame. Events
 * that arrive meanwhile add or remove single widgets, so walks and handlers share the widget
 * lists, and both look for an existing widget before they spawn one. Disabling stops the walks
 * before it lets go of the card lists they read.
 */
#include "managers/ui/ManagerDetailsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/ManagerTextController.h"
#include "managers/ui/GetNewManagerPrefab.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "managers/ui/ManagerScreenParts.h"
#include "managers/ui/ManagerSellPrefab.h"
#include "managers/ui/MergeManagerPrefab.h"
#include "managers/ui/UnlockSlotPrefab.h"
#include "screens/look/Look.h"

#include <algorithm>
#include <string>

namespace game {

using engine::GameObject;

namespace {

// The placeholder of a free equip slot: a card-sized well.
const engine::PoolTemplate& EmptySlotTemplate() {
    // Made once and shared, so that pointers to it such as emptySlotPrefab stay good.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("EmptySlotPrefab", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("EmptySlotPrefab", parent);
            look::Size(root, ManagerCardPrefab::kWidth, ManagerCardPrefab::kHeight);
            engine::AddImage(root, look::kInsetColor, "round").SetRaycastTarget(false);
            engine::AddLabel(engine::CreateStretched("Text", root), "Free slot", look::kBodySize, look::kFaintText,
                             engine::TextAnchor::MiddleCenter);
            return root;
        });
    return tmpl;
}

// Awaited after each card by both walks. It has no state of its own, so one object serves them
// together.
const engine::WaitForEndOfFrame frameEnd{};

void Despawn(GameObject*& object) {
    // The pointer is taken by reference and emptied, so a second call does nothing and the slot
    // widget cannot go back to the pool twice.
    if (object != nullptr) PoolExtensions::Despawn(*object);
    object = nullptr;
}

// Takes back the first widget of the list whose card has this id.
void DespawnById(std::vector<ManagerCardPrefab*>& widgets, int id) {
    // A widget without a card answers id 0, so this relies on real cards having other ids. The
    // caller is not told when nothing matches, which is normal when the filter has kept the card
    // from being shown.
    const auto found = std::find_if(widgets.begin(), widgets.end(), [id](const ManagerCardPrefab* widget) {
        return widget != nullptr && widget->GetManagerId() == id;
    });
    if (found == widgets.end()) return;
    ManagerCardPrefab* widget = *found;
    // Taken out of the list before it goes to the pool, so the list never names a widget that may
    // already serve elsewhere.
    widgets.erase(found);
    PoolExtensions::Despawn(*widget);
}

bool CanBuyMoreManagers() {
    // Answers false when the controller or its cards are absent, the same as for a full
    // collection; callers that care about the difference must test for it first.
    ManagerController* controller = ManagerController::Instance();
    return controller != nullptr && controller->managerCards && controller->CanBuyMoreManagers();
}

}  // namespace

// -- Lifecycle -------------------------------------------------------------------

void ManagerDetailsPanel::Start() { FillFilter(); }

void ManagerDetailsPanel::FillFilter() {
    // The options are the same for the panel's whole life, so a second call leaves them and the
    // current choice alone.
    if (filterDropdown == nullptr || filterFilled_) return;
    filterFilled_ = true;
    // Option index = ability kind; the multiplier kinds read 1, the flat ones 0.
    std::vector<std::string> options{"All"};
    // Starts at 1 because index 0 is taken by "All". PassesFilter casts the chosen index straight
    // back to an ability, so option 3 filters on ability 3, and an extra entry in the middle would
    // shift the ones behind it.
    for (int kind = 1; kind < kAbilityTypeCount; ++kind) {
        options.push_back(ManagerTextController::GetAbilityText(static_cast<AbilityType>(kind), 0.0f));
    }
    filterDropdown->SetOptions(std::move(options));
    // Set without notice, because a change event would run SetFilterOption and start both builds.
    filterDropdown->SetValueWithoutNotify(0);
}

void ManagerDetailsPanel::Listen(bool on) {
    // One list of pairs serves both directions, so what is added on enabling is exactly what is
    // removed on disabling. A new subscription belongs in here and needs no second place.
    const auto bind = [this, on](auto& event, auto method) {
        if (on) {
            event.Add(this, method);
        } else {
            event.Remove(this, method);
        }
    };
    bind(ManagerEvents::ManagerEquipped, &ManagerDetailsPanel::AddManagerToEquipped);
    bind(ManagerEvents::ManagerUnequipped, &ManagerDetailsPanel::AddManagerToUnequipped);
    bind(ManagerEvents::ManagerPurchased, &ManagerDetailsPanel::AddNewManager);
    bind(ManagerEvents::ManagerSlotPurchased, &ManagerDetailsPanel::ManagerSlotPurchased);
    // A merge and a general update rebuild only the unequipped list; the equipped widgets stay as
    // they are.
    bind(ManagerEvents::ManagerMerged, &ManagerDetailsPanel::SetupUnEquippedCards);
    bind(ManagerEvents::UpdateManagerShown, &ManagerDetailsPanel::SetupUnEquippedCards);
    // The buttons and the dropdown are optional, and one that is not wired is skipped in both
    // directions.
    if (buyMoreManagersButton != nullptr) bind(buyMoreManagersButton->onClick, &ManagerDetailsPanel::OpenGetNewManagerPrefab);
    if (combineManagersButton != nullptr) bind(combineManagersButton->onClick, &ManagerDetailsPanel::OpenMergeManagerPrefab);
    if (sellManagersButton != nullptr) bind(sellManagersButton->onClick, &ManagerDetailsPanel::OpenSellSellPrefab);
    if (filterDropdown != nullptr) bind(filterDropdown->onValueChanged, &ManagerDetailsPanel::SetFilterOption);
}

void ManagerDetailsPanel::OnEnable() {
    // Fetched first, because Setup at the end reads it. The set-up methods test it before use, so
    // without cards the panel opens with empty lists.
    managerCards = ControllerCards("ManagerDetailsPanel");
    Listen(true);
    // Each opening starts unfiltered. It has to happen before Setup, whose builds read the
    // dropdown, and without notice, because the listener is already attached and would start the
    // same builds a first time.
    if (filterDropdown != nullptr) filterDropdown->SetValueWithoutNotify(0);
    Setup();
}

void ManagerDetailsPanel::OnDisable() {
    // The walks go first: after each frame they read managerCards again, which is emptied further
    // down.
    StopCoroutine(equippedBuild_);
    StopCoroutine(unequippedBuild_);
    equippedBuild_ = {};
    unequippedBuild_ = {};
    // A stopped walk never reaches the line that lowers its flag, so that is done here.
    equippedRunning_ = unequippedRunning_ = false;
    Listen(false);
    // The card widgets themselves stay in their lists; the next build sends them back to the pool
    // before it spawns new ones.
    managerCards.reset();
    if (maxEquippedManagersText != nullptr) maxEquippedManagersText->SetText("");
    if (maxPurchasedManagersText != nullptr) maxPurchasedManagersText->SetText("");
}

// -- Set-up ----------------------------------------------------------------------

void ManagerDetailsPanel::Setup() {
    SetupEquippedCards();
    SetupUnEquippedCards();
    SetupManagerText();
}

void ManagerDetailsPanel::SetupManagerText() {
    if (maxEquippedManagersText != nullptr)
        maxEquippedManagersText->SetText(ManagerTextController::MaxEquippedManagersText());
    if (maxPurchasedManagersText != nullptr)
        maxPurchasedManagersText->SetText(ManagerTextController::MaxPurchasedManagers());
}

void ManagerDetailsPanel::SetupEquippedCards() {
    // Only one walk per list may run, since two would both fill the same widget list. A new
    // request replaces the old walk, which starts over with the current cards and filter.
    StopCoroutine(equippedBuild_);
    equippedBuild_ = {};
    if (!managerCards || equippedManagerSpot == nullptr) return;
    // The walk goes over the cards as they are now; the list itself may
    // change under it (see BuildEquipped).
    std::vector<ManagerPtr> cards(managerCards->AssignedCards.begin(), managerCards->AssignedCards.end());
    // Raised before the start, because a walk over no cards has no wait in it and could finish,
    // and lower the flag, within the call that starts it.
    equippedRunning_ = true;
    equippedBuild_ = StartCoroutine(BuildEquipped(std::move(cards)));
}

void ManagerDetailsPanel::SetupUnEquippedCards() {
    StopCoroutine(unequippedBuild_);
    unequippedBuild_ = {};
    if (managerCards && unassignedManagersSpot != nullptr) {
        // A copy for the same reason as above: a sale or an equip may change the real list between
        // two frames.
        std::vector<ManagerPtr> cards(managerCards->UnassignedCards.begin(), managerCards->UnassignedCards.end());
        unequippedRunning_ = true;
        unequippedBuild_ = StartCoroutine(BuildUnequipped(std::move(cards)));
    }
    // Also refreshed when there is nothing to build, because this method is the handler for merges
    // and updates, which can change the counts.
    SetupManagerText();
}

bool ManagerDetailsPanel::PassesFilter(const ManagerModel& card) const {
    // Without a dropdown the filter counts as "All".
    const int kind = filterDropdown != nullptr ? filterDropdown->value() : 0;
    if (kind == 0) return true;
    const auto ability = static_cast<AbilityType>(kind);
    // One matching slot out of three is enough, so a card with several abilities shows up under
    // each of them.
    return card.AbilityOne == ability || card.AbilityTwo == ability || card.AbilityThree == ability;
}

ManagerCardPrefab& ManagerDetailsPanel::SpawnCard(const ManagerPtr& card, GameObject& spot) {
    // A panel without a wired card template falls back to the standard one. Setup then attaches
    // the tap that equips or unequips.
    const engine::PoolTemplate& tmpl = managerCardPrefab != nullptr ? *managerCardPrefab : ManagerCardPrefab::Template();
    return PoolExtensions::SpawnHere<ManagerCardPrefab>(tmpl, spot.transform()).Setup(card);
}

// A card is spawned when it passes the filter, is still in its list (an
// equip or a sale may have moved it since the walk began) and has no widget
// there yet (the handlers add widgets of their own while a walk runs).
engine::Routine ManagerDetailsPanel::BuildEquipped(std::vector<ManagerPtr> cards) {
    // The placeholder goes before the cards come in and is spawned again after the last one, so it
    // ends up behind them. The old card widgets are all returned at once, while the new ones
    // arrive one per frame.
    RemoveSlotWidgets();
    PoolExtensions::DespawnList(assignedManagers);
    for (const ManagerPtr& card : cards) {
        if (card && managerCards->AssignedCards.Contains(card) && PassesFilter(*card) &&
            WidgetOf(assignedManagers, card.get()) == nullptr) {
            assignedManagers.push_back(&SpawnCard(card, *equippedManagerSpot));
        }
        // Waits after each card, also after one that was skipped, so a list of 12 takes 12 frames.
        // In these gaps the handlers can run, which is why the tests above are made afresh for
        // each card.
        co_await frameEnd;
    }
    // Left to the end because the number of equipped cards may have changed during the walk.
    SpawnEmptySlotIfFree();
    equippedRunning_ = false;
}

engine::Routine ManagerDetailsPanel::BuildUnequipped(std::vector<ManagerPtr> cards) {
    PoolExtensions::DespawnList(unassignedManagers);
    for (const ManagerPtr& card : cards) {
        // A card equipped since the walk began is no longer in UnassignedCards and is passed over;
        // the equip handler has already given it a widget in the other list.
        if (card && managerCards->UnassignedCards.Contains(card) && PassesFilter(*card) &&
            WidgetOf(unassignedManagers, card.get()) == nullptr) {
            unassignedManagers.push_back(&SpawnCard(card, *unassignedManagersSpot));
        }
        co_await frameEnd;
    }
    unequippedRunning_ = false;
}

void ManagerDetailsPanel::RemoveSlotWidgets() {
    Despawn(spawnedEmptySlot);
    Despawn(spawnedUnlockSlot);
}

void ManagerDetailsPanel::SpawnEmptySlotIfFree() {
    // Clears the old placeholder first, so calling this again never leaves two.
    Despawn(spawnedEmptySlot);
    if (!managerCards || equippedManagerSpot == nullptr) return;
    // Counts the cards and not the widgets: with 3 slots and 2 cards equipped, 2 >= 3 is false and
    // the placeholder appears, even when the filter hides both cards. However many slots are free,
    // one placeholder stands for them.
    if (managerCards->TotalAssignedCards() >= managerCards->CurrentCardSlots) return;
    const engine::PoolTemplate& tmpl = emptySlotPrefab != nullptr ? *emptySlotPrefab : EmptySlotTemplate();
    spawnedEmptySlot = &PoolExtensions::SpawnHere(tmpl, equippedManagerSpot->transform());
}

void ManagerDetailsPanel::SetFilterOption(int /*selection*/) {
    // The builds read the filter from the dropdown.
    SetupEquippedCards();
    // Each call stops its own running walk first, so quick changes of the filter do not pile up.
    SetupUnEquippedCards();
}

bool ManagerDetailsPanel::IsAllSelected() const { return filterDropdown == nullptr || filterDropdown->value() == 0; }

void ManagerDetailsPanel::SetupUnlockSlot() {}

// -- Popups ------------------------------------------------------------------------

void ManagerDetailsPanel::OpenGetNewManagerPrefab() {
    // Without a controller the helper below would answer false and bring up the notice about a
    // full collection, so that case ends here.
    if (ManagerController::Instance() == nullptr) return;
    if (CanBuyMoreManagers()) {
        if (getNewManagerPrefab != nullptr) PoolExtensions::SpawnHere(*getNewManagerPrefab, true);
    } else if (maxManagerNoticePrefab != nullptr) {
        PoolExtensions::SpawnHere(*maxManagerNoticePrefab, true);
    }
}

void ManagerDetailsPanel::OpenMergeManagerPrefab() {
    // The popup templates have no fallback, unlike the card and the empty slot: one that is not
    // wired simply does not open.
    if (mergeManagerPrefab != nullptr) PoolExtensions::SpawnHere(*mergeManagerPrefab, true);
}

void ManagerDetailsPanel::OpenSellSellPrefab() {
    if (sellMamagerPrefab != nullptr) PoolExtensions::SpawnHere(*sellMamagerPrefab, true);
}

// -- Handlers ----------------------------------------------------------------------

void ManagerDetailsPanel::AddManagerToEquipped(const ManagerPtr& manager) {
    if (!manager || equippedManagerSpot == nullptr) return;
    // Does nothing when the card had no widget there, for example because the filter hid it.
    DespawnById(unassignedManagers, manager->Id);
    // Taken away before the new card is spawned and put back after it, so the placeholder stays
    // last in the row.
    RemoveSlotWidgets();
    // Shown whatever the filter: the player just picked it.
    if (WidgetOf(assignedManagers, manager.get()) == nullptr)
        assignedManagers.push_back(&SpawnCard(manager, *equippedManagerSpot));
    // Appears again only if a slot is still free after this card.
    SpawnEmptySlotIfFree();
    SetupManagerText();
}

void ManagerDetailsPanel::AddManagerToUnequipped(const ManagerPtr& manager) {
    if (!manager || unassignedManagersSpot == nullptr) return;
    // Searched by id in the equipped widgets, then added below if no widget shows it yet. The
    // unequipped walk may still be running and makes the same test, so the card is not shown
    // twice.
    DespawnById(assignedManagers, manager->Id);
    if (WidgetOf(unassignedManagers, manager.get()) == nullptr)
        unassignedManagers.push_back(&SpawnCard(manager, *unassignedManagersSpot));
    SetupManagerText();
}

void ManagerDetailsPanel::AddNewManager(const ManagerPtr& manager) {
    if (!manager || unassignedManagersSpot == nullptr) return;
    // The filter is not asked, so a freshly bought card is seen even when its abilities do not
    // match the choice.
    if (WidgetOf(unassignedManagers, manager.get()) == nullptr)
        unassignedManagers.push_back(&SpawnCard(manager, *unassignedManagersSpot));
    SetupManagerText();
}

void ManagerDetailsPanel::ManagerSlotPurchased() {
    SetupManagerText();
    // The equipped row is rebuilt and not patched, because its placeholder depends on the number
    // of slots, which has just changed.
    SetupEquippedCards();
}

// -- Template ----------------------------------------------------------------------

namespace {

GameObject& BuildPanel(GameObject* parent) {
    GameObject& root = GameObject::CreateUI("ManagerDetailsPanel", parent);
    // Anchored to all four corners with no offsets, so the panel covers its parent at whatever
    // size that has.
    engine::RectTransform& rect = engine::RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    engine::AddImage(root, look::kBackground);  // catches every tap behind the panel
    GameObject& column = look::PanelRoot("Column", root);
    auto& panel = root.AddComponent<ManagerDetailsPanel>();

    GameObject& titleRow = look::Row("TitleRow", column, 10.0f);
    look::Size(titleRow, -1.0f, 44.0f, -1.0f, 0.0f);
    engine::Label& title =
        look::Text(titleRow, "Title", "Managers", look::kTitleSize, engine::TextAnchor::MiddleLeft, look::kAccent, 44.0f);
    title.SetBold(true);
    engine::Button& close = look::TextButton(titleRow, "CloseButton", "X", look::ButtonStyle::Danger, 44.0f, 44.0f, 22.0f);
    // The close tap is bound once with the layout and not through Listen, so disabling the panel
    // does not remove it and it still works after reuse. The captured panel sits on the root above
    // this button.
    close.image()->SetSprite("circle");
    // The host's way out: the panel goes back to the pool.
    close.onClick.Add([&panel] { PoolExtensions::Despawn(panel); });

    GameObject& limits = look::Row("Limits", column, 10.0f);
    look::Size(limits, -1.0f, 96.0f, -1.0f, 0.0f);
    GameObject& texts = look::Column("Texts", limits, 2.0f);
    look::Size(texts, 0.0f, -1.0f, 1.0f, -1.0f);
    panel.maxEquippedManagersText = &look::Value(texts, "MaxEquippedManagersText", "", look::kBodySize);
    panel.maxPurchasedManagersText = &look::Value(texts, "MaxPurchasedManagersText", "", look::kBodySize);
    // Where this game puts the slot-unlock widget: beside the limits it raises.
    UnlockSlotPrefab::Build(&limits);

    GameObject& buttons = look::Row("Buttons", column, look::kSpacing);
    look::Size(buttons, -1.0f, look::kButtonHeight, -1.0f, 0.0f);
    panel.buyMoreManagersButton =
        &look::TextButton(buttons, "BuyMoreManagersButton", "Get manager", look::ButtonStyle::Primary);
    panel.combineManagersButton = &look::TextButton(buttons, "CombineManagersButton", "Merge", look::ButtonStyle::Secondary);
    panel.sellManagersButton = &look::TextButton(buttons, "SellManagersButton", "Sell", look::ButtonStyle::Danger);

    GameObject& filter = GameObject::CreateUI("FilterDropdown", &column);
    look::Size(filter, -1.0f, look::kSmallButtonHeight, -1.0f, 0.0f);
    engine::AddImage(filter, look::kInsetColor, "round");
    engine::Label& caption = engine::AddLabel(engine::CreateStretched("Caption", filter, 14, 14), "", look::kBodySize,
                                              look::kText);
    // The dropdown starts without options; FillFilter supplies them later.
    panel.filterDropdown = &filter.AddComponent<engine::Dropdown>();
    panel.filterDropdown->SetCaptionText(&caption);
    panel.filterDropdown->SetItemHeight(34.0f);

    look::ScrollList lists = look::ScrollColumn("Lists", column);
    look::Text(*lists.content, "EquippedTitle", "Equipped", look::kHeadingSize, engine::TextAnchor::MiddleLeft,
               look::kAccent)
        .SetBold(true);
    // Both grids share one scrolling column, so a long equipped list pushes the other one down
    // instead of scrolling on its own. The grids are the parents under which the builds and
    // handlers spawn their cards.
    panel.equippedManagerSpot = &CardGrid("EquippedManagerSpot", *lists.content);
    look::Text(*lists.content, "UnassignedTitle", "Not equipped", look::kHeadingSize, engine::TextAnchor::MiddleLeft,
               look::kAccent)
        .SetBold(true);
    panel.unassignedManagersSpot = &CardGrid("UnassignedManagersSpot", *lists.content);

    // The fields hold plain pointers. They stay good because each Template() function here keeps
    // its template in a static that lives as long as the program.
    panel.managerCardPrefab = &ManagerCardPrefab::Template();
    panel.unlockedSlotPrefab = &UnlockSlotPrefab::Template();
    panel.emptySlotPrefab = &EmptySlotTemplate();
    panel.getNewManagerPrefab = &GetNewManagerPrefab::Template();
    panel.mergeManagerPrefab = &MergeManagerPrefab::Template();
    panel.sellMamagerPrefab = &ManagerSellPrefab::Template();
    panel.maxManagerNoticePrefab = &MaxManagerNoticePrefab::Template();
    return root;
}

}  // namespace

const engine::PoolTemplate& ManagerDetailsPanel::Template() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("ManagerDetailsPanel", BuildPanel);
    return tmpl;
}

}  // namespace game
