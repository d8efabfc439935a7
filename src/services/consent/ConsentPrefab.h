#pragma once

// ConsentPrefab: the consent panel. The player sets the analytics switch
// and accepts; the ad-provider button opens the consent-form client's own
// advert form. The close button shows only once the player finished the
// panel before (from the settings); closing then is accepting the switch as
// it stands. The record keeps the texts the player saw.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/save/ConsentModel.h"

#include <functional>

namespace game {

class ConsentPrefab : public engine::Component {
public:
    engine::Label* description = nullptr;
    engine::Label* footer = nullptr;
    engine::Label* firebaseToggleText = nullptr;
    engine::Toggle* firebaseToggle = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* admobButton = nullptr;
    ConsentModel consentModel;

    void Setup(const ConsentModel& model);
    void ToggleFireBase(bool state);
    void OpenAdmobConsent();
    void FinishConsent();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The consent-form client's advert form, as the game shows it: the player
// picks personalised or non-personalised adverts; there is no way out
// without an answer.
class ConsentFormPrefab : public engine::Component {
public:
    engine::Label* policyText = nullptr;
    engine::Button* personalisedButton = nullptr;
    engine::Button* nonPersonalisedButton = nullptr;

    // answer is called once, with the player's choice, as the form closes.
    void Setup(std::function<void(bool personalised)> answer);
    void Answer(bool personalised);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void(bool)> answer_;
};

} // namespace game
