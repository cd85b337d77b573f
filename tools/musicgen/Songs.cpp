// One song per music kind the game names, each with its own mood.

#include "tools/musicgen/Song.h"

namespace musicgen {

namespace {

using synth::Wave;

// Holds the song list as plain data: scales first, then one SongDef per song, handed out by
// AllSongs. Each scale lists semitones above the root, and the chord and melody degrees in the
// songs count places in that list, so the same degree can sound different under another scale.
// Build copies a scale into each song, so the songs share no data. The scales are ordinary globals
// that Build reads on the first AllSongs call, so that call must come after they are set up, for
// example from main.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// Lowers the third, sixth and seventh steps of kMajor by a semitone. Over root 57 the game-over
// melody's degrees 4, 3, 2, 1, 0 become notes 64, 62, 60, 59, 57 before the lead's octave is
// added.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
// Differs from kMinor only in its last step, 11 in place of 10. That makes the chord on degree 4
// major, at 7, 11 and 14 semitones above the root, which pulls back to chord 0. The songs using
// this scale end their chord lists on 4, so the restart of the list resolves.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
// The second step is one semitone above the root and the third is major. Chord 1 is therefore a
// major triad at 1, 5 and 8 semitones, right above chord 0 at 0, 4 and 7; the song using this
// scale opens by moving between the two.
const std::vector<int> kPhrygianDominant = {0, 1, 4, 5, 7, 8, 10};
// Matches kMinor except for the sixth, raised from 8 to 9, which turns the chord on degree 3 from
// minor to major: 5, 9 and 12 semitones. The song using it alternates chords 0 and 3, so the
// difference is heard early.
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

// Fields left out keep their defaults from Song.h, so every song here has the pad and a lead one
// octave up. Named fields must follow their order in SongDef or the code does not compile. Keep a
// looping song's bar count a multiple of its chord count, as all do here: 12 bars over 4 chords
// play the list three times, and the wrap lands on the first chord.
std::vector<SongDef> Build() {
  std::vector<SongDef> songs;
  // Title: bright and catchy, four on the floor.
  songs.push_back({.name = "bgm_Ostrel_cyber39",
                   .bpm = 140,
                   .bars = 8,
                   .root = 62,
                   .scale = kMajor,
                   .chords = {0, 4, 5, 3},
                   .lead = Wave::Square,
                   .bass = Wave::Saw,
                   .arp = true,
                   .melodyDensity = 70,
                   .bassPattern = "x.8.x.8.x.8.x.8.",
                   .kick = "x...x...x...x...",
                   .snare = "....x.......x...",
                   .hat = "..x...x...x...x.",
                   .seed = 39});
  // Home: calm, slow, sparse.
  songs.push_back({.name = "CorvaneMaterial_Firmament_Calm_loop",
                   .bpm = 84,
                   .bars = 6,
                   .root = 65,
                   .scale = kMajor,
                   .chords = {0, 2, 3, 0, 3, 4},
                   .lead = Wave::Triangle,
                   .bass = Wave::Sine,
                   .melodyDensity = 45,
                   .bassPattern = "x.......o.......",
                   .kick = "x...............",
                   .snare = "",
                   .hat = "",
                   .leadVibrato = 0.15f,
                   .seed = 2});
  // Opening: mysterious, minor with a raised seventh, slow arpeggio.
  songs.push_back({.name = "darkmatter",
                   .bpm = 72,
                   .bars = 4,
                   .root = 57,
                   .scale = kHarmonicMinor,
                   .chords = {0, 0, 5, 4},
                   .lead = Wave::Sine,
                   .bass = Wave::Triangle,
                   .arp = true,
                   .melodyDensity = 35,
                   .bassPattern = "x...............",
                   .kick = "x...............",
                   .snare = "",
                   .hat = "",
                   .leadVibrato = 0.2f,
                   .seed = 3});
  // Clear: a short happy fanfare, played once.
  songs.push_back(
      {.name = "CorvaneMaterial_Short_Happy",
       .bpm = 132,
       .bars = 2,
       .root = 60,
       .scale = kMajor,
       .chords = {4, 0},
       .lead = Wave::Square,
       .bass = Wave::Triangle,
       .bassPattern = "x...x...x...x...",
       .kick = "x...x...x...x...",
       .snare = "....x.......x...",
       .hat = "x.x.x.x.x.x.x.x.",
       .loop = false,
       .tailSeconds = 1.2,
       .melody =
           {{0, 2, 4}, {2, 2, 5}, {4, 2, 6}, {6, 4, 7}, {10, 2, 6}, {12, 4, 7}, {16, 2, 9}, {18, 2, 8}, {20, 12, 7}},
       .seed = 4});
  // Game over: sad, slow, falling, played once.
  songs.push_back({.name = "pelgo_bara_17",
                   .bpm = 66,
                   .bars = 2,
                   .root = 57,
                   .scale = kMinor,
                   .chords = {3, 0},
                   .lead = Wave::Triangle,
                   .bass = Wave::Sine,
                   .bassPattern = "x...............",
                   .kick = "",
                   .snare = "",
                   .hat = "",
                   .leadVibrato = 0.2f,
                   .loop = false,
                   .tailSeconds = 1.5,
                   .melody = {{0, 4, 4}, {4, 4, 3}, {8, 4, 2}, {12, 4, 1}, {16, 14, 0}},
                   .seed = 5});
  // Chapter 1: exotic, a flat second over a driving groove.
  songs.push_back({.name = "CorvaneMaterial_Exotic_loop",
                   .bpm = 108,
                   .bars = 8,
                   .root = 62,
                   .scale = kPhrygianDominant,
                   .chords = {0, 1, 0, 6, 0, 1, 5, 0},
                   .lead = Wave::Saw,
                   .bass = Wave::Triangle,
                   .melodyDensity = 65,
                   .bassPattern = "x..x..x.x..x..x.",
                   .kick = "x..x..x.x.......",
                   .snare = "....x.......x..x",
                   .hat = "x.xxx.xxx.xxx.xx",
                   .leadVibrato = 0.25f,
                   .seed = 6});
  // Boss intro: a tense build on one chord.
  songs.push_back({.name = "CorvaneMaterial_Rapid3_loop_intro",
                   .bpm = 160,
                   .bars = 6,
                   .root = 57,
                   .scale = kHarmonicMinor,
                   .chords = {0, 0, 0, 0, 5, 4},
                   .lead = Wave::Saw,
                   .bass = Wave::Saw,
                   .arp = true,
                   .melodyDensity = 30,
                   .bassPattern = "x.x.x.x.x.x.x.x.",
                   .kick = "x...x...x...x...",
                   .snare = "",
                   .hat = "xxxxxxxxxxxxxxxx",
                   .seed = 7});
  // Boss: rapid and tense.
  songs.push_back({.name = "CorvaneMaterial_Rapid3_loop",
                   .bpm = 160,
                   .bars = 12,
                   .root = 57,
                   .scale = kHarmonicMinor,
                   .chords = {0, 5, 3, 4},
                   .lead = Wave::Square,
                   .bass = Wave::Saw,
                   .arp = true,
                   .melodyDensity = 75,
                   .bassPattern = "x8x8x8x8x8x8x8x8",
                   .kick = "x...x...x...x.x.",
                   .snare = "....x.......x...",
                   .hat = "x.x.x.x.x.x.x.x.",
                   .seed = 8});
  // Chapter 2: deep woods, modal and rolling.
  songs.push_back({.name = "CorvaneMaterial_Deep_Woods4_loop",
                   .bpm = 92,
                   .bars = 6,
                   .root = 64,
                   .scale = kDorian,
                   .chords = {0, 3, 0, 3, 6, 4},
                   .lead = Wave::Triangle,
                   .bass = Wave::Triangle,
                   .arp = true,
                   .melodyDensity = 55,
                   .bassPattern = "x.....o...x.....",
                   .kick = "x.....x...x.....",
                   .snare = "....x.......x...",
                   .hat = "..x...x...x...x.",
                   .seed = 10});
  // Chapter 3: dungeon tower, dark and pulsing.
  songs.push_back({.name = "CorvaneMaterial_Dungeon_Tower_loop",
                   .bpm = 100,
                   .bars = 8,
                   .root = 60,
                   .scale = kHarmonicMinor,
                   .chords = {0, 5, 3, 4},
                   .lead = Wave::Pulse25,
                   .bass = Wave::Saw,
                   .arp = true,
                   .melodyDensity = 50,
                   .bassPattern = "x.x.x.x.x.x.x.x.",
                   .kick = "x.......x.x.....",
                   .snare = "....x.......x...",
                   .hat = "x.x.x.x.x.x.x.x.",
                   .seed = 12});
  // Last boss: faster still, a diminished chord in the loop.
  songs.push_back({.name = "CorvaneMaterial_Rapid4_loop",
                   .bpm = 172,
                   .bars = 12,
                   .root = 55,
                   .scale = kHarmonicMinor,
                   .chords = {0, 1, 5, 4},
                   .lead = Wave::Saw,
                   .bass = Wave::Square,
                   .arp = true,
                   .melodyDensity = 80,
                   .bassPattern = "x.xox.xox.xox.xo",
                   .kick = "x.x.x...x.x.x.x.",
                   .snare = "....x.......x..x",
                   .hat = "xxxxxxxxxxxxxxxx",
                   .seed = 14});
  return songs;
}

}  // namespace

// Returns the one shared list, in the order Build adds the songs. The reference stays valid for
// the rest of main, so callers need not copy it.
const std::vector<SongDef>& AllSongs() {
  // A local static is filled on the first call only; later calls skip Build, and a thread arriving
  // during the first call waits until the list is ready.
  static const std::vector<SongDef> songs = Build();
  return songs;
}

}  // namespace musicgen
