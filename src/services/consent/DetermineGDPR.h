#pragma once

// DetermineGDPR: whether the player's region asks for consent, from the ad
// service's configuration (its "is_request_in_eea_or_unknown" answer), else
// from the local time zone. Nothing in the game asks it: the consent-form
// client decides by its region setting.
//
// The download and the time-zone id are sources the program may set; without
// a download the answer comes from the time zone at once. The endpoint is
// asked over https only.

#include "engine/async/Task.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game {

struct GoogleConsent {
    bool is_request_in_eea_or_unknown = false;
};

class DetermineGDPR {
public:
    static constexpr std::string_view kConfigEndpoint = "https://ads-config.brightfold-ads.example/getconfig/consent";
    static constexpr std::array<std::string_view, 6> EUTimezones{
        "Western European Time",        "Central European Time",          "Eastern European Time",
        "Central Europe Standard Time", "Central European Standard Time", "W. Europe Standard Time"};

    using Download = std::function<engine::Task<std::string>(const std::string& url)>;
    using TimeZoneId = std::function<std::string()>;

    static engine::Task<bool> ConsentRequired();

    // The answer of the configuration's JSON text; throws when it is not
    // such a record.
    static GoogleConsent ParseGoogleConsent(std::string_view json);
    // The time-zone fallback: true in a listed zone, and when the id cannot
    // be read.
    static bool InEuTimeZone();
    // The desktop's zone: $TZ, else /etc/timezone, else the target of
    // /etc/localtime (an IANA name such as "Europe/Berlin").
    static std::string LocalTimeZoneId();

    static void SetSources(Download download, TimeZoneId timeZoneId);
    static void ResetForTests();
};

} // namespace game
