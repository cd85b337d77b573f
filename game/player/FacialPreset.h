#pragma once
// Facial expressions as named sets of blend-shape weights on the face mesh,
// read from the asset "Player/FacialPreset". Shared and read-only in play.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Archive.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace pomra {

class FacialPreset {
 public:
  static constexpr const char* PATH = "Player/FacialPreset";
  // The face mesh's blend shapes, in blend-shape index order.
  static constexpr std::array<const char*, 26> SHAPE_KEYS = {
      "EYE_blk",  "EYE_sml", "BLW_sml", "MTH_sml", "EYE_ang", "BLW_ang", "MTH_ang", "EYE_sad", "BLW_sad",
      "EYE_cnf",  "EYE_rlx", "BLW_rlx", "EYE_sup", "BLW_sup", "EYE_sco", "EYE_dmg", "MTH_str", "MTH_sml2",
      "MTH_drop", "MTH_a",   "MTH_i",   "MTH_u",   "MTH_e",   "MTH_0",   "MTH_L",   "MTH_R"};

  struct Weight {
    Weight() = default;
    Weight(std::string key, float weightRate) : Key(std::move(key)), WeightRate(weightRate) {}
    std::string Key;       // one of SHAPE_KEYS
    float WeightRate = 0;  // blend-shape weight, percent (0..100)
    // Index in SHAPE_KEYS, resolved on first use; -1 for an unknown key.
    int WeightIndex() const;
    void Serialize(engine::Archive& ar) { ar("Key", Key)("WeightRate", WeightRate); }

   private:
    mutable int _weightIndex = -2;  // -2: not looked up yet
  };

  struct Preset {
    std::string Name;
    std::vector<Weight> WeightList;
    void Serialize(engine::Archive& ar) { ar("Name", Name)("WeightList", WeightList); }
    void Write(const Preset& other) {
      Name = other.Name;
      WeightList = other.WeightList;
    }
    // Records every shape of `mesh` whose weight is above 0 (the model
    // viewer's authoring path).
    static Preset Create(const std::string& name, const engine::SkinnedMeshRenderer& mesh);
  };

  std::vector<Preset> PresetList;

  void Serialize(engine::Archive& ar) { ar("PresetList", PresetList); }

  // -1 when the name is not a shape key.
  static int GetWeightIndex(const std::string& key);
  // Refuses (and logs) a second preset of a name already present.
  void Add(const Preset& preset);
  // The first preset of that name, or null.
  const Preset* Get(const std::string& name) const;

  // Sets every shape of `face` to 0, then the preset's weights.
  static void Apply(const Preset& preset, engine::SkinnedMeshRenderer& face);

  // Lets Resources::Load<FacialPreset> read the asset; a malformed asset is
  // logged with its file and member and loads as nothing.
  static void RegisterLoader();
};

}  // namespace pomra
