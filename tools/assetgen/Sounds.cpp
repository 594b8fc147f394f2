/*
 * Synthesises the app's sounds sample by sample from a few parts: clicks, thumps, pings, slides
 * and noise blasts. The parts add into a wave, so they overlap freely, but Room echoes just what
 * is there when it runs and so follows the parts it should reflect. Shot renders a voice, adds the
 * action and ends with Finish; the looping sounds go through Loop and set their own level instead,
 * since faded edges would be heard at the seam. Noise comes from a seeded generator handed along,
 * so the order of calls shapes the result.
 */
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Biquad.h"
#include "tools/assetgen/Random.h"

namespace assetgen::sounds {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDt = 1.0f / Wave::kRate;

using BQ = Biquad::Kind;

std::size_t At(float seconds) {
    // Truncates to a whole sample; seconds must not be negative, as the result is unsigned.
    return static_cast<std::size_t>(seconds * Wave::kRate);
}

float Midi(int note) {
    // Note 69 is 440 Hz and 12 notes double the frequency: 57 gives 220, 45 gives 110.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A short burst of band-passed noise: clicks, clacks and the crack of a shot.
void Click(Wave& w, float start, float centre, float decay, float level, Random& rng) {
    Biquad band(BQ::BandPass, centre, 1.2f);
    // After eight decay times about 0.0003 of the level is left, so the rest is dropped. The
    // length also sets how many numbers are drawn, so a new decay changes the noise of later parts
    // sharing rng.
    const std::size_t n = At(decay * 8.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        w.Add(At(start) + i, level * band.Process(rng.Signed()) * std::exp(-t / decay));
    }
}

// A falling sine: the low thump of a shot, a kick drum, a heavy clunk, an interface blip.
void Thump(Wave& w, float start, float from, float to, float sweep, float decay, float level) {
    float phase = 0.0f;
    const std::size_t n = At(decay * 7.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The pitch covers 63% of the remaining way in each `sweep` seconds: going from 120 to 38
        // Hz, it is near 68 Hz after the first.
        const float f = to + (from - to) * std::exp(-t / sweep);
        // Phase is summed step by step because the frequency changes; multiplying a moving f by t
        // would bend the pitch wrongly.
        phase += 2.0f * kPi * f * kDt;
        w.Add(At(start) + i, level * std::sin(phase) * std::exp(-t / decay));
    }
}

// A metallic ping from a few inharmonic partials.
void Ping(Wave& w, float start, float frequency, float level) {
    // Must ascend, as the loop below ends at the first partial that is too high.
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float decays[] = {0.05f, 0.03f, 0.018f, 0.01f};
    const std::size_t n = At(0.3f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) {
            // Partials above the highest frequency a file can hold would fold back as false tones.
            if (frequency * ratios[k] > 0.45f * Wave::kRate) break;
            s += std::sin(2.0f * kPi * frequency * ratios[k] * t) * std::exp(-t / decays[k]) / (1.0f + k);
        }
        w.Add(At(start) + i, level * s);
    }
}

// Noise through a low-pass whose cut-off falls from `from` to `to`: the body and tail of a blast.
void Blast(Wave& w, float from, float to, float sweep, float decay, float level, Random& rng) {
    // One filter runs through the whole wave, retuned at each sample. The blast starts at sample
    // 0, so a later one needs a wave of its own, as in Rail.
    Biquad low(BQ::LowPass, from, 0.8f);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        low.Tune(to + (from - to) * std::exp(-t / sweep));
        w[i] += level * low.Process(rng.Signed()) * std::exp(-t / decay);
    }
}

// Early reflections of a small room.
void Room(Wave& w, float size) {
    // Echoes read this copy, not w, or later ones would pick up the earlier ones as well. The wave
    // must not be empty.
    const std::vector<float> dry(&w[0], &w[0] + w.size());
    const float delays[] = {0.019f, 0.031f, 0.047f};
    const float gains[] = {0.32f, 0.22f, 0.14f};
    for (int k = 0; k < 3; ++k) {
        // size stretches the delays: 1 gives 19, 31 and 47 ms, 2 gives 38, 62 and 94. Starting at
        // d keeps i - d from wrapping below zero.
        const std::size_t d = At(delays[k] * size);
        for (std::size_t i = d; i < w.size(); ++i)
            w[i] += gains[k] * dry[i - d];
    }
}

void Finish(Wave& w) {
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::tanh(1.4f * w[i]);
    w.Normalise(0.92f);
    w.FadeEdges(0.001f, 0.03f);
}

// Higher pitch raises the filters and shortens the noise body; weight lengthens the thump. The
// suppressed branch leaves out the long tail and lowers the cut-off and the click, 0.4 against
// 2.5. Both branches divide by pitch, so it must not be zero.
Wave Ballistic(const ShotVoice& v, Random& rng, bool suppressed) {
    Wave w(v.length);
    const float p = v.pitch;
    const float weight = v.weight;
    if (suppressed) {
        Blast(w, 1800.0f * p, 180.0f, 0.02f, 0.035f / p, 0.9f, rng);
        Thump(w, 0.0f, 140.0f * p, 50.0f, 0.015f, 0.04f * weight, 0.7f);
        Click(w, 0.0f, 2500.0f * p, 0.0015f, 0.4f, rng);
        Room(w, 0.6f);
    } else {
        Click(w, 0.0f, 4200.0f * p, 0.0025f / p, 2.5f, rng);
        Blast(w, 7000.0f * p, 260.0f * p, 0.03f, 0.07f * weight / p, 1.1f, rng);
        Blast(w, 900.0f * p, 300.0f, 0.2f, 0.28f * v.length, 0.25f, rng);
        Thump(w, 0.0f, 120.0f * p, 38.0f, 0.02f, 0.09f * weight, 0.9f * weight);
        Room(w, 1.0f + 0.6f * v.length);
    }
    return w;
}

Wave Energy(const ShotVoice& v, Random& rng) {
    Wave w(v.length);
    const float p = v.pitch;
    float phase = 0.0f;
    float mod = 0.0f;
    Biquad low(BQ::LowPass, 5000.0f, 0.9f);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // At pitch 1 the tone falls from 2470 Hz towards 170, reaching about 1016 after 45 ms.
        const float f = 170.0f * p + 2300.0f * p * std::exp(-t / (0.045f / p));
        mod += 2.0f * kPi * f * 1.5f * kDt;
        // The modulator sways the frequency by at most 0.8 * 60 / (2 pi), about 7.6 Hz.
        phase += 2.0f * kPi * f * kDt + 0.8f * std::sin(mod) * kDt * 60.0f;
        // The first odd harmonics of a square wave: its buzz without tones folding back from above.
        const float square = std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        const float tone = 0.6f * square + 0.45f * std::sin(2.0f * phase);
        low.Tune(1200.0f + 6000.0f * std::exp(-t / 0.08f));
        w[i] += 0.6f * low.Process(tone) * std::exp(-t / (0.3f * v.length));
    }
    Click(w, 0.0f, 3000.0f * p, 0.004f, 0.8f, rng);
    Thump(w, 0.0f, 200.0f * p, 60.0f, 0.02f, 0.05f * v.weight, 0.5f * v.weight);
    Room(w, 1.2f);
    return w;
}

Wave Rail(const ShotVoice& v, Random& rng) {
    Wave w(v.length);
    const float charge = 0.35f * v.length;
    float phase = 0.0f;
    for (std::size_t i = 0; i < At(charge); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float k = t / charge;
        // Pitch and level both grow with k squared: at pitch 1 the whine climbs from 300 towards
        // 2900 Hz, out of silence.
        phase += 2.0f * kPi * (300.0f + 2600.0f * k * k) * v.pitch * kDt;
        w[i] += 0.25f * k * k * (std::sin(phase) + 0.3f * std::sin(3.0f * phase));
    }
    // A wave of its own, since Blast fills from sample 0. A 1 s shot charges for 0.35 s and leaves
    // 0.65 s for this.
    Wave blast(v.length - charge);
    Click(blast, 0.0f, 5000.0f * v.pitch, 0.003f, 2.5f, rng);
    Blast(blast, 9000.0f, 200.0f, 0.05f, 0.25f * v.weight, 1.0f, rng);
    Thump(blast, 0.0f, 90.0f, 30.0f, 0.04f, 0.2f * v.weight, 1.0f);
    for (std::size_t i = 0; i < blast.size(); ++i)
        w.Add(At(charge) + i, blast[i]);
    Room(w, 2.0f);
    return w;
}

Wave Flare(const ShotVoice& v, Random& rng) {
    Wave w(v.length);
    Thump(w, 0.0f, 160.0f * v.pitch, 60.0f, 0.02f, 0.06f, 0.9f);
    Click(w, 0.0f, 1500.0f, 0.004f, 1.0f, rng);
    Biquad band(BQ::BandPass, 800.0f, 2.0f);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        band.Tune(700.0f + 2600.0f * t / v.length);
        // Fades in over 50 ms and decays in step with the length; the sparks below are scaled by
        // it too.
        const float env = std::min(t / 0.05f, 1.0f) * std::exp(-t / (0.45f * v.length));
        w[i] += 0.9f * band.Process(rng.Signed()) * env;
        // Sparks fizzing off the flare.
        if (rng.Unit() < 0.0015f) Click(w, t, 5000.0f, 0.001f, 0.4f * env, rng);
    }
    return w;
}

// Renders a periodic sound: events are laid out twice, and the second period, whose filters and
// tails have settled, becomes the loop, so the end flows into the start without a seam.
template <typename Layout>
Wave Loop(float seconds, Layout&& layout) {
    // layout must place the same events relative to the start it is given, so any generator it
    // uses has to be seeded inside it. What rings past the end of the first period lands at the
    // start of the second, just where the repeat needs it.
    Wave twice(2.0f * seconds);
    layout(twice, 0.0f);
    layout(twice, seconds);
    Wave loop(seconds);
    // Counted back from the end, so rounding in either wave's size cannot push the copy past the
    // last sample.
    const std::size_t offset = twice.size() - loop.size();
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i] = twice[offset + i];
    return loop;
}

// A burst of band-passed noise whose band sweeps from `from` to `to`: metal sliding on metal.
void Slide(Wave& w, float start, float seconds, float from, float to, float level, Random& rng) {
    Biquad band(BQ::BandPass, from, 1.2f);
    const std::size_t n = At(seconds);
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        band.Tune(from + (to - from) * k);
        w.Add(At(start) + i, level * band.Process(rng.Signed()) * std::sin(kPi * k));
    }
}

// The action working after the shot, at the moments the weapon in hand shows it: fully back
// at `back`, home again at `home`.
void Action(Wave& w, ActionKind kind, float back, float home, Random& rng) {
    // Times are in seconds from the start of w. Pump needs back to be at least 0.08, and Pump and
    // Lever need home at least 0.04 after back, or a start or length turns negative.
    switch (kind) {
        case ActionKind::None:
            return;
        case ActionKind::Slide:
            Click(w, back, 2400.0f, 0.003f, 0.55f, rng);
            Thump(w, back, 300.0f, 160.0f, 0.005f, 0.02f, 0.25f);
            Click(w, home, 3400.0f, 0.002f, 0.8f, rng);
            Thump(w, home, 260.0f, 140.0f, 0.01f, 0.02f, 0.3f);
            return;
        case ActionKind::Bolt:
            Click(w, back, 2800.0f, 0.0025f, 0.5f, rng);
            Click(w, home, 3600.0f, 0.002f, 0.7f, rng);
            Thump(w, home, 240.0f, 150.0f, 0.008f, 0.02f, 0.25f);
            return;
        case ActionKind::Pump:
            Slide(w, back - 0.08f, 0.08f, 1500.0f, 2600.0f, 0.45f, rng);
            Click(w, back, 2200.0f, 0.003f, 0.8f, rng);
            // Stays 20 ms clear of the clicks on both sides: back 0.2 and home 0.5 slide from 0.22
            // to 0.48.
            Slide(w, back + 0.02f, home - back - 0.04f, 2600.0f, 1500.0f, 0.4f, rng);
            Click(w, home, 3000.0f, 0.002f, 1.0f, rng);
            Thump(w, home, 220.0f, 130.0f, 0.01f, 0.03f, 0.4f);
            return;
        case ActionKind::Lever:
            // The lever thrown down (the bolt unlocking, the case out) and closed up again.
            Click(w, 0.3f * back, 2600.0f, 0.003f, 0.5f, rng);
            // Fills the time from the unlocking to back: for back 0.2, from 0.06 to 0.2.
            Slide(w, 0.3f * back, 0.7f * back, 1800.0f, 2800.0f, 0.35f, rng);
            Click(w, back, 2300.0f, 0.003f, 0.7f, rng);
            Slide(w, back + 0.02f, home - back - 0.04f, 2800.0f, 1800.0f, 0.35f, rng);
            Click(w, home, 3200.0f, 0.002f, 0.9f, rng);
            Thump(w, home, 240.0f, 140.0f, 0.01f, 0.03f, 0.35f);
            return;
        case ActionKind::Cylinder:
            Click(w, back, 4200.0f, 0.0012f, 0.35f, rng);
            Click(w, home, 3600.0f, 0.001f, 0.3f, rng);
            return;
    }
}

}  // namespace

Wave Shot(const ShotVoice& voice, ActionKind action, std::uint64_t seed) {
    Random rng(seed);
    // Copied because the length may grow, and it must do so before rendering: the voices size
    // their wave by it. A cycle of 0.6 with length 0.5 gives 0.72.
    ShotVoice v = voice;
    // Long enough for the action to be heard home.
    if (action != ActionKind::None) v.length = std::max(v.length, v.cycle + 0.12f);
    Wave w = [&] {
        switch (v.kind) {
            case ShotVoice::Kind::Ballistic:
                return Ballistic(v, rng, false);
            case ShotVoice::Kind::Suppressed:
                return Ballistic(v, rng, true);
            case ShotVoice::Kind::Energy:
                return Energy(v, rng);
            case ShotVoice::Kind::Rail:
                return Rail(v, rng);
            case ShotVoice::Kind::Flare:
                return Flare(v, rng);
        }
        // Reached for a kind outside the cases above, so the lambda still returns a wave.
        return Ballistic(v, rng, false);
    }();
    // Added after the voice's room echoes, so the action stays dry, and before Finish, so both
    // share one level.
    Action(w, action, v.ActionBack(), v.cycle, rng);
    Finish(w);
    return w;
}

Wave StunCrackle(float pitch, std::uint64_t seed) {
    constexpr float kSeconds = 1.0f;
    // Whole numbers of cycles per loop, so the hum and its wobble line up at the seam.
    const float hum = std::round(100.0f * pitch);
    Wave w = Loop(kSeconds, [&](Wave& out, float start) {
        // Seeded inside so that both passes of Loop lay out the same crackle.
        Random rng(seed);
        for (std::size_t i = 0; i < At(kSeconds); ++i) {
            const float t = static_cast<float>(i) * kDt;
            const float saw = 2.0f * (hum * t - std::floor(hum * t)) - 1.0f;
            const float wobble = 0.65f + 0.35f * std::sin(2.0f * kPi * 7.0f * t);
            out.Add(At(start) + i, 0.18f * saw * wobble);
        }
        for (int k = 0; k < 70; ++k) {
            const float t = rng.Unit() * kSeconds;
            Click(out, start + t, rng.Range(2500.0f, 7000.0f) * pitch, rng.Range(0.0006f, 0.003f),
                  rng.Range(0.3f, 1.0f), rng);
        }
    });
    Biquad high(BQ::HighPass, 70.0f, 0.7f);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::tanh(2.0f * high.Process(w[i]));
    w.Normalise(0.8f);
    return w;
}

Wave Empty() {
    Wave w(0.18f);
    Random rng(11);
    Click(w, 0.0f, 3800.0f, 0.0012f, 1.0f, rng);
    Click(w, 0.04f, 2600.0f, 0.002f, 0.5f, rng);
    Finish(w);
    return w;
}

Wave Reload() {
    Wave w(1.0f);
    Random rng(12);
    Click(w, 0.04f, 3000.0f, 0.002f, 0.8f, rng);  // magazine release
    Biquad band(BQ::BandPass, 1200.0f, 1.5f);
    for (std::size_t i = 0; i < At(0.07f); ++i) {  // magazine sliding out
        w.Add(At(0.1f) + i,
              0.35f * band.Process(rng.Signed()) * std::sin(kPi * static_cast<float>(i) / At(0.07f)));
    }
    // Thump and click share a start, so they are heard as one knock.
    Thump(w, 0.42f, 220.0f, 120.0f, 0.01f, 0.03f, 0.6f);  // new magazine seated
    Click(w, 0.42f, 2200.0f, 0.003f, 1.0f, rng);
    Biquad rack(BQ::BandPass, 2000.0f, 1.2f);
    for (std::size_t i = 0; i < At(0.09f); ++i) {  // slide pulled back
        const float k = static_cast<float>(i) / At(0.09f);
        // Rises from 1800 towards 3600 Hz between 0.66 and 0.75 s; the snap follows at 0.82, after
        // a short hold.
        rack.Tune(1800.0f + 1800.0f * k);
        w.Add(At(0.66f) + i, 0.5f * rack.Process(rng.Signed()) * std::sin(kPi * k));
    }
    Click(w, 0.82f, 3400.0f, 0.002f, 1.2f, rng);  // slide snapping home
    Thump(w, 0.82f, 260.0f, 140.0f, 0.01f, 0.025f, 0.5f);
    Finish(w);
    return w;
}

Wave BulletDrop() {
    Wave w(0.65f);
    // Gaps shrink (0.13, 0.09, 0.06, 0.04) as the levels fall, like a bounce dying out.
    const float times[] = {0.0f, 0.13f, 0.22f, 0.28f, 0.32f};
    const float levels[] = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f};
    for (int i = 0; i < 5; ++i)
        Ping(w, times[i], 3600.0f + 140.0f * static_cast<float>(i % 3), levels[i]);
    Finish(w);
    return w;
}

Wave ButtonClick() {
    Wave w(0.09f);
    Thump(w, 0.0f, 1600.0f, 900.0f, 0.01f, 0.014f, 1.0f);
    Random rng(13);
    Click(w, 0.0f, 5000.0f, 0.0008f, 0.3f, rng);
    Finish(w);
    return w;
}

Wave ButtonClose() {
    Wave w(0.16f);
    // Equal start and end frequencies hold the pitch steady, so the sweep of 1.0 has no effect.
    Thump(w, 0.0f, 880.0f, 880.0f, 1.0f, 0.025f, 1.0f);
    Thump(w, 0.06f, 620.0f, 620.0f, 1.0f, 0.025f, 0.8f);
    Finish(w);
    return w;
}

Wave LobbyTheme() {
    constexpr float kBeat = 0.6f;  // 100 beats a minute
    constexpr float kBar = 4.0f * kBeat;
    constexpr int kBars = 8;
    // A minor, F, C, G: bass root and a three-note chord each.
    const int roots[] = {45, 41, 48, 43};
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    // Eight bars of 2.4 s make a loop of 19.2 s. Plucked notes and echoes of the last bar ring
    // past its end, which Loop carries into the start.
    Wave w = Loop(kBar * kBars, [&](Wave& out, float start) {
        Random rng(21);
        for (int bar = 0; bar < kBars; ++bar) {
            const int c = bar % 4;
            const float t0 = start + kBar * static_cast<float>(bar);
            // Pad: detuned saws, slow swell, gently low-passed.
            for (int note : chords[c]) {
                // A new filter for each note, so none carries over from the last.
                Biquad low(BQ::LowPass, 1400.0f, 0.7f);
                const float f = Midi(note);
                for (std::size_t i = 0; i < At(kBar); ++i) {
                    const float t = static_cast<float>(i) * kDt;
                    float s = 0.0f;
                    for (float detune : {0.996f, 1.0f, 1.004f}) {
                        const float x = f * detune * t;
                        s += 2.0f * (x - std::floor(x)) - 1.0f;
                    }
                    // t restarts with each bar, so the level has to come down to nothing at both
                    // ends or the chord changes would click.
                    const float env = std::min(t / 0.35f, 1.0f) * std::min((kBar - t) / 0.3f, 1.0f);
                    out.Add(At(t0) + i, 0.035f * low.Process(s) * env);
                }
            }
            // Bass on eighths.
            for (int e = 0; e < 8; ++e) {
                // An octave below the root, with the last eighth an octave up: in the first bar 33
                // (55 Hz), then 45 (110 Hz).
                const float f = Midi(roots[c] - 12 + (e == 7 ? 12 : 0));
                const float te = t0 + static_cast<float>(e) * kBeat * 0.5f;
                for (std::size_t i = 0; i < At(0.28f); ++i) {
                    const float t = static_cast<float>(i) * kDt;
                    const float s = std::sin(2.0f * kPi * f * t) + 0.3f * std::sin(4.0f * kPi * f * t);
                    out.Add(At(te) + i, 0.16f * std::tanh(1.5f * s) * std::exp(-t / 0.12f));
                }
            }
            // Plucked arpeggio on sixteenths, with a second octave in the later bars.
            const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int s16 = 0; s16 < 16; ++s16) {
                // In the fifth bar the fourth sixteenth takes chords[0][1], 60, plus 12 and
                // another 12, giving 84.
                const int note = chords[c][pattern[s16 % 8]] + 12 + (bar >= 4 && s16 % 4 == 3 ? 12 : 0);
                const float f = Midi(note);
                const float ts = t0 + static_cast<float>(s16) * kBeat * 0.25f;
                const float level = s16 % 4 == 0 ? 0.07f : 0.05f;
                for (std::size_t i = 0; i < At(0.35f); ++i) {
                    const float t = static_cast<float>(i) * kDt;
                    const float x = f * t;
                    // The distance of x from the nearest whole number, 0 to 0.5, is stretched to
                    // -1 to 1: a triangle wave.
                    const float tri = 4.0f * std::fabs(x - std::floor(x + 0.5f)) - 1.0f;
                    const float v = level * tri * std::exp(-t / 0.11f);
                    out.Add(At(ts) + i, v);
                    out.Add(At(ts + 0.45f) + i, 0.35f * v);  // a dotted-eighth echo
                }
            }
            // Drums: kick on 1 and 3, clap on 2 and 4, closed hat on the off-beats.
            for (int beat = 0; beat < 4; ++beat) {
                const float tb = t0 + static_cast<float>(beat) * kBeat;
                // beat counts from 0, so the even ones are 1 and 3.
                if (beat % 2 == 0) {
                    Thump(out, tb, 130.0f, 45.0f, 0.03f, 0.12f, 0.45f);
                } else {
                    Click(out, tb, 1500.0f, 0.03f, 0.25f, rng);
                }
                Click(out, tb + 0.5f * kBeat, 8000.0f, 0.008f, 0.12f, rng);
            }
        }
    });
    w.Normalise(0.8f);
    return w;
}

}  // namespace assetgen::sounds
