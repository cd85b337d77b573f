#pragma once
// Registers MeshRenderer, SkinnedMeshRenderer, Camera, Light and BlobShadow
// for documents, and models as templates (ModelTemplates.h).

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
