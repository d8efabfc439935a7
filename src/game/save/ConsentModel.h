#pragma once

// The player's consent record. The save record holds none until the consent
// step stores one; a stored one starts with every field at its default.
// EngineAnalyticsConsentDescription is never set and stays null.

#include <optional>
#include <string>

namespace game {

struct ConsentModel {
    bool ConsentFinished = false;
    bool AdmobConsent = false;
    bool FireBaseConsent = false;
    std::optional<std::string> ConsentDescription;
    std::optional<std::string> ConsentFooter;
    std::optional<std::string> AdMobConsentDescription;
    std::optional<std::string> FireBaseConsentDescription;
    std::optional<std::string> EngineAnalyticsConsentDescription;

    // Every persisted field, in stored order, under its stored name.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("ConsentFinished", self.ConsentFinished);
        visit("AdmobConsent", self.AdmobConsent);
        visit("FireBaseConsent", self.FireBaseConsent);
        visit("ConsentDescription", self.ConsentDescription);
        visit("ConsentFooter", self.ConsentFooter);
        visit("AdMobConsentDescription", self.AdMobConsentDescription);
        visit("FireBaseConsentDescription", self.FireBaseConsentDescription);
        visit("EngineAnalyticsConsentDescription", self.EngineAnalyticsConsentDescription);
    }
};

} // namespace game
