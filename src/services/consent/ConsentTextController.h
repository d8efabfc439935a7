#pragma once

// The texts that tell the player what the ad provider does with and without
// personalised adverts, each ending in a link to the provider's policy page.
// The provider's name and page are settings of the build.

#include <string>
#include <string_view>

namespace game {

class ConsentTextController {
public:
    static constexpr std::string_view kAdProviderName = "Brightfold Ads";
    static constexpr std::string_view kAdProviderPolicyLink = "https://brightfold-ads.example/privacy";

    static std::string admobYes();
    static std::string admobNo();
    // The provider's name in a blue that reads on the dark popups, linked to
    // its policy page.
    static std::string PolicyLink();
};

} // namespace game
