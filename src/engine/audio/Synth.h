#pragma once

// A small synthesizer: the game's music and effects are made in code at start,
// so nothing is shipped or loaded. Notes (an oscillator under an envelope)
// are added into a buffer, layers are filtered and mixed, and the result
// becomes an AudioClip. Everything is plain arithmetic on the note list, so
// the same notes always give the same samples.
//
//   engine::Synth bell = engine::Synth::OneShot(1);
//   bell.Add({.held = 0.3, .frequency = 1318.5f, .volume = 0.5f, .envelope = {0.003f, 0.3f, 0.0f, 0.1f}});
//   bell.Normalize(0.7f);
//   engine::AudioClip clip = bell.TakeClip("Chime");
//
// A loop has a fixed length, and what sounds past its end (a release tail, a
// filter's memory) is wrapped onto its start, as if it were played again and
// again: the seam is then as smooth as any other point of it.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform {
    Sine,
    Triangle,
    SoftSquare, // a square with sloped edges: hollow like a square, without its buzz
    Noise,      // white, from a fixed seed per note
};

// Levels 0..1 over seconds. The attack rises linearly to 1, the decay falls
// to the sustain level while the note is held, the release falls to exactly
// 0. Decay and release follow a curve that starts steep like a plucked
// string and still lands on its target at the stated time. A note held for
// less than its attack is held until the attack is done.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.6f;
    float release = 0.2f;

    // Level t seconds after the note's start, for a note held `held` seconds.
    float Level(double t, double held) const;
    // When the level reaches 0 for good.
    double End(double held) const;
};

struct Note {
    double start = 0.0; // seconds from the start of the buffer
    double held = 0.1;  // seconds until the release begins
    float frequency = 440.0f;
    float glideTo = 0.0f; // the frequency at the release, sliding there; 0 keeps it steady
    float volume = 0.5f;
    float pan = 0.0f; // -1 left .. +1 right; ignored in mono
    Waveform wave = Waveform::Sine;
    Envelope envelope;
};

// The gentlest low-pass there is: one pole, -6 dB per octave above cutoff.
class OnePoleLowPass {
public:
    OnePoleLowPass(float cutoffHz, int sampleRate);
    float Process(float x)
    {
        // Written so that only one multiply-add waits on the last output.
        state_ = state_ * keep_ + coefficient_ * x;
        return state_;
    }

private:
    float coefficient_ = 1.0f;
    float keep_ = 0.0f; // 1 - coefficient_
    float state_ = 0.0f;
};

// Equal-tempered pitch: 69 is A4 at 440 Hz, 60 middle C.
float MidiToFrequency(float note);

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // Grows to hold every note added, release tail included. Both take 1 or
    // 2 channels and throw std::invalid_argument for any other count.
    static Synth OneShot(int channels);
    // Exactly `seconds` long (rounded to a frame); see the header comment.
    static Synth Loop(double seconds, int channels);

    void Add(const Note& note);
    // Mixes another buffer of the same channel count in at `gain`, starting
    // `at` seconds in (wrapped round when this one loops); another count
    // throws std::invalid_argument and changes nothing.
    void Mix(const Synth& other, float gain, double at = 0.0);
    // Filters every channel; a loop is filtered as a ring.
    void LowPass(float cutoffHz);
    // Scales so the largest sample is `peak`; silence stays silent.
    void Normalize(float peak);

    float Peak() const;
    int channels() const { return channels_; }
    bool loops() const { return loop_; }
    std::size_t frames() const;
    const std::vector<float>& samples() const { return samples_; }

    // The samples as a clip at kSampleRate; the synth is left empty.
    AudioClip TakeClip(std::string name);

private:
    Synth(std::size_t frames, int channels, bool loop);
    void AddBlock(std::size_t frame, const float* block, std::size_t count, float left, float right);

    int channels_ = 1;
    bool loop_ = false;
    std::vector<float> samples_;
    std::uint32_t noteCount_ = 0; // seeds each noise note differently, and the same way each time
};

} // namespace engine
