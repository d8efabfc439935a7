/*
 * Turns the four economy files of a ContentSet into one EconomyData: autobuyers first, then items,
 * prestige upgrades and the scene's references. Definitions are owned by shared pointers in the
 * data, while two working tables, Chain and Items, map Guids to list positions so that later steps
 * can turn a Guid link into a plain pointer. That fixes the order: items point at autobuyers, and
 * the scene points at both. Each reader first limits the keys an object may have, then fills a
 * fresh definition, and a broken rule ends the read through Fail on the node at fault. Chain links
 * wait until both autobuyer lists are read, because a parent stands later in the file than its
 * child.
 */
#include "game/content/EconomyContent.h"

#include "game/autobuyers/AutoBuyerLists.h"
#include "game/content/ContentError.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemKinds.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

namespace {

using Range = ContentNode::Range;
using numbers::BigDouble;
using numbers::SerializedBigDouble;

// ---------------------------------------------------------------------------
// Field helpers

void SetBig(SerializedBigDouble& field, const ContentNode& node, Range range) {
    // The number is parsed and range-checked before the text is stored, and both come from the
    // same node, so the two halves of the field agree.
    field.ActualValue = node.BigNumber(range);
    field._textValue = node.String();
}

// A missing key leaves the field as the definition's constructor set it; a key that is present
// must pass the range check.
void OptionalBig(const ContentNode& entry, std::string_view key, SerializedBigDouble& field, Range range) {
    if (const auto node = entry.Find(key)) SetBig(field, *node, range);
}

// Ratios of the geometric price series: at 1 the affordable count divides by
// log(1) = 0, and below 1 every further upgrade gets cheaper.
void OptionalRatio(const ContentNode& entry, std::string_view key, SerializedBigDouble& field) {
    // The ratio has two gates: the range check refuses zero and below, and the comparison then
    // refuses the rest up to and including 1. So "0.9" and "1" pass the first gate and fail the
    // second, while "1.15" is kept.
    const auto node = entry.Find(key);
    if (!node) return;
    SetBig(field, *node, Range::Positive);
    if (!(field.ActualValue > BigDouble::dOne)) node->Fail("'" + node->String() + "' must be greater than 1 (a price ratio)");
}

// ---------------------------------------------------------------------------
// Autobuyers

struct AutobuyerEntry {
    // The node is kept after reading so that link faults found later can still name the entry and
    // field they come from.
    ContentNode node;
    // Not owned here: the shared pointer in the data's list keeps the definition alive, and moving
    // that pointer into the list does not change the address.
    BaseAutoBuyerSO* definition;
    bool tickGenerating;
    // Both links stay unresolved while reading, because the Guid may belong to an entry further
    // down the file. The child is empty for a tick-generating entry, whose allowed keys do not
    // include it.
    std::optional<ContentNode> child;
    std::optional<ContentNode> parent;
};

// Lookup table over both autobuyer lists, used while reading and then dropped. It is filled by
// ReadAutobuyer, and both LinkChain and the item and scene readers resolve their links through it.
struct Chain {
    std::vector<AutobuyerEntry> entries; // tick-generating first, then the rest, in list order
    // Holds positions in entries rather than pointers, since the vector may move its elements as
    // it grows.
    std::unordered_map<Guid, std::size_t> byId;

    // The returned pointer is good until the next entry is added, so callers should not hold it
    // across a ReadAutobuyer call.
    const AutobuyerEntry* Find(const Guid& id) const {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : &entries[it->second];
    }
    // Turns a link in the data into its entry. An unknown Guid is reported on the referring node,
    // which is where the designer has to correct it.
    const AutobuyerEntry& Resolve(const ContentNode& reference) const {
        const Guid id = reference.GuidValue();
        const AutobuyerEntry* found = Find(id);
        if (found == nullptr)
            reference.Fail(id.ToString() + " names no autobuyer of " + std::string(EconomyContent::kAutoBuyersFile));
        return *found;
    }
    // For definitions that ReadAutobuyer has already entered; the lookup result is dereferenced
    // without a test, so a definition from elsewhere must not be passed.
    const AutobuyerEntry& Of(const BaseAutoBuyerSO* definition) const { return *Find(definition->GuidId()); }
};

// Fills one definition and appends it to the chain. The caller keeps ownership and must put the
// definition into the data's list, because the chain stores just its address.
void ReadAutobuyer(const ContentNode& element, BaseAutoBuyerSO& definition, bool tickGenerating, Chain& chain) {
    // Until its name is known an entry goes by its place in the list.
    const ContentNode entry = element.Named(element.Named(element.path())["autoName"].String());
    // The two kinds differ in two keys: childCost and child belong to autobuyers that generate
    // other autobuyers, so a tick-generating entry that has either one is refused.
    if (tickGenerating) {
        entry.AllowOnly({"autoName", "Id", "tickCost", "gearCost", "parent", "generatedPerLevel", "powerLevelCost",
                         "powerGearCost", "multiLevelCost", "multiGearCost", "gearUpgradeLevelCost",
                         "gearUpgradeTimeCost", "gearUpgradePriceIncreaseRatio", "prestigeCost",
                         "prestigeCostPerLevel", "prestigeEffectPerLevel"});
    } else {
        entry.AllowOnly({"autoName", "Id", "tickCost", "gearCost", "childCost", "child", "parent",
                         "generatedPerLevel", "powerLevelCost", "powerGearCost", "multiLevelCost", "multiGearCost",
                         "gearUpgradeLevelCost", "gearUpgradeTimeCost", "gearUpgradePriceIncreaseRatio",
                         "prestigeCost", "prestigeCostPerLevel", "prestigeEffectPerLevel"});
    }
    definition.autoName = entry["autoName"].String();
    definition.Id.guid = entry["Id"].Id();
    SetBig(definition.tickCost, entry["tickCost"], Range::NonNegative);
    SetBig(definition.gearCost, entry["gearCost"], Range::NonNegative);
    // Read under the same condition as the allowed keys above; a tick-generating definition keeps
    // its default childCost.
    if (!tickGenerating) SetBig(definition.childCost, entry["childCost"], Range::NonNegative);
    SetBig(definition.generatedPerLevel, entry["generatedPerLevel"], Range::NonNegative);

    OptionalRatio(entry, "powerLevelCost", definition.powerLevelCost);
    OptionalRatio(entry, "powerGearCost", definition.powerGearCost);
    OptionalRatio(entry, "multiLevelCost", definition.multiLevelCost);
    OptionalRatio(entry, "multiGearCost", definition.multiGearCost);
    // Start prices of a series: a 0 would make the affordable count infinite.
    OptionalBig(entry, "gearUpgradeLevelCost", definition.gearUpgradeLevelCost, Range::Positive);
    OptionalBig(entry, "gearUpgradeTimeCost", definition.gearUpgradeTimeCost, Range::Positive);
    OptionalRatio(entry, "gearUpgradePriceIncreaseRatio", definition.gearUpgradePriceIncreaseRatio);
    OptionalBig(entry, "prestigeCost", definition.prestigeCost, Range::NonNegative);
    OptionalBig(entry, "prestigeCostPerLevel", definition.prestigeCostPerLevel, Range::NonNegative);
    OptionalBig(entry, "prestigeEffectPerLevel", definition.prestigeEffectPerLevel, Range::NonNegative);

    // The index is taken before the push, so it equals the position the entry is about to get:
    // with two entries present, size() is 2 and the new one lands at entries[2]. Swapping these
    // two statements would make each index one too high.
    chain.byId.emplace(definition.GuidId(), chain.entries.size());
    chain.entries.push_back(AutobuyerEntry{entry, &definition, tickGenerating, entry.Find("child"), entry.Find("parent")});
}

// One chain, bottom first: the first autobuyer-generating entry stands on a
// tick-generating one, each further entry on the one listed before it, and
// every child and parent link is mirrored by the other side.
void LinkChain(const Chain& chain, const AutobuyerGeneratingAutobuyerListSO& generators) {
    const auto& list = generators.AutoBuyerGeneratingAutoBuyers;
    // Sets the child pointers and checks the order. With tick-generating A and the list B, C: at i
    // = 0, B must name a tick-generating entry such as A; at i = 1, C must name B. If C named A
    // instead, the second check would refuse it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AutobuyerEntry& self = chain.Of(list[i].get());
        // The dereference relies on ReadAutobuyers having refused generating entries without a
        // child before calling this function.
        const ContentNode& childNode = *self.child; // required for this kind
        const AutobuyerEntry& child = chain.Resolve(childNode);
        if (i == 0 && !child.tickGenerating)
            childNode.Fail("the first autobuyer-generating autobuyer must stand on a tick-generating one, not on '" +
                           child.definition->autoName + "'");
        if (i > 0 && child.definition != list[i - 1].get())
            childNode.Fail("must name the autobuyer listed before this one ('" + list[i - 1]->autoName +
                           "'), not '" + child.definition->autoName + "'");
        self.definition->child = child.definition;
    }
    // Needs the child pointers of the whole chain, so it cannot be merged into the loop above. In
    // the chain A, B, C, A may name B as parent because B's child is A; if C named B, it would
    // fail, since B's child is A and not C.
    for (const AutobuyerEntry& self : chain.entries) {
        // An entry without a parent passes here. That is right for the top of the chain and for a
        // tick-generating autobuyer nobody stands on; a parent link missing in the middle is
        // caught by the next loop.
        if (!self.parent) continue;
        const AutobuyerEntry& parent = chain.Resolve(*self.parent);
        if (parent.definition->child != self.definition)
            self.parent->Fail("'" + parent.definition->autoName + "' does not name this autobuyer as its child");
        self.definition->parent = parent.definition;
    }
    // Checks the opposite direction once all parent pointers are set: if B names A as its child
    // but A has no parent field, A's parent is still null and B's child field is reported. A
    // non-null child here means self.child holds a node, since the first loop set the pointer from
    // it.
    for (const AutobuyerEntry& self : chain.entries) {
        BaseAutoBuyerSO* child = self.definition->child;
        if (child != nullptr && child->parent != self.definition)
            self.child->Fail("'" + child->autoName + "' does not name this autobuyer as its parent");
    }
}

// Reads the tick-generating list before the generating one, which gives Chain its entry order, and
// links the two at the end.
void ReadAutobuyers(ContentSet& content, EconomyData& data, Chain& chain) {
    const ContentNode root = content.Root(EconomyContent::kAutoBuyersFile);
    root.AllowOnly({"TickGeneratingAutobuyerList", "AutobuyerGeneratingAutobuyerList"});

    data.tickGeneratingAutoBuyers = std::make_shared<TickGeneratingAutobuyerListSO>();
    const ContentNode tickList = root["TickGeneratingAutobuyerList"].Named("TickGeneratingAutobuyerList");
    tickList.AllowOnly({"autobuyers"});
    const ContentNode tickEntries = tickList["autobuyers"];
    const std::vector<ContentNode> ticks = tickEntries.Elements();
    // An empty list is refused here; an empty generating list is accepted, and LinkChain then has
    // no child links to set.
    if (ticks.empty()) tickEntries.Fail("needs at least one tick-generating autobuyer: it is the game's first producer");
    for (const ContentNode& element : ticks) {
        auto definition = std::make_shared<TickGeneratingAutoBuyerSO>();
        // The chain takes the address of the object behind the shared pointer, so moving the
        // pointer into the list on the next line leaves the chain's entry valid.
        ReadAutobuyer(element, *definition, true, chain);
        data.tickGeneratingAutoBuyers->TickGeneratingAutoBuyers.push_back(std::move(definition));
    }

    data.autoBuyerGeneratingAutoBuyers = std::make_shared<AutobuyerGeneratingAutobuyerListSO>();
    AutobuyerGeneratingAutobuyerListSO& generators = *data.autoBuyerGeneratingAutoBuyers;
    const ContentNode generatorList =
        root["AutobuyerGeneratingAutobuyerList"].Named("AutobuyerGeneratingAutobuyerList");
    generatorList.AllowOnly({"baseTickCost", "tickCostPerItem", "otherBaseCost", "otherCostPerItem",
                             "prestigeCostIncreasePer", "gearCostIncreasePer", "autobuyers"});
    // The object's current value is passed as the fallback, so a key left out of the file keeps
    // the default of the list class. The other five numbers below work the same way.
    generators.baseTickCost = generatorList.NumberOr("baseTickCost", generators.baseTickCost, Range::NonNegative);
    generators.tickCostPerItem = generatorList.NumberOr("tickCostPerItem", generators.tickCostPerItem, Range::NonNegative);
    generators.otherBaseCost = generatorList.NumberOr("otherBaseCost", generators.otherBaseCost, Range::NonNegative);
    generators.otherCostPerItem =
        generatorList.NumberOr("otherCostPerItem", generators.otherCostPerItem, Range::NonNegative);
    generators.prestigeCostIncreasePer =
        generatorList.NumberOr("prestigeCostIncreasePer", generators.prestigeCostIncreasePer, Range::NonNegative);
    generators.gearCostIncreasePer =
        generatorList.NumberOr("gearCostIncreasePer", generators.gearCostIncreasePer, Range::NonNegative);
    for (const ContentNode& element : generatorList["autobuyers"].Elements()) {
        auto definition = std::make_shared<AutoBuyerGeneratingAutoBuyerSO>();
        ReadAutobuyer(element, *definition, false, chain);
        // ReadAutobuyer serves both kinds and treats child as optional, so the requirement is
        // enforced here, on the entry it has just appended. LinkChain dereferences the child
        // without testing it.
        if (!chain.entries.back().child) chain.entries.back().node.Fail("the field 'child' is missing");
        generators.AutoBuyerGeneratingAutoBuyers.push_back(std::move(definition));
    }
    // Runs after both loops because links go both ways: a tick-generating entry can name a parent
    // that is read later.
    LinkChain(chain, generators);
}

// ---------------------------------------------------------------------------
// Items

enum class Family { Cyclic, Passive, AutobuyerCyclic, AutobuyerPassive };

// One row per item class the items file may name. It ties the name in the file to the allowed
// fields, the runtime type and a way to create the object, so reading and naming share one table.
struct ItemKind {
    const char* name;
    Family family;
    // Lets EconomyContent::KindName go back from an object to its name.
    std::type_index type;
    std::function<std::shared_ptr<BaseItemSO>()> make;
};

// Builds a row from the class itself, so the type and the factory cannot disagree. The name is
// still typed by hand and must be unique in the table.
template <class T>
ItemKind Kind(const char* name, Family family) {
    return ItemKind{name, family, typeid(T), [] { return std::make_shared<T>(); }};
}

const std::vector<ItemKind>& ItemKinds() {
    // Built once, on the first call, and not changed afterwards, so the row pointers kept in
    // ItemEntry stay valid. A new item class needs a row here with the family that matches its
    // base class, because ReadItems picks fields and casts by family.
    static const std::vector<ItemKind> kinds = {
        Kind<GearFlatIncreaseItemSO>("GearFlatIncreaseItemSO", Family::Cyclic),
        Kind<GearPercentIncreaseItemSO>("GearPercentIncreaseItemSO", Family::Cyclic),
        Kind<EnhancementOrbPerSecondSO>("EnhancementOrbPerSecondSO", Family::Cyclic),
        Kind<PrestigeItemPerSecondSO>("PrestigeItemPerSecondSO", Family::Cyclic),
        Kind<PrestigePointsFlatIncreaseItemSO>("PrestigePointsFlatIncreaseItemSO", Family::Cyclic),
        Kind<GearPercentBonusItemSO>("GearPercentBonusItemSO", Family::Passive),
        Kind<PrestigePointsPercentBonusItemSO>("PrestigePointsPercentBonusItemSO", Family::Passive),
        Kind<PrestigePointsGearBonusPercentItemSO>("PrestigePointsGearBonusPercentItemSO", Family::Passive),
        Kind<AutoBuyerFreeLevelItemSO>("AutoBuyerFreeLevelItemSO", Family::AutobuyerCyclic),
        Kind<AutoBuyerIncreaseItemSO>("AutoBuyerIncreaseItemSO", Family::AutobuyerCyclic),
        Kind<AutobuyerMultiItemSO>("AutobuyerMultiItemSO", Family::AutobuyerPassive),
        Kind<AutobuyerPowerItemSO>("AutobuyerPowerItemSO", Family::AutobuyerPassive),
    };
    return kinds;
}

// What is remembered of an item after reading: its node for messages, a pointer to the object
// owned by the data's item list, and its row in the kind table.
struct ItemEntry {
    ContentNode node;
    BaseItemSO* item;
    const ItemKind* kind;
};

struct Items {
    std::vector<ItemEntry> entries;
    // Position in entries by item Guid, used to resolve the scene's references.
    std::unordered_map<Guid, std::size_t> byId;
};

std::string KindNames() {
    std::string names;
    // The separator is put before each name except the first, when the text is still empty.
    for (const ItemKind& kind : ItemKinds()) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

// Creates the items in file order and ties autobuyer items to their autobuyers, so the chain must
// be complete before this runs.
void ReadItems(ContentSet& content, EconomyData& data, const Chain& chain, Items& items) {
    const ContentNode root = content.Root(EconomyContent::kItemsFile);
    root.AllowOnly({"items"});
    data.itemList = std::make_shared<BaseItemListSO>();

    // Per autobuyer, the entry of its power item and of its multi item.
    std::map<const BaseAutoBuyerSO*, std::size_t> powerItems;
    // The values are positions in items.entries, so that a clash or a gap can be reported on the
    // item that caused it.
    std::map<const BaseAutoBuyerSO*, std::size_t> multiItems;

    for (const ContentNode& element : root["items"].Elements()) {
        // The final name needs the kind and the itemId, so until both are read the element goes by
        // its path and faults in those two fields can still be located.
        const ContentNode place = element.Named(element.path());
        const ContentNode kindNode = place["kind"];
        const std::string kindName = kindNode.String();
        const ItemKind* kind = nullptr;
        for (const ItemKind& candidate : ItemKinds())
            if (kindName == candidate.name) kind = &candidate;
        if (kind == nullptr) kindNode.Fail("unknown item kind '" + kindName + "'; the kinds are " + KindNames());

        // From here on messages name the item by its kind followed by the itemId text.
        const ContentNode entry = element.Named(kindName + " " + place["itemId"].String());
        // The four families come down to two independent questions: AutobuyerCyclic is both cyclic
        // and on an autobuyer, Passive is neither. A cyclic family also promises that the class
        // derives from RunTimeItemSO, because timeToRun is set below through an unchecked
        // downcast.
        const bool cyclic = kind->family == Family::Cyclic || kind->family == Family::AutobuyerCyclic;
        const bool onAutobuyer = kind->family == Family::AutobuyerCyclic || kind->family == Family::AutobuyerPassive;
        if (cyclic && onAutobuyer)
            entry.AllowOnly({"kind", "itemId", "effectAmountPer", "dropChance", "timeToRun", "autobuyerAffected"});
        else if (cyclic)
            entry.AllowOnly({"kind", "itemId", "effectAmountPer", "dropChance", "timeToRun"});
        else if (onAutobuyer)
            entry.AllowOnly({"kind", "itemId", "effectAmountPer", "dropChance", "autobuyerAffected"});
        else
            entry.AllowOnly({"kind", "itemId", "effectAmountPer", "dropChance"});

        std::shared_ptr<BaseItemSO> item = kind->make();
        item->itemId.guid = entry["itemId"].Id();
        SetBig(item->effectAmountPer, entry["effectAmountPer"], Range::NonNegative);
        // An absent dropChance keeps the class default. When present, both ends are allowed: 0 and
        // 100 pass, 101 is refused.
        if (const auto chance = entry.Find("dropChance")) {
            item->dropChance = chance->Int(Range::NonNegative);
            if (item->dropChance > 100) chance->Fail("must be a roll from 0 to 100, not " + std::to_string(item->dropChance));
        }
        // A period of 0 would fire every frame and make the offline cycle count infinite.
        if (cyclic) static_cast<RunTimeItemSO&>(*item).timeToRun = entry["timeToRun"].Float(Range::Positive);
        if (onAutobuyer) {
            const ContentNode affectedNode = entry["autobuyerAffected"];
            BaseAutoBuyerSO* affected = chain.Resolve(affectedNode).definition;
            // The field autobuyerAffected is declared separately in the passive and the run-time
            // base class, so both casts are tried and the one that fits stores the pointer.
            if (auto* passive = dynamic_cast<AutobuyerPassiveItemSO*>(item.get())) passive->autobuyerAffected = affected;
            if (auto* runTime = dynamic_cast<AutobuyerRunTimeItemSO*>(item.get())) runTime->autobuyerAffected = affected;
            const bool power = dynamic_cast<AutobuyerPowerItemSO*>(item.get()) != nullptr;
            const bool multi = dynamic_cast<AutobuyerMultiItemSO*>(item.get()) != nullptr;
            // Just the power and multi kinds are counted per autobuyer; several free-level or
            // increase items may share one.
            if (power || multi) {
                auto& pairs = power ? powerItems : multiItems;
                // A second item of the same kind for one autobuyer is refused, and the message
                // names the one read earlier through its stored position.
                if (const auto twin = pairs.find(affected); twin != pairs.end())
                    affectedNode.Fail("'" + affected->autoName + "' already has a " + (power ? "power" : "multi") +
                                      " item ('" + items.entries[twin->second].node.entry() +
                                      "'); an autobuyer takes one of each");
                // The item is not in entries yet; size() is the position it gets a few lines
                // further down, and nothing may be appended in between.
                pairs[affected] = items.entries.size();
            }
        }
        items.byId.emplace(item->ItemId(), items.entries.size());
        // The raw pointer must be taken before the next line moves the shared pointer into the
        // list and leaves item empty.
        items.entries.push_back(ItemEntry{entry, item.get(), kind});
        data.itemList->Items.push_back(std::move(item));
    }

    // An autobuyer re-reads both of its item effects together; one without
    // the other is a gap in the data.
    const auto unpaired = [&items](const auto& have, const auto& other, const char* has, const char* lacks) {
        // Runs after the loop, since the two items of a pair may stand in either order. If an
        // autobuyer has a power item at position 3 and no multi item, entry 3 is reported at its
        // autobuyerAffected field.
        for (const auto& [autobuyer, index] : have) {
            if (other.count(autobuyer) != 0) continue;
            items.entries[index].node["autobuyerAffected"].Fail("'" + autobuyer->autoName + "' has this " + has +
                                                                " item but no " + lacks +
                                                                " item; give it both or neither");
        }
    };
    // Called once in each direction: the first call finds a power item without a multi item, the
    // second the reverse. An autobuyer with neither is in neither map and passes.
    unpaired(powerItems, multiItems, "power", "multi");
    unpaired(multiItems, powerItems, "multi", "power");
}

// A scene reference to an item of one kind.
template <class T>
T* ItemReference(const ContentNode& reference, const Items& items, const char* kindName) {
    // There are two ways to fail: the Guid belongs to no item, or to an item of the wrong class.
    // An autobuyer's Guid counts as the first, since this table holds items alone.
    const Guid id = reference.GuidValue();
    const auto it = items.byId.find(id);
    if (it == items.byId.end())
        reference.Fail(id.ToString() + " names no item of " + std::string(EconomyContent::kItemsFile));
    const ItemEntry& entry = items.entries[it->second];
    // The class is tested on the object itself, so a class derived from T would also be accepted;
    // kindName serves the message and has no part in the test.
    auto* item = dynamic_cast<T*>(entry.item);
    if (item == nullptr)
        reference.Fail("must name a " + std::string(kindName) + ", not '" + entry.node.entry() + "'");
    // A borrowed pointer; the object belongs to the data's item list.
    return item;
}

// ---------------------------------------------------------------------------
// Prestige upgrades and the scene

void ReadPrestigeUpgrades(ContentSet& content, EconomyData& data) {
    // Independent of the other economy files: it uses neither the chain nor the items.
    const ContentNode root = content.Root(EconomyContent::kPrestigeUpgradesFile);
    root.AllowOnly({"PrestigeGearUpgradeSO", "PrestigeGearCostUpgradeSO"});

    data.prestigeGearUpgradeSO = std::make_shared<PrestigeGearUpgradeSO>();
    const ContentNode gear = root["PrestigeGearUpgradeSO"].Named("PrestigeGearUpgradeSO");
    gear.AllowOnly({"prestigeGearCost", "prestigeGearCostPerLevel", "prestigeGearEffectPerLevel"});
    PrestigeGearUpgradeSO& gearUpgrade = *data.prestigeGearUpgradeSO;
    // Each number of both upgrades may be left out and then keeps the default of its class. Unlike
    // the price ratios of the autobuyers, 0 is accepted here.
    OptionalBig(gear, "prestigeGearCost", gearUpgrade.prestigeGearCost, Range::NonNegative);
    OptionalBig(gear, "prestigeGearCostPerLevel", gearUpgrade.prestigeGearCostPerLevel, Range::NonNegative);
    OptionalBig(gear, "prestigeGearEffectPerLevel", gearUpgrade.prestigeGearEffectPerLevel, Range::NonNegative);

    data.prestigeGearCostUpgradeSO = std::make_shared<PrestigeGearCostUpgradeSO>();
    const ContentNode cost = root["PrestigeGearCostUpgradeSO"].Named("PrestigeGearCostUpgradeSO");
    cost.AllowOnly({"prestigeGearUpgradeCostCost", "prestigeGearUpgradeCostCostPerLevel",
                    "prestigeGearUpgradeCostEffectPerLevel"});
    PrestigeGearCostUpgradeSO& costUpgrade = *data.prestigeGearCostUpgradeSO;
    OptionalBig(cost, "prestigeGearUpgradeCostCost", costUpgrade.prestigeGearUpgradeCostCost, Range::NonNegative);
    OptionalBig(cost, "prestigeGearUpgradeCostCostPerLevel", costUpgrade.prestigeGearUpgradeCostCostPerLevel,
                Range::NonNegative);
    OptionalBig(cost, "prestigeGearUpgradeCostEffectPerLevel", costUpgrade.prestigeGearUpgradeCostEffectPerLevel,
                Range::NonNegative);
}

// Resolves references into the finished tables, so it must come after the autobuyers and the
// items. The pointers it stores refer to objects owned by the same EconomyData.
void ReadScene(ContentSet& content, EconomyData& data, const Chain& chain, const Items& items) {
    const ContentNode root = content.Root(EconomyContent::kSceneFile);
    root.AllowOnly({"ItemController", "GearsController", "PrestigeController"});

    const ContentNode itemController = root["ItemController"].Named("ItemController");
    itemController.AllowOnly({"firstItemPromisedDrop", "requiredToUnlock"});
    data.firstItemPromisedDrop =
        ItemReference<GearFlatIncreaseItemSO>(itemController["firstItemPromisedDrop"], items, "GearFlatIncreaseItemSO");
    // Either kind of autobuyer may be named here, because the chain holds both lists.
    data.requiredToUnlock = chain.Resolve(itemController["requiredToUnlock"]).definition;

    // Without these items the rates they multiply stay as they are.
    if (const auto gears = root.Find("GearsController")) {
        const ContentNode entry = gears->Named("GearsController");
        entry.AllowOnly({"gearPercentBonusItemSO"});
        if (const auto node = entry.Find("gearPercentBonusItemSO"))
            data.gearPercentBonusItemSO = ItemReference<GearPercentBonusItemSO>(*node, items, "GearPercentBonusItemSO");
    }
    // Each level is optional by itself: the section may be missing, or be there with one of its
    // two fields. A field that is there must still name an item of the right kind.
    if (const auto prestige = root.Find("PrestigeController")) {
        const ContentNode entry = prestige->Named("PrestigeController");
        entry.AllowOnly({"prestigePointsPercentBonusItemSO", "prestigePointsGearBonusPercentItemSO"});
        if (const auto node = entry.Find("prestigePointsPercentBonusItemSO"))
            data.prestigePointsPercentBonusItemSO = ItemReference<PrestigePointsPercentBonusItemSO>(
                *node, items, "PrestigePointsPercentBonusItemSO");
        if (const auto node = entry.Find("prestigePointsGearBonusPercentItemSO"))
            data.prestigePointsGearBonusPercentItemSO = ItemReference<PrestigePointsGearBonusPercentItemSO>(
                *node, items, "PrestigePointsGearBonusPercentItemSO");
    }
}

} // namespace

// The chain and the item table live just for this call. The returned data stays valid without
// them, because it owns the definitions they point to, and a fault on the way releases the
// half-built data with the shared pointer.
std::shared_ptr<EconomyData> EconomyContent::Read(ContentSet& content) {
    auto data = std::make_shared<EconomyData>();
    Chain chain;
    Items items;
    ReadAutobuyers(content, *data, chain);
    ReadItems(content, *data, chain, items);
    ReadPrestigeUpgrades(content, *data);
    ReadScene(content, *data, chain, items);
    return data;
}

std::string_view EconomyContent::KindName(const BaseItemSO& item) {
    // Taken through a reference to a polymorphic class, typeid gives the object's actual class.
    // The match is exact, so a class derived from a listed kind would get "item" and not its
    // base's name.
    const std::type_index type(typeid(item));
    for (const ItemKind& kind : ItemKinds())
        if (kind.type == type) return kind.name;
    // Like the names in the table, this is a string literal, so the returned view does not depend
    // on the item's lifetime.
    return "item";
}

} // namespace game
