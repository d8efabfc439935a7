/*
 * Builds the advert texts that name the ad provider, with the provider's name as a coloured link
 * to its policy. Both longer texts take the link from PolicyLink, so a change there reaches them
 * together.
 */
#include "services/consent/ConsentTextController.h"

namespace game {

std::string ConsentTextController::PolicyLink() {
    return "<link=" + std::string(kAdProviderPolicyLink) + "><color=#4D8DFF>" + std::string(kAdProviderName) +
           "</color></link>";
}

std::string ConsentTextController::admobYes() {
    return "You will receive relevant ads! Our ad provider will collect data and use a unique identifier on your "
           "device. You can review their policies:  " +
           PolicyLink() + ".";
}

std::string ConsentTextController::admobNo() {
    return "Our ad provider will collect contextual information to show non-personalized ads. A unique identifier "
           "is still collected, but it's not used to show personalized ads. Here're their policies: " +
           PolicyLink() + ".";
}

} // namespace game
