#include "render/SdlAudioOutput.h"


#include <SDL.h>
#include <dlfcn.h>

namespace render {

namespace {

// Holds SDL's audio lock for a scope: the device thread mixes under it.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// SDL probes ALSA, and ALSA writes every failed probe to stderr ("Unknown
// PCM default" on a machine with no sound card). A game without a sound card
// is silent and says nothing: the library's error handler is swapped for a
// quiet one before SDL loads it. The library stays loaded for the handler's
// sake; without ALSA on the machine there is nothing to quieten.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set == nullptr) return false;
        set(&IgnoreAlsaError);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    want.userdata = output.get();
    // The device opens paused: the callback runs only once the first voice starts.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    output->device_ = device;
    output->mixer_ = VoiceMixer(have.freq);
    return output;
}

SdlAudioOutput::SdlAudioOutput() : mixer_(48000) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    static_cast<SdlAudioOutput*>(self)->mixer_.Mix(out, frames);
}

engine::VoiceId SdlAudioOutput::Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) {
    engine::VoiceId id = 0;
    {
        const DeviceLock lock(device_);
        id = mixer_.Start(std::move(clip), gain, loop);
    }
    if (id != 0) SDL_PauseAudioDevice(device_, 0);
    return id;
}

void SdlAudioOutput::SetGain(engine::VoiceId voice, float gain) {
    const DeviceLock lock(device_);
    mixer_.SetGain(voice, gain);
}

void SdlAudioOutput::Stop(engine::VoiceId voice) {
    const DeviceLock lock(device_);
    mixer_.Stop(voice);
}

bool SdlAudioOutput::IsPlaying(engine::VoiceId voice) const {
    const DeviceLock lock(device_);
    return mixer_.IsPlaying(voice);
}

void SdlAudioOutput::Advance(double /*seconds*/) {
    const DeviceLock lock(device_);
    mixer_.Collect();
}

std::unique_ptr<engine::AudioOutput> OpenAudioOutput() {
    if (auto device = SdlAudioOutput::Open()) return device;
    // A machine without sound is no fault of the game's, and every warning
    // goes into the player's error log: the game stays quiet about it.
    return std::make_unique<engine::SilentAudioOutput>();
}

}  // namespace render
