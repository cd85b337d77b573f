/*
 * Moves facial expressions between named weight lists and the blend shapes of a mesh. Create
 * captures the weights of a mesh under their SHAPE_KEYS names, and Apply writes such a list back
 * through the index that a Weight looks up and caches. The position of a name in SHAPE_KEYS is
 * used directly as the mesh's blend-shape index, so reordering that array would move weights to
 * other shapes.
 */
#include "game/player/FacialPreset.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace pomra {

int FacialPreset::GetWeightIndex(const std::string& key) {
  for (size_t i = 0; i < SHAPE_KEYS.size(); ++i)
    if (key == SHAPE_KEYS[i]) return static_cast<int>(i);
  return -1;
}

int FacialPreset::Weight::WeightIndex() const {
  // An unknown key caches -1, which differs from -2, so the search runs once per Weight; a Key
  // changed afterwards would keep the old index.
  if (_weightIndex == -2) _weightIndex = GetWeightIndex(Key);
  return _weightIndex;
}

void FacialPreset::Add(const Preset& preset) {
  if (Get(preset.Name)) {
    engine::Log::Error(preset.Name + " はすでに登録済みです");
    return;
  }
  PresetList.push_back(preset);
}

// The result points into PresetList, so a later Add may invalidate it.
const FacialPreset::Preset* FacialPreset::Get(const std::string& name) const {
  for (const Preset& p : PresetList)
    if (p.Name == name) return &p;
  return nullptr;
}

FacialPreset::Preset FacialPreset::Preset::Create(const std::string& name, const engine::SkinnedMeshRenderer& mesh) {
  Preset p;
  p.Name = name;
  // The smaller count keeps i valid for both the mesh and SHAPE_KEYS.
  const int n = std::min(mesh.blendShapeCount(), static_cast<int>(SHAPE_KEYS.size()));
  for (int i = 0; i < n; ++i) {
    const float w = mesh.GetBlendShapeWeight(i);
    if (w > 0) p.WeightList.push_back(Weight{SHAPE_KEYS[static_cast<size_t>(i)], w});
  }
  return p;
}

void FacialPreset::Apply(const Preset& preset, engine::SkinnedMeshRenderer& face) {
  const int count = face.blendShapeCount();
  const int n = std::min(count, static_cast<int>(SHAPE_KEYS.size()));
  // Shapes the preset doesn't list must be cleared, or they would keep the previous expression.
  for (int i = 0; i < n; ++i) face.SetBlendShapeWeight(i, 0);
  for (const Weight& w : preset.WeightList) {
    // An unknown key (-1) or a shape the mesh lacks is skipped: the presets
    // are written against this face, so there is nothing else to set.
    const int index = w.WeightIndex();
    if (index >= 0 && index < count) face.SetBlendShapeWeight(index, w.WeightRate);
  }
}

void FacialPreset::RegisterLoader() {
  engine::Resources::RegisterLoader<FacialPreset>(
      {".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<FacialPreset> {
        auto text = engine::Resources::Load<engine::TextAsset>(path);
        if (!text) return nullptr;
        auto preset = std::make_shared<FacialPreset>();
        std::vector<std::string> errors;
        // After a read error the partly filled object is dropped and null is returned.
        if (!engine::ReadJson(text->text, *preset, file, errors)) {
          for (const std::string& e : errors) engine::Log::Error(e);
          return nullptr;
        }
        return preset;
      });
}

}  // namespace pomra
