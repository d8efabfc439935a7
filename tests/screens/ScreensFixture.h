#pragma once

// The screens' test harness: the economy fixture's main scene with a screen
// built into it (the whole main screen, or one panel in the panel area of an
// empty screen layout), and helpers that find widgets by name and click
// them as a player would.
//
//   BuildInPanelArea([](engine::GameObject& area) { game::GearsPanel::Build(area); });
//   StartEconomy();
//   auto& upgrade = Find<engine::Button>("GearsPanel/.../Upgrade");
//   Click(upgrade);
//
// A fixture that checks the screens' sounds calls ListenToSounds() in its
// SetUp and asks Played(effect) afterwards; one of a single panel derives
// from PanelFixture<ThePanel> and starts with StartWithPanel().

#include "game/EconomyFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundBank.h"
#include "screens/look/Look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ticks::test {

inline StaticReset screenSoundResets{[] {
    game::Singleton<game::GameSounds>::ResetForTests();
    engine::Button::onAnyClick.Clear();
}};

// The silent output, keeping the name of every clip the mixer starts.
class RecordingAudioOutput final : public engine::SilentAudioOutput {
public:
    explicit RecordingAudioOutput(std::shared_ptr<std::vector<std::string>> started) : started_(std::move(started)) {}
    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) override {
        started_->push_back(clip ? clip->name : "");
        return SilentAudioOutput::Start(std::move(clip), gain, loop);
    }

private:
    std::shared_ptr<std::vector<std::string>> started_;
};

class ScreensFixture : public EconomyFixture {
public:
    // Builds `build` into the panel area of a screen layout in the main
    // scene, after the economy (so the controllers exist when it starts).
    void BuildInPanelArea(std::function<void(engine::GameObject& panelArea)> build) {
        build_ = [build = std::move(build)](engine::Scene&) {
            game::look::ScreenLayout layout = game::look::MakeScreenLayout();
            build(*layout.panelArea);
        };
    }
    // Builds `build` into the main scene after the economy.
    void BuildInScene(std::function<void(engine::Scene&)> build) { build_ = std::move(build); }

    // Puts the game's sounds into the main scene (the effects, and a short
    // silence for the music) and records every clip the mixer starts. Call
    // it in SetUp, before the economy starts.
    void ListenToSounds() {
        started_ = std::make_shared<std::vector<std::string>>();
        mixer->SetOutput(std::make_unique<RecordingAudioOutput>(started_));
    }
    // How often `effect` was started since ListenToSounds().
    int Played(game::SoundEffect effect) const {
        if (!started_) throw std::logic_error("Played() without ListenToSounds()");
        return static_cast<int>(std::count(started_->begin(), started_->end(), game::SoundEffectName(effect)));
    }

    void CompleteSetup(game::FrameSceneSetup& setup) override {
        if (build_) setup.mainSceneContent.push_back(build_);
        if (started_) {
            std::shared_ptr<game::SoundBank> sounds = game::SoundBank::MakeEffects();
            auto music = std::make_shared<engine::AudioClip>();
            music->name = "Music";
            music->samples.assign(4410, 0.0f);
            sounds->music = std::move(music);
            game::AddGameSounds(setup, std::move(sounds));
        }
    }

    // The first object named `name` anywhere in the active scene (inactive
    // ones too), depth first in child order; a path "A/B/C" walks names
    // downwards, each step at any depth.
    static engine::GameObject* FindObject(std::string_view path) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            found = FindPath(*root, path);
            if (found) break;
        }
        return found;
    }
    static engine::GameObject* FindPath(engine::GameObject& from, std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        engine::GameObject* step = FindNamed(from, first);
        if (!step || slash == std::string_view::npos) return step;
        return FindPath(*step, path.substr(slash + 1));
    }
    static engine::GameObject* FindNamed(engine::GameObject& from, std::string_view name) {
        if (from.name() == name) return &from;
        for (engine::GameObject* child : from.children()) {
            if (engine::GameObject* hit = FindNamed(*child, name)) return hit;
        }
        return nullptr;
    }

    template <class T>
    static T& Find(std::string_view path) {
        engine::GameObject* object = FindObject(path);
        if (!object) throw std::runtime_error("no object at '" + std::string(path) + "'");
        T* component = object->GetComponent<T>();
        if (!component) throw std::runtime_error("'" + std::string(path) + "' has no component of that type");
        return *component;
    }

    static std::string TextOf(std::string_view path) { return Find<engine::Label>(path).text(); }

    // A click as the player makes it: the button must be shown and
    // interactable, or the test fails.
    static void Click(engine::Button& button) {
        ASSERT_TRUE(button.gameObject().activeInHierarchy()) << button.gameObject().name() << " is hidden";
        ASSERT_TRUE(button.IsInteractable()) << button.gameObject().name() << " is not interactable";
        button.Press();
    }
    static void Click(std::string_view path) { Click(Find<engine::Button>(path)); }

private:
    std::function<void(engine::Scene&)> build_;
    std::shared_ptr<std::vector<std::string>> started_;  // while listening
};

// A fixture of one panel (any with a static `Panel& Build(GameObject& area)`).
template <class Panel>
class PanelFixture : public ScreensFixture {
public:
    // The panel as the footer leaves it: built, and hidden until `shown`;
    // then the economy started.
    void StartWithPanel(bool shown = true) {
        BuildInPanelArea([this, shown](engine::GameObject& area) {
            panel = &Panel::Build(area);
            panel->gameObject().SetActive(shown);
        });
        StartEconomy();
    }

    Panel* panel = nullptr;
};

}  // namespace ticks::test
