/*
 * Mixes tones, noise and voice-like sounds into a mono buffer of fixed length. Tone, Noise and
 * Voice each compute a source sample, filter it, scale it by Envelope and sum it into the buffer
 * through Add, so layers may overlap freely. Phase and filter state belong to one call, but the
 * random generator is shared, so reordering Noise and Voice calls changes the samples. SoftClip,
 * Normalize and FadeOut rework the finished mix and belong after the last sound, with SoftClip
 * before Normalize if the peak is to be exact.
 */
#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/Synth.h"

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One-pole low-pass coefficient for a cutoff in Hz.
float OnePoleCoef(float hz, int rate) { return 1.0f - std::exp(float(-kTwoPi) * hz / float(rate)); }

// RBJ band-pass (constant peak gain), enough for formants.
struct BandPass {
  // The b1 term of this filter is zero and is left out. Set does not touch the stored inputs and
  // outputs, so a formant can move mid-sound without restarting the filter.
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(float hz, float q, int rate) {
    const double w = kTwoPi * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = float(alpha / a0);
    b2 = float(-alpha / a0);
    a1 = float(-2.0 * std::cos(w) / a0);
    a2 = float((1.0 - alpha) / a0);
  }
  float Run(float x) {
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Moves by equal ratios in equal times: 400 to 100 is at 200 halfway. An end of 0 means no glide,
// and the check also keeps the division and power valid.
float Glide(float from, float to, double t01) {
  if (to <= 0 || from <= 0) return from;
  return from * std::pow(to / from, float(t01));
}

}  // namespace

Renderer::Renderer(int sampleRate, double seconds, uint64_t seed)
    : rate_(sampleRate), buf_(static_cast<size_t>(std::max(0.0, seconds) * sampleRate)), rng_(seed) {}

// Sums rather than overwrites. With wrap on, index 2300 in a buffer of 2205 lands at 95; with wrap
// off it is dropped. The empty check must come before the modulo.
void Renderer::Add(int64_t index, float value) {
  const auto n = static_cast<int64_t>(buf_.size());
  if (n == 0) return;
  if (index >= n) {
    if (!wrap_) return;
    index %= n;
  }
  if (index >= 0) buf_[static_cast<size_t>(index)] += value;
}

// Multiplies three parts: the linear rise, a decay that counts from the end of the attack, and a
// release measured back from the end.
float Renderer::Envelope(double t, double duration, float attack, float decay, float release) const {
  float env = attack > 0 && t < attack ? float(t / attack) : 1.0f;
  if (decay > 0 && t > attack) env *= std::exp(-float(t - attack) / decay);
  const double left = duration - t;
  if (release > 0 && left < release) env *= float(std::max(0.0, left / release));
  return env;
}

void Renderer::Tone(const ToneDef& def) {
  const auto first = static_cast<int64_t>(def.start * rate_);
  const auto count = static_cast<int64_t>(def.duration * rate_);
  // A coefficient of 1 makes lp equal the oscillator output, which turns the filter off without a
  // branch in the loop.
  const float lpCoef = def.lowpassHz > 0 ? OnePoleCoef(def.lowpassHz, rate_) : 1.0f;
  double phase = 0;
  float lp = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = double(i) / rate_;
    float freq = Glide(def.freqStart, def.freqEnd, t / def.duration);
    if (def.vibratoDepth > 0)
      freq *= std::pow(2.0f, def.vibratoDepth / 12.0f * float(std::sin(kTwoPi * def.vibratoHz * t)));
    // Summing the phase keeps the wave continuous while glide and vibrato change the frequency.
    phase += double(freq) / rate_;
    lp += lpCoef * (Oscillate(def.wave, phase) - lp);
    Add(first + i, lp * def.amp * Envelope(t, def.duration, def.attack, def.decay, def.release));
  }
}

void Renderer::Noise(const NoiseDef& def) {
  const auto first = static_cast<int64_t>(def.start * rate_);
  const auto count = static_cast<int64_t>(def.duration * rate_);
  float lp = 0, hpIn = 0, hpOut = 0;
  const float hpCoef = def.highpassHz > 0 ? OnePoleCoef(def.highpassHz, rate_) : 0.0f;
  for (int64_t i = 0; i < count; ++i) {
    const double t = double(i) / rate_;
    float x = rng_.Bipolar();
    if (def.lowpassHz > 0) {
      const float cutoff = Glide(def.lowpassHz, def.lowpassEndHz, t / def.duration);
      lp += OnePoleCoef(cutoff, rate_) * (x - lp);
      x = lp;
    }
    if (def.highpassHz > 0) {
      hpIn += hpCoef * (x - hpIn);  // low part, removed below
      hpOut = x - hpIn;
      x = hpOut;
    }
    Add(first + i, x * def.amp * Envelope(t, def.duration, def.attack, def.decay, def.release));
  }
}

void Renderer::Voice(const VoiceDef& def) {
  const auto first = static_cast<int64_t>(def.start * rate_);
  const auto count = static_cast<int64_t>(def.duration * rate_);
  BandPass f1, f2;
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = double(i) / rate_;
    const double t01 = t / def.duration;
    // Recomputing the coefficients every 32 samples saves trigonometry while still following the
    // glide. Sample 0 is included, since the filters start with zero coefficients and would be
    // silent.
    if (i % 32 == 0) {
      f1.Set(Glide(def.formant1, def.formantEnd1, t01), 6.0f, rate_);
      f2.Set(Glide(def.formant2, def.formantEnd2, t01), 8.0f, rate_);
    }
    phase += double(Glide(def.pitchStart, def.pitchEnd, t01)) / rate_;
    // A saw is rich in harmonics, which the formants then shape into a vowel.
    const float source = (1.0f - def.breath) * Oscillate(Wave::Saw, phase) + def.breath * rng_.Bipolar();
    const float y = 2.5f * f1.Run(source) + 1.5f * f2.Run(source);
    Add(first + i, y * def.amp * Envelope(t, def.duration, def.attack, 0, def.release));
  }
}

void Renderer::Normalize(float peak) {
  float maxAbs = 0;
  for (float s : buf_) maxAbs = std::max(maxAbs, std::fabs(s));
  // A silent buffer has no peak to divide by and stays as it is.
  if (maxAbs <= 0) return;
  const float k = peak / maxAbs;
  for (float& s : buf_) s *= k;
}

void Renderer::FadeOut(double seconds) {
  const auto n = static_cast<int64_t>(buf_.size());
  const auto fade = std::min<int64_t>(n, static_cast<int64_t>(seconds * rate_));
  // Runs backwards from the last sample, which is multiplied by 0, so the file ends in silence.
  for (int64_t i = 0; i < fade; ++i) buf_[static_cast<size_t>(n - 1 - i)] *= float(i) / float(fade);
}

void Renderer::SoftClip() {
  for (float& s : buf_) s = std::tanh(s);
}

}  // namespace synth
