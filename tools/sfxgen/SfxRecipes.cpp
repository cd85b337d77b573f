// Effect recipes grouped by family; numbered variants of a family differ in
// pitch, length and texture so repeated hits and shots do not sound alike.

#include "tools/sfxgen/SfxRecipes.h"

namespace sfxgen {

namespace {

using synth::MidiToHz;
using synth::NoiseDef;
using synth::Renderer;
using synth::ToneDef;
using synth::VoiceDef;
using synth::Wave;

// Builds a bell-like note from a sine at the pitch and a triangle 12 semitones up, which is double
// the frequency. The overtone has a quarter of the level and half the decay time, so it fades
// first and leaves the pure tone ringing. A length of five decays lets the sine fall to e^-5,
// under 1 % of its peak, before it is cut.
void Chime(Renderer& r, double start, float note, float amp, float decay) {
  r.Tone({.start = start,
          .duration = decay * 5,
          .freqStart = MidiToHz(note),
          .wave = Wave::Sine,
          .amp = amp,
          .decay = decay});
  r.Tone({.start = start,
          .duration = decay * 3,
          .freqStart = MidiToHz(note + 12),
          .wave = Wave::Triangle,
          .amp = amp * 0.25f,
          .decay = decay * 0.5f});
}

// Passing 0 for hz2 gives a single blip. Otherwise the second blip enters at 0.045 s, just before
// the first ends at 0.05 s, and runs to 0.115 s, so a two-blip recipe must be at least that long.
void Click(Renderer& r, float hz, float hz2) {
  r.Tone({.duration = 0.05, .freqStart = hz, .wave = Wave::Square, .amp = 0.5f, .decay = 0.012f, .lowpassHz = 5000});
  if (hz2 > 0)
    r.Tone({.start = 0.045,
            .duration = 0.07,
            .freqStart = hz2,
            .wave = Wave::Square,
            .amp = 0.4f,
            .decay = 0.02f,
            .lowpassHz = 5000});
  r.Noise({.duration = 0.01, .amp = 0.2f, .decay = 0.003f, .highpassHz = 3000});
}

// A footfall made of two bursts: the heel darkens as its low-pass slides to 30 % of bright, then a
// quieter, brighter one follows after gap seconds. The sound ends at gap + 0.06 or 0.09, whichever
// is later.
void Step(Renderer& r, float bright, double gap) {
  r.Noise({.duration = 0.09,
           .amp = 0.8f,
           .attack = 0.004f,
           .decay = 0.03f,
           .lowpassHz = bright,
           .lowpassEndHz = bright * 0.3f});
  r.Noise({.start = gap, .duration = 0.06, .amp = 0.4f, .attack = 0.003f, .decay = 0.02f, .lowpassHz = bright * 1.4f});
}

// A noise burst gives the spray, and two rising sines give the bubbles. With bubble = 500 they
// glide from 500 to 1100 Hz and from 650 to 1300 Hz. The second bubble ends at gap + 0.1, which
// the recipe's length has to cover.
void Splash(Renderer& r, float bubble, double gap) {
  r.Noise({.duration = 0.16,
           .amp = 0.7f,
           .attack = 0.005f,
           .decay = 0.05f,
           .lowpassHz = 5000,
           .lowpassEndHz = 1200,
           .highpassHz = 600});
  r.Tone({.start = gap,
          .duration = 0.07,
          .freqStart = bubble,
          .freqEnd = bubble * 2.2f,
          .wave = Wave::Sine,
          .amp = 0.35f,
          .decay = 0.03f});
  r.Tone({.start = gap + 0.05,
          .duration = 0.05,
          .freqStart = bubble * 1.3f,
          .freqEnd = bubble * 2.6f,
          .wave = Wave::Sine,
          .amp = 0.2f,
          .decay = 0.02f});
}

// The pitch glides across the whole length while the level decays with a time constant of 0.4 len,
// so about 8 % is left when the release closes the note. Grit is the level of a 30 ms noise burst
// that marks the attack.
void Shot(Renderer& r, float from, float to, Wave wave, double len, float grit) {
  r.Tone({.duration = len,
          .freqStart = from,
          .freqEnd = to,
          .wave = wave,
          .amp = 0.6f,
          .decay = float(len) * 0.4f,
          .lowpassHz = 6000});
  r.Noise({.duration = 0.03, .amp = grit, .decay = 0.01f, .lowpassHz = 6000});
}

// Noise closing from bright down to 300 Hz gives the smack, and a square falling to 40 % of thud
// gives the weight. Both decays scale with len, so a longer hit keeps the same shape.
void Hit(Renderer& r, float thud, float bright, double len) {
  r.Noise({.duration = len, .amp = 0.9f, .decay = float(len) * 0.25f, .lowpassHz = bright, .lowpassEndHz = 300});
  r.Tone({.duration = len,
          .freqStart = thud,
          .freqEnd = thud * 0.4f,
          .wave = Wave::Square,
          .amp = 0.5f,
          .decay = float(len) * 0.3f,
          .lowpassHz = 1500});
}

// Noise that darkens from 3000 to 150 Hz lies over a sine that sinks to 35 % of rumble, for
// example from 110 to 38.5 Hz.
void Explosion(Renderer& r, double len, float rumble) {
  r.Noise({.duration = len,
           .amp = 1.0f,
           .attack = 0.003f,
           .decay = float(len) * 0.3f,
           .lowpassHz = 3000,
           .lowpassEndHz = 150});
  r.Tone({.duration = len,
          .freqStart = rumble,
          .freqEnd = rumble * 0.35f,
          .wave = Wave::Sine,
          .amp = 0.8f,
          .decay = float(len) * 0.35f});
  // Starts 40 ms late so that it thickens the body without blurring the first crack. It ends at
  // 0.04 + len / 2, which stays within len for anything of 0.08 s or more.
  r.Noise({.start = 0.04, .duration = len * 0.5, .amp = 0.4f, .decay = float(len) * 0.15f, .lowpassHz = 800});
}

// Swells for 45 % of the length and fades over the last half while the low-pass opens from 300 Hz
// to top. Decay has to be set to 0 here, because the NoiseDef default of 0.05 would pull the level
// down as soon as the swell peaked.
void Whoosh(Renderer& r, double len, float top) {
  r.Noise({.duration = len,
           .amp = 0.8f,
           .attack = float(len) * 0.45f,
           .decay = 0,
           .release = float(len) * 0.5f,
           .lowpassHz = 300,
           .lowpassEndHz = top,
           .highpassHz = 150});
}

// Plays MIDI notes one step apart. Each note but the last lasts 1.6 steps, so it rings into its
// neighbour, and the last is held with vibrato. The whole takes step * (count - 1) + hold seconds:
// four notes at 0.07 with a hold of 0.6 end at 0.81. An empty list writes nothing.
void Arpeggio(Renderer& r, const std::vector<float>& notes, double step, Wave wave, float amp, double hold) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    r.Tone({.start = step * double(i),
            .duration = last ? hold : step * 1.6,
            .freqStart = MidiToHz(notes[i]),
            .wave = wave,
            .amp = amp,
            .decay = last ? float(hold) * 0.5f : 0.08f,
            .release = 0.03f,
            .vibratoHz = last ? 6.0f : 0.0f,
            .vibratoDepth = last ? 0.15f : 0.0f,
            .lowpassHz = 7000});
  }
}

// The seconds given to add size the buffer, and sound past that end is dropped, so they should
// cover the latest layer. Names must be unique because each becomes a file name, and they also
// seed the noise, so renaming an effect changes its texture. The mix is normalised afterwards,
// which makes amp values matter relative to the other layers and to the soft clipping rather than
// as final loudness.
std::vector<SfxRecipe> Build() {
  std::vector<SfxRecipe> list;
  auto add = [&](std::string name, double seconds, std::function<void(Renderer&)> fn) {
    list.push_back({std::move(name), seconds, std::move(fn)});
  };

  // Interface.
  add("ui_title_start", 0.9, [](Renderer& r) {
    Arpeggio(r, {72, 76, 79, 84}, 0.07, Wave::Pulse25, 0.35f, 0.6);
    // Enters at 0.21 s together with the fourth arpeggio note (3 * 0.07), and both stop at 0.81 s.
    Chime(r, 0.21, 88, 0.3f, 0.12f);
  });
  add("ui_button_1", 0.1, [](Renderer& r) { Click(r, 1200, 0); });
  add("ui_button_2", 0.14, [](Renderer& r) { Click(r, 880, 1320); });
  add("skill_select", 0.5, [](Renderer& r) {
    // Each voice of the chord slides up five semitones and reaches its own note at the end of the
    // 0.4 s.
    for (float n : {67.0f, 71.0f, 74.0f})
      r.Tone({.duration = 0.4,
              .freqStart = MidiToHz(n - 5),
              .freqEnd = MidiToHz(n),
              .wave = Wave::Pulse25,
              .amp = 0.25f,
              .decay = 0.15f,
              .lowpassHz = 5000});
  });

  // Heroine.
  add("hero_walk_sand_1", 0.16, [](Renderer& r) { Step(r, 1800, 0.05); });
  add("hero_walk_sand_2", 0.16, [](Renderer& r) { Step(r, 1400, 0.07); });
  add("hero_walk_water_1", 0.2, [](Renderer& r) { Splash(r, 500, 0.04); });
  add("hero_walk_water_2", 0.2, [](Renderer& r) { Splash(r, 420, 0.06); });
  add("hero_attack_1", 0.15, [](Renderer& r) { Shot(r, 1500, 320, Wave::Square, 0.13, 0.3f); });
  add("hero_damage_1", 0.25, [](Renderer& r) { Hit(r, 220, 3500, 0.22); });
  add("hero_evasion_1", 0.3, [](Renderer& r) { Whoosh(r, 0.28, 4000); });
  add("hero_invincible_1", 0.7, [](Renderer& r) {
    // The last note starts at 0.2 s and is held for 0.45 s, so the run ends at 0.65 s along with
    // the shimmer below.
    Arpeggio(r, {76, 80, 83, 88, 92}, 0.05, Wave::Sine, 0.35f, 0.45);
    r.Tone({.duration = 0.65,
            .freqStart = MidiToHz(100),
            .wave = Wave::Sine,
            .amp = 0.1f,
            .attack = 0.1f,
            .decay = 0.2f,
            .vibratoHz = 11,
            .vibratoDepth = 0.5f});
  });
  add("_game_swordwoman-attack1", 0.24, [](Renderer& r) {
    r.Noise({.duration = 0.04, .amp = 0.3f, .decay = 0.02f, .lowpassHz = 5000, .highpassHz = 1500});
    // The end formants stay at 0, so the vowel holds still while the pitch falls. The voice starts
    // 20 ms in, halfway through the burst of breath.
    r.Voice({.start = 0.02,
             .duration = 0.2,
             .pitchStart = 430,
             .pitchEnd = 360,
             .formant1 = 850,
             .formant2 = 1250,
             .breath = 0.2f,
             .amp = 0.8f,
             .attack = 0.01f,
             .release = 0.08f});
  });
  add("_game_swordwoman-damage1", 0.36, [](Renderer& r) {
    // Both formants fall along with the pitch, which closes the vowel as the cry sinks.
    r.Voice({.duration = 0.34,
             .pitchStart = 400,
             .pitchEnd = 230,
             .formant1 = 800,
             .formant2 = 1250,
             .formantEnd1 = 500,
             .formantEnd2 = 900,
             .breath = 0.3f,
             .amp = 0.8f,
             .attack = 0.008f,
             .release = 0.15f});
  });
  add("hero_heal", 1.0, [](Renderer& r) {
    const float notes[] = {84, 88, 91, 96};
    // The last chime starts at 0.27 s and would ring until 1.07 s. The buffer cuts it at 1.0 s,
    // where it is down to about 1 % of its peak.
    for (int i = 0; i < 4; ++i) Chime(r, 0.09 * i, notes[i], 0.3f, 0.16f);
  });

  // Rewards and progress.
  add("money_get", 0.35, [](Renderer& r) {
    // Decay stays at 0, so this note holds level until a 5 ms release. It ends at 0.07 s, exactly
    // where the higher note begins.
    r.Tone({.duration = 0.07, .freqStart = MidiToHz(83), .wave = Wave::Square, .amp = 0.35f, .release = 0.005f});
    r.Tone({.start = 0.07,
            .duration = 0.27,
            .freqStart = MidiToHz(88),
            .wave = Wave::Square,
            .amp = 0.35f,
            .decay = 0.09f});
  });
  add("enemy_money", 0.25, [](Renderer& r) {
    r.Tone({.duration = 0.2, .freqStart = 2100, .wave = Wave::Triangle, .amp = 0.45f, .decay = 0.04f});
    r.Tone({.start = 0.06, .duration = 0.18, .freqStart = 2650, .wave = Wave::Triangle, .amp = 0.35f, .decay = 0.04f});
  });
  add("level_up", 1.4, [](Renderer& r) {
    // The top note starts at 0.27 s and lasts until 0.47 s, overlapping the chord that enters at
    // 0.4 s so that no gap opens between them.
    Arpeggio(r, {60, 64, 67, 72}, 0.09, Wave::Square, 0.28f, 0.2);
    for (float n : {72.0f, 76.0f, 79.0f})
      r.Tone({.start = 0.4,
              .duration = 0.95,
              .freqStart = MidiToHz(n),
              .wave = Wave::Pulse25,
              .amp = 0.2f,
              .attack = 0.01f,
              .decay = 0.6f,
              .release = 0.2f,
              .vibratoHz = 5.5f,
              .vibratoDepth = 0.12f,
              .lowpassHz = 6000});
    // A bass two octaves below the chord's lowest note, 48 against 72, with the same start and
    // length so that they finish together.
    r.Tone({.start = 0.4,
            .duration = 0.95,
            .freqStart = MidiToHz(48),
            .wave = Wave::Triangle,
            .amp = 0.35f,
            .decay = 0.5f,
            .release = 0.2f});
  });
  add("skillcombo_get", 0.9, [](Renderer& r) {
    Arpeggio(r, {67, 71, 74, 79, 83, 86}, 0.045, Wave::Pulse25, 0.28f, 0.55);
    Chime(r, 0.27, 91, 0.25f, 0.12f);
  });
  add("gimmick_engel", 1.1, [](Renderer& r) {
    // The slow attack makes the chord swell in for 0.25 s, and the chime enters just after that
    // peak.
    for (float n : {77.0f, 81.0f, 84.0f, 89.0f})
      r.Tone({.duration = 1.05,
              .freqStart = MidiToHz(n),
              .wave = Wave::Sine,
              .amp = 0.2f,
              .attack = 0.25f,
              .decay = 0.7f,
              .release = 0.3f,
              .vibratoHz = 5,
              .vibratoDepth = 0.1f});
    Chime(r, 0.3, 96, 0.15f, 0.12f);
  });

  // Enemies taking hits: brighter and shorter to heavier and longer.
  const float hitThud[] = {260, 200, 170, 140, 90};
  const float hitBright[] = {5000, 4000, 3200, 2600, 2000};
  const double hitLen[] = {0.12, 0.15, 0.18, 0.2, 0.35};
  // The lambda captures by value because it runs after Build has returned, when the arrays and i
  // no longer exist. The extra 0.02 s leaves silence after the hit, so the 0.01 s fade at the end
  // of the buffer does not touch the sound.
  for (int i = 0; i < 5; ++i) {
    add("enemy_damage_" + std::to_string(i + 1), hitLen[i] + 0.02,
        [=](Renderer& r) { Hit(r, hitThud[i], hitBright[i], hitLen[i]); });
  }

  // Enemy shots.
  const float shotFrom[] = {900, 1300, 700, 1800, 600};
  const float shotTo[] = {250, 500, 180, 900, 120};
  const Wave shotWave[] = {Wave::Square, Wave::Pulse25, Wave::Saw, Wave::Triangle, Wave::Square};
  const double shotLen[] = {0.14, 0.1, 0.2, 0.12, 0.25};
  // Entries with the same index in the four arrays form one shot, so the arrays must keep equal
  // lengths. The third, for instance, is a saw falling from 700 to 180 Hz in 0.2 s.
  for (int i = 0; i < 5; ++i) {
    add("enemy_attack_shot_" + std::to_string(i + 1), shotLen[i] + 0.02,
        [=](Renderer& r) { Shot(r, shotFrom[i], shotTo[i], shotWave[i], shotLen[i], 0.25f); });
  }
  add("enemy_attack_physical1", 0.3, [](Renderer& r) {
    // The swish lasts until 0.16 s and the thump lands at 0.14 s, so the blow arrives while the
    // air is still moving.
    Whoosh(r, 0.16, 2500);
    r.Tone({.start = 0.14,
            .duration = 0.14,
            .freqStart = 160,
            .freqEnd = 60,
            .wave = Wave::Sine,
            .amp = 0.9f,
            .decay = 0.05f});
    r.Noise({.start = 0.14, .duration = 0.08, .amp = 0.5f, .decay = 0.02f, .lowpassHz = 1500});
  });
  add("enemy_attack_tackle_1", 0.45, [](Renderer& r) {
    Whoosh(r, 0.3, 1800);
    // The impact starts before the 0.3 s rush has died away and ends at 0.44 s, just inside the
    // 0.45 s buffer.
    r.Tone({.start = 0.26,
            .duration = 0.18,
            .freqStart = 120,
            .freqEnd = 45,
            .wave = Wave::Sine,
            .amp = 1.0f,
            .decay = 0.06f});
    r.Noise({.start = 0.26, .duration = 0.12, .amp = 0.6f, .decay = 0.03f, .lowpassHz = 1200});
  });

  // Bosses: lower, longer, layered.
  const float bossFrom[] = {600, 900, 400, 1200, 300};
  const float bossTo[] = {120, 200, 80, 300, 60};
  const char* bossNames[] = {"boss_attack_shot_1", "boss_attack_shot_2", "boss_attack_shot_3", "boss_attack_shot_4",
                             "boss_attack_shot_5"};
  for (int i = 0; i < 5; ++i) {
    add(bossNames[i], 0.4, [=](Renderer& r) {
      Shot(r, bossFrom[i], bossTo[i], Wave::Saw, 0.35, 0.4f);
      // Halving both ends keeps the glide ratio, so this layer stays an octave below the shot all
      // the way down.
      r.Tone({.duration = 0.35,
              .freqStart = bossFrom[i] * 0.5f,
              .freqEnd = bossTo[i] * 0.5f,
              .wave = Wave::Square,
              .amp = 0.35f,
              .decay = 0.15f,
              .lowpassHz = 2000});
    });
  }
  add("tanker_attack_1", 0.7, [](Renderer& r) { Explosion(r, 0.65, 110); });
  add("tanker_attack_2", 1.1, [](Renderer& r) { Explosion(r, 1.05, 80); });
  add("laser", 0.7, [](Renderer& r) {
    r.Tone({.duration = 0.68,
            .freqStart = 1700,
            .freqEnd = 1300,
            .wave = Wave::Saw,
            .amp = 0.35f,
            .attack = 0.02f,
            .release = 0.15f,
            .vibratoHz = 32,
            .vibratoDepth = 0.6f,
            .lowpassHz = 4000});
    // An octave below the first saw at both ends, with half its vibrato rate and depth, so the two
    // layers beat against each other.
    r.Tone({.duration = 0.68,
            .freqStart = 850,
            .freqEnd = 650,
            .wave = Wave::Square,
            .amp = 0.2f,
            .attack = 0.02f,
            .release = 0.15f,
            .vibratoHz = 16,
            .vibratoDepth = 0.3f,
            .lowpassHz = 2500});
    // Decay is set to 0 so that the hiss lasts as long as the beam; the NoiseDef default would
    // fade it early.
    r.Noise({.duration = 0.68, .amp = 0.1f, .attack = 0.02f, .decay = 0, .release = 0.15f, .highpassHz = 4000});
  });
  return list;
}

}  // namespace

// The list is built on the first call and lives until the program exits, so the reference stays
// valid and repeated calls return the same recipes.
const std::vector<SfxRecipe>& AllRecipes() {
  static const std::vector<SfxRecipe> list = Build();
  return list;
}

}  // namespace sfxgen
