#include "platform/audio/sdl_generated_sounds.h"

#include <algorithm>
#include <cmath>

namespace fd {
namespace {

constexpr double kTau = 6.283185307179586;

double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<int16_t> toSamples(const std::vector<double>& signal, double peak) {
    double loudest = 1e-9;
    for (double s : signal)
        loudest = std::max(loudest, std::abs(s));
    std::vector<int16_t> out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(signal[i] / loudest * peak * 32767.0));
    return out;
}

// A tone that falls away fast: the tick of a button or a key.
std::vector<int16_t> tick(int rate, double seconds, double hz, double decay, double peak) {
    std::vector<double> s(static_cast<size_t>(seconds * rate));
    uint32_t noise = 12345;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        double hiss = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * 0.25;
        double envelope = std::exp(-t * decay) * std::min(1.0, t * rate / 24.0);
        s[i] = (std::sin(kTau * hz * t) + 0.4 * std::sin(kTau * hz * 2.01 * t) + hiss) * envelope;
    }
    // End on silence so the sample never clicks off.
    for (size_t i = 0; i < s.size() && i < 64; ++i)
        s[s.size() - 1 - i] *= i / 64.0;
    return toSamples(s, peak);
}

// Adds one note: a soft square-ish tone for the tune, or a sine for the bass.
void note(std::vector<double>& out, int rate, double start, double length, double hz, double gain,
          bool bright) {
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(length * rate);
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        double t = static_cast<double>(k) / rate;
        double attack = std::min(1.0, t / 0.01);
        double release = std::min(1.0, (length - t) / 0.05);
        double envelope = attack * std::max(0.0, release) * std::exp(-t * 2.5);
        double phase = kTau * hz * t;
        double tone = bright
                          ? std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase)
                          : std::sin(phase) + 0.2 * std::sin(2 * phase);
        out[first + k] += tone * envelope * gain;
    }
}

std::vector<int16_t> music(int rate) {
    // 120 beats a minute, eight bars of four: C, G, A minor, F, twice, with a tune on top.
    const double beat = 0.5;
    const int bars = 8;
    std::vector<double> s(static_cast<size_t>(bars * 4 * beat * rate));
    // Roots in semitones from A4, and the chord's notes above them.
    const int roots[4] = {-21, -14, -24, -16};  // C3, G3, A2, F3
    const int third[4] = {4, 4, 3, 4};
    const int tune[2][8] = {{3, 7, 10, 7, 12, 10, 7, 5}, {3, 5, 7, 10, 12, 15, 12, 10}};
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            double at = barStart + b * beat;
            note(s, rate, at, beat * 0.9, noteHz(roots[chord]), 0.5, false);
            // Off-beat chord stabs give the bounce.
            note(s, rate, at + beat * 0.5, beat * 0.4, noteHz(roots[chord] + 12 + third[chord]),
                 0.18, true);
            note(s, rate, at + beat * 0.5, beat * 0.4, noteHz(roots[chord] + 19), 0.15, true);
        }
        const int* line = tune[(bar / 2) % 2];
        for (int n = 0; n < 8; ++n) {
            int pitch = roots[chord] + 24 + line[(n + bar) % 8] - (chord == 2 ? 0 : 3);
            note(s, rate, barStart + n * beat * 0.5, beat * 0.45, noteHz(pitch), 0.3, true);
        }
    }
    return toSamples(s, 0.55);
}

}  // namespace

std::vector<int16_t> synthesize(std::string_view name, int rate) {
    if (name == "click") return tick(rate, 0.06, 1800.0, 90.0, 0.7);
    if (name == "keyclick") return tick(rate, 0.03, 3200.0, 160.0, 0.5);
    if (name == "music") return music(rate);
    return {};
}

}  // namespace fd
