#include "engine/render/RenderComponents.h"

#include "engine/anim/BlendShapeSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelTemplates.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentTypes::Register<MeshRenderer>();
  ComponentTypes::Register<SkinnedMeshRenderer>();
  ComponentTypes::Register<Camera>();
  ComponentTypes::Register<Light>();
  ComponentTypes::Register<BlobShadow>();
  ComponentTypes::Register<StaticBatch>();
  RegisterModelTemplates();
  // Faces follow the Animator above them (blend-shape clips); shapes no clip
  // drives keep the weights game code set.
  SkinnedMeshRenderer::SetBlendShapeSource([](const SkinnedMeshRenderer& r, std::string_view shape) {
    return BlendShapeWeightAbove(r.gameObject(), shape);
  });
}

}  // namespace engine
