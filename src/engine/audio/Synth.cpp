#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The envelope and a glide's pitch move slowly next to the waveform: they are
// worked out once per block and drawn straight between, which keeps a long
// piece cheap to make at start.
constexpr std::size_t kControlBlock = 32;

// 1 at 0, 0 at 1, steep at first.
double Fall(double x)
{
    return (1.0 - x) * std::exp(-3.0 * x);
}

std::size_t FramesOf(double seconds)
{
    return seconds > 0.0 ? static_cast<std::size_t>(std::llround(seconds * Synth::kSampleRate)) : 0;
}

// One cycle of a sine, read with straight lines between its points: within
// a millionth of the true sine, and far cheaper than calling it per sample.
constexpr std::size_t kSineTable = 4096;

const std::array<float, kSineTable + 1>& SineTable()
{
    static const std::array<float, kSineTable + 1> table = [] {
        std::array<float, kSineTable + 1> t {};
        for (std::size_t i = 0; i <= kSineTable; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTable));
        return t;
    }();
    return table;
}

// The phase is a 32-bit fraction of a cycle: it wraps round by itself and
// costs no rounding per sample.
constexpr double kPhaseUnit = 4294967296.0; // 2^32
constexpr float kPhaseToFloat = 1.0f / 4294967296.0f;

// Rises from 0, like the sine, so a note starts without a jump. Read as a
// signed fraction, the phase a quarter cycle on is s in -0.5..0.5, and the
// wave is 4|s| - 1: no branch, and the compiler can do several at once.
float Triangle(std::uint32_t phase)
{
    const auto s = static_cast<std::int32_t>(phase + 0x40000000u);
    return 4.0f * std::abs(static_cast<float>(s) * kPhaseToFloat) - 1.0f;
}

// One note's waveform, a block at a time.
class Oscillator {
public:
    Oscillator(Waveform wave, std::uint32_t seed)
        : wave_(wave)
        , noise_(seed * 2654435761u + 0x9E3779B9u)
    {
    }

    // `count` samples at `frequency` into out.
    void Fill(float* out, std::size_t count, double frequency)
    {
        const auto increment = static_cast<std::uint32_t>(std::llround(frequency / Synth::kSampleRate * kPhaseUnit));
        switch (wave_) {
        case Waveform::Sine: {
            const auto& table = SineTable();
            constexpr unsigned kFractionBits = 32 - 12; // 4096 points
            constexpr float kFraction = 1.0f / static_cast<float>(1u << kFractionBits);
            for (std::size_t i = 0; i < count; ++i, phase_ += increment) {
                const std::uint32_t index = phase_ >> kFractionBits;
                const float t = static_cast<float>(phase_ & ((1u << kFractionBits) - 1)) * kFraction;
                out[i] = table[index] + (table[index + 1] - table[index]) * t;
            }
            break;
        }
        case Waveform::Triangle:
            for (std::size_t i = 0; i < count; ++i, phase_ += increment)
                out[i] = Triangle(phase_);
            break;
        case Waveform::SoftSquare:
            for (std::size_t i = 0; i < count; ++i, phase_ += increment)
                out[i] = std::clamp(3.0f * Triangle(phase_), -1.0f, 1.0f);
            break;
        case Waveform::Noise:
            for (std::size_t i = 0; i < count; ++i) {
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                out[i] = static_cast<float>(noise_) * (2.0f * kPhaseToFloat) - 1.0f;
            }
            break;
        }
    }

private:
    Waveform wave_;
    std::uint32_t noise_;
    std::uint32_t phase_ = 0;
};

} // namespace

float Envelope::Level(double t, double held) const
{
    const auto whileHeld = [this](double u) {
        if (u < attack)
            return u / attack;
        u -= attack;
        if (u < decay)
            return sustain + (1.0 - sustain) * Fall(u / decay);
        return static_cast<double>(sustain);
    };
    // A note shorter than its attack still reaches full level first.
    held = std::max(held, static_cast<double>(attack));
    if (t < 0.0)
        return 0.0f;
    if (t < held)
        return static_cast<float>(whileHeld(t));
    const double r = t - held;
    if (r >= release)
        return 0.0f;
    return static_cast<float>(whileHeld(held) * Fall(r / release));
}

double Envelope::End(double held) const
{
    return std::max(held, static_cast<double>(attack)) + static_cast<double>(release);
}

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate)
{
    if (cutoffHz > 0.0f && sampleRate > 0)
        coefficient_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate));
    keep_ = 1.0f - coefficient_;
}

float MidiToFrequency(float note)
{
    return static_cast<float>(440.0 * std::pow(2.0, (static_cast<double>(note) - 69.0) / 12.0));
}

Synth::Synth(std::size_t frames, int channels, bool loop)
    : channels_(channels)
    , loop_(loop)
{
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("Synth: mono or stereo only, not " + std::to_string(channels) + " channels");
    samples_.assign(frames * static_cast<std::size_t>(channels_), 0.0f);
}

Synth Synth::OneShot(int channels)
{
    return Synth(0, channels, false);
}

Synth Synth::Loop(double seconds, int channels)
{
    return Synth(std::max<std::size_t>(FramesOf(seconds), 1), channels, true);
}

std::size_t Synth::frames() const
{
    return samples_.size() / static_cast<std::size_t>(channels_);
}

void Synth::Add(const Note& note)
{
    const std::uint32_t seed = ++noteCount_;
    const std::size_t first = FramesOf(note.start);
    const std::size_t length = FramesOf(note.envelope.End(note.held));
    if (length == 0 || !(note.frequency > 0.0f) || !(note.volume > 0.0f))
        return;
    if (!loop_ && first + length > frames())
        samples_.resize((first + length) * static_cast<std::size_t>(channels_), 0.0f);

    // Equal power across the two sides; a mono buffer takes the note whole.
    const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float left = channels_ == 2 ? static_cast<float>(std::cos(angle)) : 1.0f;
    const float right = static_cast<float>(std::sin(angle));

    const bool glides = note.glideTo > 0.0f && note.glideTo != note.frequency && note.held > 0.0;
    const double ratio = glides ? static_cast<double>(note.glideTo) / note.frequency : 1.0;
    const auto frequencyAt = [&](double t) {
        return glides ? note.frequency * std::pow(ratio, std::clamp(t / note.held, 0.0, 1.0)) : note.frequency;
    };
    const auto secondsAt = [](std::size_t frame) { return static_cast<double>(frame) / kSampleRate; };

    Oscillator oscillator(note.wave, seed);
    std::array<float, kControlBlock> block {};
    double levelStart = note.envelope.Level(0.0, note.held);
    for (std::size_t from = 0; from < length; from += kControlBlock) {
        const std::size_t count = std::min(kControlBlock, length - from);
        const double levelEnd = note.envelope.Level(secondsAt(from + count), note.held);
        oscillator.Fill(block.data(), count, frequencyAt(secondsAt(from)));
        const auto gain = static_cast<float>(levelStart) * note.volume;
        const auto step = static_cast<float>((levelEnd - levelStart) / static_cast<double>(count)) * note.volume;
        for (std::size_t i = 0; i < count; ++i)
            block[i] *= gain + step * static_cast<float>(i);
        AddBlock(first + from, block.data(), count, left, right);
        levelStart = levelEnd;
    }
}

void Synth::AddBlock(std::size_t frame, const float* block, std::size_t count, float left, float right)
{
    const std::size_t n = frames();
    const auto stride = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < count;) {
        std::size_t at = frame + i;
        if (at >= n) {
            if (!loop_)
                return;
            at %= n;
        }
        // Up to the buffer's end in one run; a loop's wrap starts the next.
        const std::size_t run = std::min(count - i, n - at);
        float* out = samples_.data() + at * stride;
        if (stride == 2) {
            for (std::size_t k = 0; k < run; ++k) {
                out[2 * k] += block[i + k] * left;
                out[2 * k + 1] += block[i + k] * right;
            }
        } else {
            for (std::size_t k = 0; k < run; ++k)
                out[k] += block[i + k];
        }
        i += run;
    }
}

void Synth::Mix(const Synth& other, float gain, double at)
{
    if (other.channels_ != channels_)
        throw std::invalid_argument("Synth: cannot mix " + std::to_string(other.channels_) + " channels into "
                                    + std::to_string(channels_));
    const std::size_t offset = FramesOf(at) * static_cast<std::size_t>(channels_);
    if (!loop_ && offset + other.samples_.size() > samples_.size())
        samples_.resize(offset + other.samples_.size(), 0.0f);
    const std::size_t n = samples_.size();
    if (n == 0)
        return;
    std::size_t to = offset % n;
    for (std::size_t from = 0; from < other.samples_.size();) {
        if (to >= n) {
            if (!loop_)
                return;
            to = 0; // round again from the loop's start
        }
        const std::size_t run = std::min(other.samples_.size() - from, n - to);
        for (std::size_t k = 0; k < run; ++k)
            samples_[to + k] += other.samples_[from + k] * gain;
        from += run;
        to += run;
    }
}

void Synth::LowPass(float cutoffHz)
{
    const std::size_t n = frames();
    const auto stride = static_cast<std::size_t>(channels_);
    for (std::size_t c = 0; c < stride; ++c) {
        // A copy per channel: the filter's state stays in a register while
        // it walks the samples.
        OnePoleLowPass filter(cutoffHz, kSampleRate);
        float* samples = samples_.data() + c;
        if (loop_) {
            // Run the filter over the loop's last second first, so that it
            // enters the start with the memory it has when the loop comes round.
            for (std::size_t f = n - std::min<std::size_t>(n, kSampleRate); f < n; ++f)
                filter.Process(samples[f * stride]);
        }
        for (std::size_t f = 0; f < n; ++f)
            samples[f * stride] = filter.Process(samples[f * stride]);
    }
}

void Synth::Normalize(float peak)
{
    const float now = Peak();
    if (now <= 0.0f)
        return;
    const float scale = peak / now;
    for (float& s : samples_)
        s *= scale;
}

float Synth::Peak() const
{
    float peak = 0.0f;
    for (const float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

AudioClip Synth::TakeClip(std::string name)
{
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = channels_;
    clip.samples = std::move(samples_);
    samples_.clear();
    return clip;
}

} // namespace engine
