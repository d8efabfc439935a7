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

    void Number(BigDouble& value, const std::string& path) {
        if (value.IsNan()) return Mend(value, BigDouble::dZero, path, "NaN", "0");
        if (value < BigDouble::dZero) Mend(value, BigDouble::dZero, path, "negative", "0");
    }
    template <class T>
    void Number(T& value, const std::string& path) {
        static_assert(std::is_floating_point_v<T>);
        if (value != value) return Mend(value, T(0), path, "NaN", "0");
        if (value < T(0)) Mend(value, T(0), path, "negative", "0");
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
    mender.Numbers(record.Resources, "Resources.");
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
