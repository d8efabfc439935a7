#include "game/save/EconomyRecordCheck.h"

#include "engine/core/Log.h"

#include <string>
#include <type_traits>

namespace game {

namespace {

using numbers::BigDouble;

class Mender {
public:
    int mended = 0;

    // A count or a level: NaN and anything below zero are mended. A blank
    // number (sign bits 0, layer 0, mag 0) compares below zero but holds no
    // amount, and the local file keeps it as it is, so it is no fault.
    void Number(BigDouble& value, const std::string& path) {
        if (value.IsNan()) return Mend(value, BigDouble::dZero, path, "NaN", "0");
        const bool holdsNothing = value.layerBits() == 0 && value.mag == 0.0;
        if (value < BigDouble::dZero && !holdsNothing) Mend(value, BigDouble::dZero, path, "negative", "0");
    }
    template <class T>
    void Number(T& value, const std::string& path) {
        if (Balance(value, path)) return;
        if (value < T(0)) Mend(value, T(0), path, "negative", "0");
    }
    // A balance may stand below zero (a negative add is not refused); only a
    // NaN is broken. True when it was mended.
    template <class T>
    bool Balance(T& value, const std::string& path) {
        static_assert(std::is_floating_point_v<T>);
        if (value == value) return false;
        Mend(value, T(0), path, "NaN", "0");
        return true;
    }
    void Grade(game::ItemLevel& level, const std::string& path) {
        if (!IsDefinedValue(level)) Mend(level, ItemLevel::NONE, path, "not a grade", "NONE");
    }

    // Every number field of a saved model.
    template <class Model>
    void Numbers(Model& model, const std::string& prefix) {
        Model::Fields(model, [this, &prefix](const char* name, auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, BigDouble> || std::is_floating_point_v<Field>)
                Number(field, prefix + name);
        });
    }

private:
    template <class T>
    void Mend(T& field, const T& fresh, const std::string& path, const char* what, const char* freshText) {
        field = fresh;
        ++mended;
        engine::Log::Warning("The loaded record's " + path + " was " + what + "; set to " + freshText);
    }
};

} // namespace

int ClampEconomyRecord(SaveFileModel& record) {
    Mender mender;
    for (auto& [guid, model] : record.AutoBuyers) mender.Numbers(model, "AutoBuyers[" + guid.ToString() + "].");
    ResourcesModel& resources = record.Resources;
    mender.Balance(resources.Gems, "Resources.Gems");
    mender.Balance(resources.Gold, "Resources.Gold");
    mender.Number(resources.Ticks, "Resources.Ticks");
    mender.Number(resources.Gears, "Resources.Gears");
    mender.Number(resources.EnhancementOrb, "Resources.EnhancementOrb");
    mender.Numbers(record.PrestigeModel, "PrestigeModel.");

    ItemDataModel& items = record.ItemDataModel;
    for (auto& [guid, owned] : items.ItemsOwned) {
        const std::string prefix = "ItemDataModel.ItemsOwned[" + guid.ToString() + "].";
        mender.Number(owned.AmountOwned, prefix + "AmountOwned");
        mender.Grade(owned.ItemLevel, prefix + "ItemLevel");
        mender.Number(owned.TimeLeft, prefix + "TimeLeft");
    }
    // The first counter sets the next item's price.
    mender.Number(items.ItemsBoughtThisPrestigeWithAutobuyers, "ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers");
    mender.Number(items.ItemsBoughtThisPrestigeWithGems, "ItemDataModel.ItemsBoughtThisPrestigeWithGems");
    mender.Number(items.ItemsBoughtEver, "ItemDataModel.ItemsBoughtEver");
    return mender.mended;
}

} // namespace game
