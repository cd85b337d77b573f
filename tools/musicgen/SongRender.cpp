// Turns a SongDef into samples. The melody is made of two seeded two-bar
// motifs in an A A' B A shape; each note is a scale step above the current
// bar's chord, so the tune follows the harmony wherever the motif goes.

#include <algorithm>

#include "tools/musicgen/Song.h"

namespace musicgen {

namespace {

using synth::MidiToHz;
using synth::NoiseDef;
using synth::Renderer;
using synth::ToneDef;
using synth::Wave;

// Plays a song into one Renderer, bar by bar: pad, bass, arpeggio, drums, then the seeded lead.
// Pitches stay scale degrees until Degree turns them into MIDI notes, so a new scale moves pad,
// bass, arpeggio and lead together. The motifs are drawn once before the bar loop and reused by
// its phrases. A written-out melody replaces them and is added after the loop, before the whole
// mix is clipped and levelled.
struct MotifNote {
  int step = 0;    // sixteenths within the two bars
  int length = 2;  // sixteenths
  int offset = 0;  // scale steps above the chord root
};
using Motif = std::vector<MotifNote>;

// Rounds the octave down, not towards zero, so the index stays within the scale for negative
// degrees too. With root 60 and the major scale, degree 9 gives octave 1, index 2 and note 76;
// degree -2 gives octave -1, index 5 and note 57. The scale must not be empty.
int Degree(const SongDef& song, int degree) {
  const int n = static_cast<int>(song.scale.size());
  const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  const int index = degree - octave * n;
  return song.root + 12 * octave + song.scale[static_cast<size_t>(index)];
}

Motif MakeMotif(const SongDef& song, synth::Rng& rng) {
  Motif motif;
  int offset = rng.Range(0, 4);
  for (int eighth = 0; eighth < 16; ++eighth) {
    const bool strong = eighth % 4 == 0;
    if (!strong && rng.Range(0, 99) >= song.melodyDensity) continue;
    // Steps of one or two, an occasional leap; strong beats pull to chord tones.
    const int r = rng.Range(0, 9);
    offset += r < 4 ? 1 : r < 8 ? -1 : (r == 8 ? 2 : -2);
    offset = std::clamp(offset, -2, 7);
    // Even offsets 0, 2 and 4 are the root, third and fifth of the chord. An odd one moves towards
    // 4, so 3 and 5 become 4 and 7 becomes 6, which keeps it within the clamp.
    if (strong && offset % 2 != 0) offset += offset < 4 ? 1 : -1;
    motif.push_back({eighth * 2, 2, offset});
  }
  for (size_t i = 0; i + 1 < motif.size(); ++i) motif[i].length = motif[i + 1].step - motif[i].step;
  if (!motif.empty()) motif.back().length = std::min(6, 32 - motif.back().step);
  return motif;
}

void Drums(Renderer& r, const SongDef& song, double stepSec, int bar) {
  const double barStart = bar * 16 * stepSec;
  const bool fill = bar % 4 == 3;
  for (int s = 0; s < 16; ++s) {
    const double t = barStart + s * stepSec;
    const auto at = [&](const std::string& p) { return !p.empty() && p[static_cast<size_t>(s) % p.size()] == 'x'; };
    if (at(song.kick)) {
      r.Tone({.start = t,
              .duration = 0.22,
              .freqStart = 150,
              .freqEnd = 42,
              .wave = Wave::Sine,
              .amp = 0.55f,
              .decay = 0.09f});
      r.Noise({.start = t, .duration = 0.01, .amp = 0.15f, .decay = 0.003f, .lowpassHz = 3000});
    }
    // Every fourth bar (3, 7, 11) fills its last four steps with snare, but only in songs whose
    // pattern has a snare hit at all.
    const bool fillHit = fill && s >= 12 && !song.snare.empty() && song.snare.find('x') != std::string::npos;
    if (at(song.snare) || fillHit) {
      r.Noise({.start = t,
               .duration = 0.18,
               .amp = fillHit ? 0.22f : 0.3f,
               .decay = 0.05f,
               .lowpassHz = 6000,
               .highpassHz = 700});
      r.Tone({.start = t,
              .duration = 0.08,
              .freqStart = 190,
              .freqEnd = 150,
              .wave = Wave::Triangle,
              .amp = 0.2f,
              .decay = 0.03f});
    }
    if (at(song.hat))
      r.Noise({.start = t, .duration = 0.05, .amp = s % 4 == 0 ? 0.12f : 0.08f, .decay = 0.012f, .highpassHz = 6000});
  }
}

}  // namespace

synth::Buffer RenderSong(const SongDef& song, int sampleRate) {
  const double stepSec = 60.0 / song.bpm / 4.0;
  const double length = song.bars * 16 * stepSec + (song.loop ? 0.0 : song.tailSeconds);
  Renderer r(sampleRate, length, song.seed);
  r.SetWrap(song.loop);
  // One generator feeds a, b and then the changes to a2, in that order. An added or moved draw
  // changes the tune of songs without a written melody.
  synth::Rng melodyRng(song.seed * 7919u + 13u);
  const Motif a = MakeMotif(song, melodyRng);
  const Motif b = MakeMotif(song, melodyRng);
  Motif a2 = a;  // the answer: same start, new ending
  for (auto& n : a2)
    if (n.step >= 24) n.offset = std::clamp(n.offset + melodyRng.Range(-2, 2), -2, 7);

  const float leadOctave = 12.0f * float(song.leadOctave);
  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = song.chords[static_cast<size_t>(bar) % song.chords.size()];
    const double barStart = bar * 16 * stepSec;
    const int chordRoot = Degree(song, chord);

    if (song.pad) {
      for (int k = 0; k < 3; ++k)
        r.Tone({.start = barStart,
                .duration = 16 * stepSec,
                .freqStart = MidiToHz(float(Degree(song, chord + 2 * k))),
                .wave = Wave::Saw,
                .amp = 0.05f,
                .attack = 0.15f,
                .release = 0.2f,
                .vibratoHz = 4.5f,
                .vibratoDepth = 0.05f,
                .lowpassHz = 1200});
    }
    for (int s = 0; s < 16 && !song.bassPattern.empty(); ++s) {
      const char c = song.bassPattern[static_cast<size_t>(s) % song.bassPattern.size()];
      if (c == '.') continue;
      // Any character other than '.', 'o' and '8' plays the chord root two octaves down. For root
      // 60 and chord 0 of the major scale, x is 36, o is 43 and 8 is 48.
      int note = chordRoot - 24;
      if (c == 'o') note = Degree(song, chord + 4) - 24;
      if (c == '8') note = chordRoot - 12;
      r.Tone({.start = barStart + s * stepSec,
              .duration = stepSec * 1.8,
              .freqStart = MidiToHz(float(note)),
              .wave = song.bass,
              .amp = 0.3f,
              .decay = 0.25f,
              .release = 0.02f,
              .lowpassHz = 1800});
    }
    if (song.arp) {
      for (int s = 0; s < 16; ++s) {
        const int tone = Degree(song, chord + 2 * (s % 4 == 3 ? 1 : s % 4)) + 12;
        r.Tone({.start = barStart + s * stepSec,
                .duration = stepSec * 0.9,
                .freqStart = MidiToHz(float(tone)),
                .wave = Wave::Pulse25,
                .amp = 0.07f,
                .decay = 0.06f,
                .lowpassHz = 4000});
      }
    }
    Drums(r, song, stepSec, bar);

    // A motif covers two bars, so it starts on even bars only. Bars 0, 2, 4 and 6 play a, a2, b
    // and a; bar 8 begins the round again.
    if (song.melody.empty() && bar % 2 == 0) {
      const int phrase = (bar / 2) % 4;
      const Motif& m = phrase == 0 ? a : phrase == 1 ? a2 : phrase == 2 ? b : a;
      for (const auto& n : m) {
        // Notes from step 16 on sound in the next bar and must follow its chord. With an odd bar
        // count, those of the last motif are dropped.
        const int barOfNote = bar + n.step / 16;
        if (barOfNote >= song.bars) continue;
        const int noteChord = song.chords[static_cast<size_t>(barOfNote) % song.chords.size()];
        const float note = float(Degree(song, noteChord + n.offset)) + leadOctave;
        r.Tone({.start = barStart + n.step * stepSec,
                .duration = n.length * stepSec * 0.95,
                .freqStart = MidiToHz(note),
                .wave = song.lead,
                .amp = 0.2f,
                .attack = 0.005f,
                .decay = 0.5f,
                .release = 0.03f,
                .vibratoHz = 5.5f,
                .vibratoDepth = song.leadVibrato,
                .lowpassHz = 5000});
      }
    }
  }
  // Written notes count steps from the song's start and degrees from the key, so chord changes do
  // not move them.
  for (const auto& n : song.melody) {
    r.Tone({.start = n.step * stepSec,
            .duration = n.length * stepSec * 0.95,
            .freqStart = MidiToHz(float(Degree(song, n.degree)) + leadOctave),
            .wave = song.lead,
            .amp = 0.22f,
            .attack = 0.005f,
            .decay = 0.6f,
            .release = 0.05f,
            .vibratoHz = 5.5f,
            .vibratoDepth = song.leadVibrato,
            .lowpassHz = 5000});
  }
  r.SoftClip();
  r.Normalize(0.85f);
  // The fade comes last and only when the song is played once, since a looping song must not dip
  // at its join. It lasts 0.5 s, or a fifth of the length for songs under 2.5 s.
  if (!song.loop) r.FadeOut(std::min(0.5, length * 0.2));
  return std::move(r.Samples());
}

}  // namespace musicgen
