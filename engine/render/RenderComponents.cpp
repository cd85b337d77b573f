#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelTemplates.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentTypes::Register<MeshRenderer>();
  ComponentTypes::Register<SkinnedMeshRenderer>();
  ComponentTypes::Register<Camera>();
  ComponentTypes::Register<Light>();
  ComponentTypes::Register<BlobShadow>();
  RegisterModelTemplates();
}

}  // namespace engine
