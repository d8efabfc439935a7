#pragma once

// Singleton<T>: a scene controller reachable through T::Instance().
//
// Awake sets Instance, OnDestroy clears it. There is no guard against a
// second component: the one that woke last wins, and destroying either of
// them clears Instance. Order -50 wakes it after the save loader (-200) and
// before ordinary components (0), so their Awake and Start can use it.
// Subclasses that override Awake or OnDestroy call the base step first.

#include "engine/core/Component.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_; }

    int executionOrder() const override { return -50; }

    // Forgets the instance (tests).
    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Awake() override { instance_ = dynamic_cast<T*>(this); }
    void OnDestroy() override { instance_ = nullptr; }

private:
    inline static T* instance_ = nullptr;
};

} // namespace game
