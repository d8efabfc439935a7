#pragma once

// A component that writes its lifecycle steps to a shared journal, with hooks
// to act inside any of them.

#include "support/EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine_test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline ticks::test::StaticReset journalReset{[] { Journal().clear(); }};

// The journal since the last call, emptied.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines;
    lines.swap(Journal());
    return lines;
}

class Probe : public engine::Component {
public:
    explicit Probe(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}

    int executionOrder() const override { return order_; }
    const std::string& tag() const { return tag_; }

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void Update() override {
        ++updates;
        Step("Update", onUpdate);
    }
    void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override { Journal().push_back(tag_ + ".Focus" + (focus ? "1" : "0")); }
    void OnApplicationPause(bool paused) override { Journal().push_back(tag_ + ".Pause" + (paused ? "1" : "0")); }
    void OnApplicationQuit() override { Journal().push_back(tag_ + ".Quit"); }

private:
    void Step(const char* name, const std::function<void()>& hook) {
        Journal().push_back(tag_ + "." + name);
        // A copy runs: a hook may clear or replace itself, which would free
        // the closure under its own feet.
        if (const std::function<void()> running = hook) running();
    }
    std::string tag_;
    int order_;
};

// Only Update and LateUpdate are of interest in frame-order tests.
inline std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& step) {
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        if (line.size() > step.size() && line.compare(line.size() - step.size(), step.size(), step) == 0 &&
            line[line.size() - step.size() - 1] == '.') {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace engine_test
