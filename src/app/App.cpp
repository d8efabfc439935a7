#include "app/App.h"

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/ContentLocation.h"
#include "app/OnlineServices.h"
#include "app/QuitSignal.h"
#include "app/sim/GreedyPlayer.h"
#include "app/SystemCulture.h"

#include "engine/app/AppEvents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/AppDataFolder.h"
#include "engine/storage/Prefs.h"
#include "game/audio/GameSounds.h"
#include "game/content/ContentError.h"
#include "game/content/GameContent.h"
#include "game/economy/EconomyScene.h"
#include "game/frame/FrameScenes.h"
#include "managers/ManagerBaseDataSO.h"
#include "managers/ui/ManagerScreens.h"
#include "services/ServiceScreens.h"
#include "services/offers/OfferContent.h"
#include "services/platform/PlatformServices.h"
#include "services/settings/SettingsPrefab.h"
#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
#include "game/frame/SceneController.h"
#include "screens/frame/MainScreen.h"
#include "game/save/SaveGameController.h"
#include "numbers/clock/TimeController.h"
#include "render/Presenter.h"
#include "render/SdlAudioOutput.h"

#include <cmath>
#include <exception>
#include <memory>
#include <ostream>

namespace app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// Errors logged once the game is quitting: the quit save reports its
// failures only to the log, and a failed save must not end as a success.
// The quit may come from the window in the middle of a frame, so the watch
// runs for the whole game.
class QuitErrorWatch {
public:
    QuitErrorWatch() {
        id_ = engine::Log::AddCallback([this](const std::string&, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error && engine::Engine::Instance().isQuitting()) ++errors_;
        });
    }
    ~QuitErrorWatch() { engine::Log::RemoveCallback(id_); }
    QuitErrorWatch(const QuitErrorWatch&) = delete;
    QuitErrorWatch& operator=(const QuitErrorWatch&) = delete;
    int errors() const { return errors_; }

private:
    int id_ = 0;
    int errors_ = 0;
};

// Settings and content are read before anything is written: a bad one
// stops the start with the data folder as it was.
int ReadSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, AppSettings& settings,
                 bool& done) {
    done = false;
    const CommandLineResult line = ParseCommandLine(args);
    if (!line.options) {
        err << "ticks: " << line.error << "\n" << "Try 'ticks --help'.\n";
        return kExitUsage;
    }
    if (line.options->help) {
        out << UsageText();
        done = true;
        return kExitOk;
    }
    std::filesystem::path dataDir;
    try {
        dataDir = engine::AppDataFolder::FromSetting(line.options->dataDir).root();
    } catch (const std::exception& e) {
        err << "ticks: no data folder: " << e.what() << " (use --data-dir)\n";
        return kExitUsage;
    }
    const SettingsFileResult file = ReadSettingsFile(dataDir / SettingsFile::kFileName);
    if (!file.settings) {
        err << "ticks: " << file.error << "\n";
        return kExitUsage;
    }
    settings = MergeSettings(*line.options, dataDir, *file.settings);
    return kExitOk;
}

void ApplyCulture(DisplayCulture culture) {
    if (culture != DisplayCulture::System) return;
    std::string why;
    numbers::format::Culture system = SystemCulture(&why);
    if (!why.empty()) engine::Log::Warning(why + "; numbers are shown in the invariant culture");
    numbers::format::Culture::SetCurrent(std::move(system));
}

void StartGame(const AppSettings& settings, const game::GameContent& content,
               std::shared_ptr<engine::AudioMixer> mixer) {
    game::SaveStoreSettings store;
    store.dataDir = settings.dataDir;
    store.password = settings.savePassword;
    game::SaveGameController::Configure(std::move(store));
    game::SaveGameController::Setup();

    game::FrameSceneSetup setup = GameSceneSetup(content, std::move(mixer));
    if (settings.autoplay) {
        setup.mainSceneContent.push_back([](engine::Scene&) {
            engine::GameObject::Create("GreedyPlayer").AddComponent<GreedyPlayer>(GreedyOptions{}, nullptr);
        });
    }
    game::FrameScenes::Register(std::move(setup));
    engine::SceneManager::LoadScene(game::SceneController::firstScene);
}

// No window, so no presenter loop: nothing to pace, no events to wait on,
// and each frame is a fixed 1/60 s, so the loop is only the engine's Step.
int RunHeadless(const AppSettings& settings, engine::AudioMixer& mixer) {
    engine::Engine& engine = engine::Engine::Instance();
    engine::HeadlessAppEvents events(engine);
    for (int frame = 0; frame < settings.frames && !engine.isQuitting() && !QuitSignal::Requested(); ++frame) {
        events.Pump();
        engine.Step(kHeadlessFrame);
        mixer.Update(kHeadlessFrame);
    }
    return kExitOk;
}

render::PresenterOptions WindowOptions(const AppSettings& settings) {
    render::PresenterOptions options;
    const render::WindowOptions defaults;
    options.window.width = static_cast<int>(std::lround(defaults.width * settings.windowScale));
    options.window.height = static_cast<int>(std::lround(defaults.height * settings.windowScale));
    // A picture is taken of a frame of its own, not of one the display paced.
    options.window.vsync = settings.mode == RunMode::Window;
    return options;
}

// The window's frames are the presenter's loop; the program adds the frame
// budget, the quit signal and the mixer.
render::RunOptions LoopOptions(const AppSettings& settings, engine::AudioMixer& mixer) {
    render::RunOptions options;
    options.frames = settings.frames;
    options.stop = [] { return QuitSignal::Requested(); };
    options.afterFrame = [&mixer](double seconds) { mixer.Update(seconds); };
    return options;
}

// Frames of 1/60 s, so the picture does not depend on the machine's speed.
int RunScreenshot(const AppSettings& settings, render::Presenter& presenter, engine::AudioMixer& mixer,
                  std::ostream& err) {
    render::PixelImage shot;
    render::RunOptions options = LoopOptions(settings, mixer);
    options.fixedFrameSeconds = kHeadlessFrame;
    options.capture = &shot;
    switch (presenter.Run(options)) {
        case render::RunEnd::Done: break;
        case render::RunEnd::CaptureFailed:
            err << "ticks: cannot read frame " << settings.frames << " back from the window\n";
            return kExitFailed;
        case render::RunEnd::Quit:
        case render::RunEnd::Stopped:
        case render::RunEnd::NotOpen:
            err << "ticks: the game quit before frame " << settings.frames << "; no screenshot written\n";
            return kExitFailed;
    }
    std::string error;
    if (!render::WritePng(settings.screenshot.string(), shot, &error)) {
        err << "ticks: cannot write the screenshot: " << error << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

// The phone's consent, store and notification services, as the settings
// have them; the preferences and notifications live in the data folder.
game::PlatformClients MakePlatformClients(const AppSettings& settings, std::shared_ptr<engine::IUrlOpener> urlOpener) {
    game::PlatformClients clients;
    clients.prefs = std::make_shared<engine::Prefs>(engine::AppDataFolder(settings.dataDir));
    clients.consent = platform::ConsentClient::Make(settings.consentRegion, clients.prefs);
    clients.review = platform::ReviewClient::Make(settings.reviewFlowFails);
    clients.update = platform::AppUpdateClient::Make(settings.updateCheck);
    clients.notifications = std::make_shared<platform::NotificationScheduler>(
        settings.dataDir / platform::NotificationScheduler::kFileName);
    clients.urlOpener = std::move(urlOpener);
    return clients;
}

int RunGame(const AppSettings& settings, const game::GameContent& content, std::ostream& err) {
    engine::Engine& engine = engine::Engine::Instance();

    std::unique_ptr<render::Presenter> presenter;
    std::unique_ptr<engine::AudioOutput> output;
    if (settings.mode != RunMode::Headless) {
        presenter = std::make_unique<render::Presenter>(engine);
        if (!presenter->Open(WindowOptions(settings))) {
            err << "ticks: cannot open the window: " << presenter->error() << "\n";
            return kExitFailed;
        }
        output = render::OpenAudioOutput();
    }
    auto mixer = std::make_shared<engine::AudioMixer>(std::move(output));
    // The settings copy the player id and open links: in the window through
    // the system, without one into recorders that go nowhere.
    std::shared_ptr<engine::IUrlOpener> urlOpener;
    if (presenter) {
        urlOpener = std::make_shared<engine::DesktopUrlOpener>();
        game::SettingsPrefab::SetPlatform(
            std::shared_ptr<engine::IClipboard>(std::shared_ptr<void>(), &presenter->clipboard()), urlOpener);
    } else {
        urlOpener = std::make_shared<engine::HeadlessUrlOpener>();
        game::SettingsPrefab::SetPlatform(std::make_shared<engine::HeadlessClipboard>(), urlOpener);
    }

    engine::AppDataFolder(settings.dataDir).EnsureCreated();
    game::SetPlatformClients(MakePlatformClients(settings, urlOpener));
    int code = kExitOk;
    {
        const OnlineServices online(settings.dataDir, settings.backend);
        const QuitErrorWatch quitErrors;
        StartGame(settings, content, mixer);
        switch (settings.mode) {
            case RunMode::Headless: code = RunHeadless(settings, *mixer); break;
            case RunMode::Window: presenter->Run(LoopOptions(settings, *mixer)); break;
            case RunMode::Screenshot: code = RunScreenshot(settings, *presenter, *mixer, err); break;
        }
        // Whatever ended the loop, the game hears the quit (once) and saves.
        engine.NotifyQuit();
        if (quitErrors.errors() > 0) {
            err << "ticks: errors came while the game quit and saved (see above)\n";
            code = kExitFailed;
        }
    }
    engine.Reset();
    game::SettingsPrefab::SetPlatform(nullptr, nullptr);
    game::SetPlatformClients({});
    if (presenter) presenter->Close();
    return code;
}

} // namespace

game::FrameSceneSetup GameSceneSetup(const game::GameContent& content, std::shared_ptr<engine::AudioMixer> mixer) {
    game::FrameSceneSetup setup;
    setup.mixer = std::move(mixer);
    setup.saveCooldown = content.settings.saveCooldown;
    game::AddGameSounds(setup);
    // The builder holds the data, so it lives as long as any scene built from it.
    if (std::shared_ptr<game::EconomyData> economy = content.economy) {
        setup.mainSceneContent.push_back(
            [economy](engine::Scene& scene) { game::BuildEconomy(scene, *economy); });
    }
    setup.mainSceneContent.push_back([](engine::Scene& scene) {
        game::BuildMainScreen(scene);
        game::InstallServiceScreens(scene);
        game::InstallManagers(scene);
    });
    return setup;
}

int RunTicks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AppSettings settings;
    bool done = false;
    if (const int code = ReadSettings(args, out, err, settings, done); code != kExitOk || done) return code;

    game::GameContent content;
    const std::filesystem::path contentFolder = FindContentFolder(settings.contentDir);
    try {
        content = game::GameContent::Load(contentFolder);
        game::LoadOfferContent(contentFolder);
        // The manager cards stand apart from the economy: their data is read here
        // for the module the debug tools open.
        game::ManagersHost::SetData(
            std::make_shared<game::ManagerBaseDataSO>(game::ManagerBaseDataSO::Load(contentFolder)));
        game::ManagersHost::SetStore(engine::AppDataFolder(settings.dataDir));
    } catch (const game::ContentError& e) {
        err << "ticks: bad content in " << contentFolder.string() << ": " << e.what() << "\n";
        return kExitBadContent;
    }

    engine::Log::SetEcho(true);
    engine::Log::InstallNumberSink();
    numbers::TimeController::SetClock(&engine::Time::Instance());
    ApplyCulture(settings.culture);
    QuitSignal::Install();

    try {
        return RunGame(settings, content, err);
    } catch (const std::exception& e) {
        err << "ticks: " << e.what() << "\n";
        return kExitFailed;
    }
}

} // namespace app
