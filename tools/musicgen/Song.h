#pragma once
// A song is a chord progression, a seeded melody that follows it, a bass line,
// an optional arpeggio and pad, and a drum kit played from step patterns.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxgen/synth/Synth.h"

namespace musicgen {

// A note of a written-out melody, used instead of the seeded one for jingles.
struct FixedNote {
  int step = 0;    // sixteenth notes from the start
  int length = 2;  // sixteenth notes
  int degree = 0;  // scale degree above the key's root, may exceed the scale
};

struct SongDef {
  std::string name;                                 // file name without ".wav"
  float bpm = 120;                                  // quarter notes per minute
  int bars = 8;                                     // 4/4 bars
  int root = 60;                                    // MIDI note of the key
  std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};  // semitones above the root
  std::vector<int> chords = {0, 5, 3, 4};           // scale degree of each bar's chord, cycled
  synth::Wave lead = synth::Wave::Square;
  synth::Wave bass = synth::Wave::Triangle;
  bool pad = true;                               // held triad per bar
  bool arp = false;                              // sixteenth-note chord arpeggio
  int leadOctave = 1;                            // octaves above the root
  int melodyDensity = 60;                        // percent chance of a note on each eighth
  std::string bassPattern = "x.......x.......";  // per bar: x root, o fifth, 8 octave
  std::string kick = "x.......x.......";         // per bar, 16 steps
  std::string snare = "....x.......x...";
  std::string hat = "x.x.x.x.x.x.x.x.";
  float leadVibrato = 0.1f;       // semitones
  bool loop = true;               // tails wrap to the start so the loop is seamless
  double tailSeconds = 0;         // extra ring-out after the last bar when not looping
  std::vector<FixedNote> melody;  // when set, replaces the seeded melody
  uint64_t seed = 1;
};

synth::Buffer RenderSong(const SongDef& song, int sampleRate);

const std::vector<SongDef>& AllSongs();

}  // namespace musicgen
