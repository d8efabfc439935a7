/*
 * Reads the offers' settings from JSON text into plain structs and holds the result in one shared
 * slot. Load takes the file's bytes and hands them to Read, which checks the fields and fills the
 * structs; LoadOfferContent then puts the finished object in the slot for the main scenes to pick
 * up.
 */
#include "services/offers/OfferContent.h"

#include "game/content/ContentError.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace game {

namespace {

std::shared_ptr<const OfferContent>& CurrentSlot() {
    static std::shared_ptr<const OfferContent> current;
    return current;
}

InGameAdType RewardKind(const ContentNode& node) {
    const std::string name = node.String();
    if (name == "GemReward") return InGameAdType::GemReward;
    if (name == "TimeSkip") return InGameAdType::TimeSkip;
    // Fail must throw: no value is returned after it.
    node.Fail("\"" + name + "\" is not an offer kind (GemReward or TimeSkip)");
}

std::string UnitId(const ContentNode& entry, std::string_view key) {
    const ContentNode node = entry[key];
    std::string id = node.String();
    if (id.empty()) node.Fail("a unit identifier must not be empty");
    return id;
}

}  // namespace

OfferContent OfferContent::Read(ContentSet& content) {
    OfferContent offers;
    const ContentNode root = content.Root(kFileName);
    root.AllowOnly({"AdDataSO", "AdController"});

    const ContentNode data = root["AdDataSO"].Named("AdDataSO");
    data.AllowOnly({"TimeBetweenRandomAds", "GemPerAd", "DailyGemReward", "TimeSkipSeconds"});
    offers.data.TimeBetweenRandomAds = data["TimeBetweenRandomAds"].Float(ContentNode::Range::Positive);
    offers.data.GemPerAd = data["GemPerAd"].Int(ContentNode::Range::Positive);
    offers.data.DailyGemReward = data["DailyGemReward"].Int(ContentNode::Range::Positive);
    // Optional: without the field the struct's 300 seconds stay, while the three values above must
    // be present.
    if (const auto skip = data.Find("TimeSkipSeconds")) {
        offers.data.TimeSkipSeconds = skip->Int(ContentNode::Range::Positive);
    }

    const ContentNode controller = root["AdController"].Named("AdController");
    controller.AllowOnly({"TestModeEnabled", "AdRewards", "randomGemRewardId", "dailyRewardId", "timeSkipReward"});
    offers.controller.TestModeEnabled = controller.BoolOr("TestModeEnabled", false);
    if (const auto rewards = controller.Find("AdRewards")) {
        // The struct starts with both kinds, so they are dropped before the file's are added;
        // otherwise ["TimeSkip"] would give GemReward, TimeSkip, TimeSkip.
        offers.controller.AdRewards.clear();
        for (const ContentNode& kind : rewards->Elements()) offers.controller.AdRewards.push_back(RewardKind(kind));
    }
    // The unit identifiers have no default: a missing or empty one stops the reading.
    offers.controller.randomGemRewardId = UnitId(controller, "randomGemRewardId");
    offers.controller.dailyRewardId = UnitId(controller, "dailyRewardId");
    offers.controller.timeSkipReward = UnitId(controller, "timeSkipReward");
    return offers;
}

OfferContent OfferContent::Load(const std::filesystem::path& folder) {
    std::ifstream file(folder / kFileName, std::ios::binary);
    if (!file) throw ContentError(kFileName, "", "", "the file is missing from " + folder.string());
    std::ostringstream text;
    text << file.rdbuf();
    ContentSet set;
    set.AddFile(kFileName, text.str());
    return Read(set);
}

// The caller shares ownership, so content it holds survives a later SetCurrent.
std::shared_ptr<const OfferContent> OfferContent::Current() { return CurrentSlot(); }

void OfferContent::SetCurrent(std::shared_ptr<const OfferContent> content) { CurrentSlot() = std::move(content); }

void LoadOfferContent(const std::filesystem::path& contentFolder) {
    // Load finishes before the slot is touched, so content that fails to read leaves the earlier
    // one in place.
    OfferContent::SetCurrent(std::make_shared<const OfferContent>(OfferContent::Load(contentFolder)));
}

}  // namespace game
