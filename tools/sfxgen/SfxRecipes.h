#pragma once
// The recipe of every effect file the game names: a length and a function that
// writes the sound into a renderer.

#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/synth/Synth.h"

namespace sfxgen {

struct SfxRecipe {
  std::string name;  // file name without ".wav", as the game's effect table names it
  double seconds = 0.2;
  std::function<void(synth::Renderer&)> render;
};

const std::vector<SfxRecipe>& AllRecipes();

}  // namespace sfxgen
