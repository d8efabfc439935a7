#include "game/audio/SoundBank.h"

#include "engine/audio/Synth.h"

#include <array>
#include <initializer_list>
#include <string>

namespace game {

namespace {

using engine::Envelope;
using engine::MidiToFrequency;
using engine::Note;
using engine::Synth;
using engine::Waveform;

// ---------------------------------------------------------------------------
// Voices

// A music-box tine: a bright pluck and its octave, which dies away first.
void AddTine(Synth& synth, double start, float midi, float volume, float pan, double ring) {
    const float f = MidiToFrequency(midi);
    const Envelope body{0.003f, static_cast<float>(ring), 0.0f, 0.15f};
    const Envelope shine{0.002f, static_cast<float>(ring * 0.3), 0.0f, 0.08f};
    synth.Add({.start = start, .held = ring, .frequency = f, .volume = volume, .pan = pan, .envelope = body});
    synth.Add({.start = start, .held = ring * 0.3, .frequency = 2.0f * f, .volume = volume * 0.3f, .pan = pan,
               .envelope = shine});
}

// One tick of the clock: a short burst of softened noise and a small high
// ping. Made once and laid on every beat: a clock's ticks are all alike.
Synth Tick(int channels, float pitch, float volume) {
    Synth tick = Synth::OneShot(channels);
    tick.Add({.held = 0.0085, .frequency = 1.0f, .volume = volume, .wave = Waveform::Noise,
              .envelope = {0.0005f, 0.008f, 0.0f, 0.004f}});
    tick.LowPass(3500.0f);
    tick.Add({.held = 0.0208, .frequency = pitch, .volume = volume * 0.5f, .envelope = {0.0008f, 0.02f, 0.0f, 0.012f}});
    return tick;
}

// ---------------------------------------------------------------------------
// Music

constexpr double kBeat = 0.75; // 80 beats a minute
constexpr int kBeatsPerChord = 8;

struct Chord {
    float bass;                 // root, low
    std::array<float, 4> pad;   // held under everything
    std::array<float, 5> tones; // the music box picks from these, low to high
};

// Am7 Fmaj7 Cmaj7 G6 | Dm7 Am7 Fmaj7 E7, two bars each; E7 leads back to the
// first Am7 when the loop comes round.
constexpr std::array<Chord, 8> kChords{{
    {45, {57, 60, 64, 67}, {69, 72, 76, 79, 81}},
    {41, {53, 57, 60, 64}, {69, 72, 76, 77, 81}},
    {48, {55, 59, 60, 64}, {67, 71, 72, 76, 79}},
    {43, {55, 59, 62, 64}, {67, 71, 74, 76, 79}},
    {38, {53, 57, 60, 62}, {65, 69, 72, 74, 77}},
    {45, {55, 60, 64, 69}, {69, 72, 76, 79, 84}},
    {41, {57, 60, 64, 65}, {69, 72, 76, 77, 81}},
    {40, {56, 59, 62, 64}, {68, 71, 74, 76, 80}},
}};

// Eighth notes over one chord, indices into its tones; -1 rests. The phrase
// climbs, turns and breathes at the end of each bar.
constexpr std::array<int, 16> kArpeggio{0, 2, 4, 2, 3, 1, 4, -1, 0, 2, 3, 4, 2, 3, 1, -1};

constexpr double kMusicSeconds = kBeat * kBeatsPerChord * static_cast<double>(kChords.size());

engine::AudioClip ComposeMusic() {
    // The pad and the bass are softened together; the music box and the
    // ticks stay bright.
    Synth warm = Synth::Loop(kMusicSeconds, 2);
    Synth music = Synth::Loop(kMusicSeconds, 2);
    const Synth tick = Tick(2, 3200.0f, 0.045f);
    const Synth tock = Tick(2, 2400.0f, 0.045f);

    const double chordSeconds = kBeat * kBeatsPerChord;
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const Chord& chord = kChords[c];
        const double start = chordSeconds * static_cast<double>(c);
        // Slow swells that overlap the next chord: the release runs into it,
        // and the last one's into the loop's start.
        const Envelope swell{1.6f, 1.0f, 0.85f, 2.0f};
        for (std::size_t i = 0; i < chord.pad.size(); ++i) {
            const float pan = -0.45f + 0.3f * static_cast<float>(i);
            warm.Add({.start = start, .held = chordSeconds - 0.8, .frequency = MidiToFrequency(chord.pad[i]),
                      .volume = 0.08f, .pan = pan, .wave = Waveform::Triangle, .envelope = swell});
        }
        for (int half = 0; half < kBeatsPerChord / 2; ++half) {
            const double at = start + kBeat * 2.0 * half;
            // The root, and the fifth above it on every second half bar.
            const float midi = chord.bass + (half % 2 == 1 ? 7.0f : 0.0f);
            warm.Add({.start = at, .held = kBeat * 1.6, .frequency = MidiToFrequency(midi), .volume = 0.2f,
                      .wave = Waveform::SoftSquare, .envelope = {0.012f, 0.5f, 0.5f, 0.35f}});
        }
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            if (kArpeggio[step] < 0) continue;
            const float pan = step % 2 == 0 ? -0.35f : 0.35f;
            // The first note of each bar rings a little longer and louder.
            const bool downbeat = step % 8 == 0;
            AddTine(music, start + kBeat * 0.5 * static_cast<double>(step),
                    chord.tones[static_cast<std::size_t>(kArpeggio[step])], downbeat ? 0.24f : 0.18f, pan,
                    downbeat ? 1.6 : 1.1);
        }
        // Tick, tock: a higher and a lower one, alternating on the beats.
        for (int beat = 0; beat < kBeatsPerChord; ++beat) music.Mix(beat % 2 == 0 ? tick : tock, 1.0f, start + kBeat * beat);
    }

    warm.LowPass(700.0f);
    music.Mix(warm, 1.0f);
    // Under the effects, which peak higher: the music is a background.
    music.Normalize(0.4f);
    return music.TakeClip("Music");
}

// ---------------------------------------------------------------------------
// Effects

engine::AudioClip Click() {
    Synth click = Synth::OneShot(1);
    click.Add({.held = 0.019, .frequency = 1900.0f, .volume = 0.5f, .envelope = {0.0008f, 0.018f, 0.0f, 0.012f}});
    click.Add({.held = 0.026, .frequency = 950.0f, .volume = 0.3f, .wave = Waveform::Triangle,
               .envelope = {0.0008f, 0.025f, 0.0f, 0.015f}});
    Synth snap = Synth::OneShot(1);
    snap.Add({.held = 0.0055, .frequency = 1.0f, .volume = 0.3f, .wave = Waveform::Noise,
              .envelope = {0.0005f, 0.005f, 0.0f, 0.004f}});
    snap.LowPass(4000.0f);
    click.Mix(snap, 1.0f);
    click.Normalize(0.45f);
    return click.TakeClip(SoundEffectName(SoundEffect::Click));
}

engine::AudioClip Purchase() {
    Synth chime = Synth::OneShot(1);
    AddTine(chime, 0.0, 88.0f, 0.5f, 0.0f, 0.35);  // E6
    AddTine(chime, 0.075, 95.0f, 0.5f, 0.0f, 0.5); // B6
    chime.Normalize(0.6f);
    return chime.TakeClip(SoundEffectName(SoundEffect::Purchase));
}

engine::AudioClip Refusal() {
    Synth blip = Synth::OneShot(1);
    blip.Add({.held = 0.11, .frequency = 220.0f, .glideTo = 165.0f, .volume = 0.5f, .wave = Waveform::Triangle,
              .envelope = {0.006f, 0.08f, 0.6f, 0.09f}});
    blip.LowPass(1200.0f);
    blip.Normalize(0.45f);
    return blip.TakeClip(SoundEffectName(SoundEffect::Refusal));
}

engine::AudioClip Prestige() {
    Synth flourish = Synth::OneShot(1);
    // Up through three octaves of C major, then a warm chord that holds.
    double at = 0.0;
    for (const float midi : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f, 96.0f}) {
        AddTine(flourish, at, midi, 0.35f, 0.0f, 0.7);
        at += 0.065;
    }
    for (const float midi : {48.0f, 55.0f, 60.0f, 64.0f, 67.0f}) {
        flourish.Add({.start = 0.05, .held = 0.8, .frequency = MidiToFrequency(midi), .volume = 0.16f,
                      .wave = Waveform::Triangle, .envelope = {0.25f, 0.3f, 0.8f, 0.7f}});
    }
    AddTine(flourish, at + 0.06, 100.0f, 0.3f, 0.0f, 1.0); // a last sparkle on E7
    flourish.Normalize(0.7f);
    return flourish.TakeClip(SoundEffectName(SoundEffect::Prestige));
}

engine::AudioClip ItemAward() {
    Synth sparkle = Synth::OneShot(1);
    double at = 0.0;
    for (const float midi : {91.0f, 95.0f, 98.0f, 103.0f}) { // G major, climbing
        AddTine(sparkle, at, midi, 0.35f, 0.0f, 0.45);
        at += 0.05;
    }
    sparkle.Add({.held = 0.25, .frequency = MidiToFrequency(67.0f), .volume = 0.2f, .wave = Waveform::Triangle,
                 .envelope = {0.03f, 0.2f, 0.5f, 0.35f}});
    sparkle.Normalize(0.6f);
    return sparkle.TakeClip(SoundEffectName(SoundEffect::ItemAward));
}

} // namespace

const char* SoundEffectName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Click: return "Click";
        case SoundEffect::Purchase: return "Purchase";
        case SoundEffect::Refusal: return "Refusal";
        case SoundEffect::Prestige: return "Prestige";
        case SoundEffect::ItemAward: return "ItemAward";
    }
    return "Unknown";
}

engine::AudioClip MakeMusic() { return ComposeMusic(); }

engine::AudioClip MakeSoundEffect(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Click: return Click();
        case SoundEffect::Purchase: return Purchase();
        case SoundEffect::Refusal: return Refusal();
        case SoundEffect::Prestige: return Prestige();
        case SoundEffect::ItemAward: return ItemAward();
    }
    return {};
}

std::shared_ptr<SoundBank> SoundBank::MakeEffects() {
    auto bank = std::make_shared<SoundBank>();
    for (std::size_t i = 0; i < kSoundEffectCount; ++i)
        bank->effects[i] = std::make_shared<const engine::AudioClip>(MakeSoundEffect(static_cast<SoundEffect>(i)));
    return bank;
}

std::shared_ptr<const SoundBank> SoundBank::Make() {
    std::shared_ptr<SoundBank> bank = MakeEffects();
    bank->music = std::make_shared<const engine::AudioClip>(MakeMusic());
    return bank;
}

} // namespace game
