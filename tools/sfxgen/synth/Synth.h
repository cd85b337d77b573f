#pragma once
// A tiny offline synthesiser shared by the sound generators: oscillators,
// noise, envelopes, a couple of filters and a 16-bit WAV writer. Everything is
// deterministic: noise comes from a seeded generator, never from the clock.

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

using Buffer = std::vector<float>;  // mono samples, nominally -1..1

// xorshift64*: small, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint32_t Next();
  float Uniform();            // 0..1
  float Bipolar();            // -1..1
  int Range(int lo, int hi);  // lo..hi inclusive

 private:
  uint64_t state_;
};

enum class Wave { Sine, Square, Pulse25, Triangle, Saw };

// Value of a wave at a phase given in cycles.
float Oscillate(Wave wave, double phase);

float MidiToHz(float note);

// A pitched note. Amplitude rises linearly over `attack`, then falls by e
// every `decay` seconds (0 holds it), and fades out over `release` at the end.
struct ToneDef {
  double start = 0;       // seconds
  double duration = 0.1;  // seconds
  float freqStart = 440;  // Hz
  float freqEnd = 0;      // Hz at the end, exponential glide; 0 keeps freqStart
  Wave wave = Wave::Square;
  float amp = 0.5f;        // peak, 0..1
  float attack = 0.002f;   // seconds
  float decay = 0;         // seconds per e-fold, 0 = sustain
  float release = 0.01f;   // seconds
  float vibratoHz = 0;     // Hz
  float vibratoDepth = 0;  // semitones
  float lowpassHz = 0;     // one-pole low-pass on the note, 0 = off
};

struct NoiseDef {
  double start = 0;        // seconds
  double duration = 0.1;   // seconds
  float amp = 0.5f;        // peak, 0..1
  float attack = 0.001f;   // seconds
  float decay = 0.05f;     // seconds per e-fold, 0 = sustain
  float release = 0.005f;  // seconds
  float lowpassHz = 0;     // 0 = off
  float lowpassEndHz = 0;  // sweep target of the low-pass, 0 = no sweep
  float highpassHz = 0;    // 0 = off
};

// A vowel-like blip: a buzzing source at a gliding pitch through two formant
// band-passes. Sounds like a voice without being one.
struct VoiceDef {
  double start = 0;        // seconds
  double duration = 0.2;   // seconds
  float pitchStart = 300;  // Hz
  float pitchEnd = 250;    // Hz
  float formant1 = 800;    // Hz ("a" is about 800 / 1200)
  float formant2 = 1200;   // Hz
  float formantEnd1 = 0;   // Hz at the end, 0 = no glide (vowel change)
  float formantEnd2 = 0;
  float breath = 0.15f;   // noise share of the source, 0..1
  float amp = 0.5f;       // peak, 0..1
  float attack = 0.01f;   // seconds
  float release = 0.05f;  // seconds
};

class Renderer {
 public:
  Renderer(int sampleRate, double seconds, uint64_t seed);

  int SampleRate() const { return rate_; }
  Buffer& Samples() { return buf_; }
  Rng& Random() { return rng_; }
  // With wrap on, samples written past the end land at the start, so a loop
  // whose last notes ring over the bar line still joins without a seam.
  void SetWrap(bool wrap) { wrap_ = wrap; }

  void Tone(const ToneDef& def);
  void Noise(const NoiseDef& def);
  void Voice(const VoiceDef& def);

  void Normalize(float peak);    // scales so the loudest sample is `peak`
  void FadeOut(double seconds);  // linear fade over the last seconds
  void SoftClip();               // tanh, keeps mixes from wrapping

 private:
  void Add(int64_t index, float value);
  float Envelope(double t, double duration, float attack, float decay, float release) const;

  int rate_;
  Buffer buf_;
  Rng rng_;
  bool wrap_ = false;
};

// 16-bit PCM mono. False with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples, int sampleRate, std::string& error);

}  // namespace synth
