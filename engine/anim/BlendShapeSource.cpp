#include "engine/anim/BlendShapeSource.h"

#include "engine/core/GameObject.h"

namespace engine {

std::optional<float> BlendShapeWeightAbove(const GameObject* go, std::string_view shape) {
  // A disabled Animator still answers with the pose it holds, so a paused face keeps its look.
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* source = dynamic_cast<const BlendShapeSource*>(c.get()); source && !c->destroyed())
        return source->GetBlendShapeWeight(shape);
  return std::nullopt;
}

}  // namespace engine
