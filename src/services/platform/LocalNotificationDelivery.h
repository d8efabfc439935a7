#pragma once

// LocalNotificationDelivery: shows each local notification as a toast once
// its time has come, checked every frame while the main scene runs. The
// ones that came due while the game was closed show in the first frame.

#include "engine/core/Component.h"

namespace game {

class LocalNotificationDelivery : public engine::Component {
protected:
    void Update() override;
};

} // namespace game
