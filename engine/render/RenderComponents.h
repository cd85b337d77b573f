#pragma once
// Registers MeshRenderer, SkinnedMeshRenderer, Camera, Light and BlobShadow
// for documents, models as templates (ModelTemplates.h), and lets skinned
// meshes take blend-shape weights from the Animator above them.

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
