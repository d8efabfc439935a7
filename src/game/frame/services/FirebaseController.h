#pragma once

// FirebaseController: the analytics client's set-up object of the first
// scene. It survives scene loads. The set-up has nothing to wait for yet:
// the analytics layer writes to a local file.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace game {

class FirebaseController : public engine::Component {
public:
    static FirebaseController* Instance() { return instance_; }

    engine::Task<void> SetupFireBase();
    int setupCount() const { return setupCount_; }

    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static FirebaseController* instance_ = nullptr;
    int setupCount_ = 0;
};

} // namespace game
