/*
 * Builds the plain textured rectangle that a graphic draws unless it overrides PopulateMesh().
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void UiMesh::AddQuad(Rect r, Vector4 uv, Color c) {
  // Both triangles share the diagonal from bottom left to top right.
  const UiVertex bl{{r.x, r.y}, {uv.x, uv.y}, c}, tl{{r.x, r.y + r.height}, {uv.x, uv.w}, c};
  const UiVertex tr{{r.x + r.width, r.y + r.height}, {uv.z, uv.w}, c}, br{{r.x + r.width, r.y}, {uv.z, uv.y}, c};
  AddTriangle(bl, tl, tr);
  AddTriangle(bl, tr, br);
}

void Graphic::PopulateMesh(UiMesh& mesh, Rect rect) const {
  mesh.Clear();
  // v is 1 at the bottom edge because v = 0 is the picture's top.
  mesh.AddQuad(rect, {0, 1, 1, 0}, color);
}

void Graphic::PopulateMesh(UiMesh& mesh) const { PopulateMesh(mesh, RectOf(gameObject())); }

}  // namespace engine::ui
