/*
 * Gathers what one frame shows into flat lists that the renderer can submit without going back to
 * the scene. Each pass walks a list of live components, skips those not showing, and appends plain
 * values. Variable-length data goes into shared arrays, and each item keeps an offset and count
 * into them, because growing a vector would invalidate pointers. The frame still holds raw
 * pointers to renderers, effect materials and cameras, so it must be used before any of those
 * components is freed.
 */
#include "engine/render/RenderCollect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/fx/TrailRendererComponent.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// The lists hold components until they are freed, so one already destroyed or without an object
// can still turn up here.
template <class C>
bool Shows(const C* c) {
  return c->gameObject() && !c->destroyed() && c->isActiveAndEnabled();
}

void CollectMeshes(RenderFrame& f) {
  // Kept between frames so a steady scene does not allocate.
  static std::vector<Matrix4x4> bones;
  static std::vector<float> weights;
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::All()) {
    if (!Shows(r) || !r->meshData()) continue;
    CollectedMesh m;
    m.renderer = r;
    m.layer = r->gameObject()->layer();
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      // The scratch vectors are shared by all skinned meshes, so their sizes right after this call
      // are this mesh's counts.
      if (!s->PrepareDraw(m.model, bones, weights)) continue;
      // Taken before the insert: with 20 bones already stored, a mesh with 30 gets offset 20 and
      // count 30.
      m.boneOffset = f.bones.size();
      m.boneCount = bones.size();
      f.bones.insert(f.bones.end(), bones.begin(), bones.end());
      m.weightOffset = f.weights.size();
      m.weightCount = weights.size();
      f.weights.insert(f.weights.end(), weights.begin(), weights.end());
    } else {
      m.model = r->transform()->localToWorldMatrix();
    }
    f.meshes.push_back(m);
  }
}

// Turns the points appended since `before` into one strip. Fewer than two make no segment, so they
// are dropped again: from 10 to 11 points shrinks back to 10.
void AddStrip(RenderFrame& f, const FxMaterial& material, int layer, size_t before) {
  if (f.stripPoints.size() - before < 2) {
    f.stripPoints.resize(before);
    return;
  }
  f.strips.push_back({&material, layer, before, f.stripPoints.size() - before});
}

void CollectEffects(RenderFrame& f) {
  for (LineRenderer* l : FxSystem::lines()) {
    if (!Shows(l)) continue;
    const size_t before = f.stripPoints.size();
    l->BuildPoints(f.stripPoints);
    AddStrip(f, l->material(), l->gameObject()->layer(), before);
  }
  for (TrailRenderer* t : FxSystem::trails()) {
    if (!Shows(t)) continue;
    const size_t before = f.stripPoints.size();
    t->BuildPoints(f.stripPoints);
    AddStrip(f, t->material(), t->gameObject()->layer(), before);
  }
  for (ParticleSystem* p : FxSystem::particleSystems()) {
    if (!Shows(p) || p->particleCount() == 0) continue;
    const size_t before = f.quads.size();
    p->simulation().BuildQuads(f.quads);
    if (f.quads.size() > before)
      f.particles.push_back({&p->material(), p->gameObject()->layer(), before, f.quads.size() - before});
  }
}

void CollectLights(RenderFrame& f) {
  for (Light* l : RenderRegistry<Light>::All()) {
    if (!Shows(l)) continue;
    if (l->type == LightType::Directional) {
      // The first showing directional light wins; later ones are skipped whole, their ambient
      // included.
      if (f.hasDirectional) continue;
      f.hasDirectional = true;
      f.directional.direction = l->transform()->forward();
      f.directional.color = l->color;
      f.directional.intensity = l->intensity;
      if (l->ambient.a > 0) {
        f.hasAmbient = true;
        f.ambient = l->ambient;
      }
    } else {
      PointLightDef p;
      p.position = l->transform()->position();
      p.color = l->color;
      p.intensity = l->intensity;
      p.range = l->range;
      f.pointLights.push_back(p);
    }
  }
  for (BlobShadow* s : RenderRegistry<BlobShadow>::All()) {
    if (!Shows(s)) continue;
    BlobShadowDef d;
    const Vector3 p = s->transform()->position();
    // Height comes from groundHeight, not the transform: at y = 3 over ground 0, the shadow stays
    // at offset.y.
    d.position = {p.x + s->offset.x, s->groundHeight + s->offset.y, p.z + s->offset.z};
    d.radius = s->radius;
    d.strength = s->strength;
    d.layer = s->gameObject()->layer();
    f.shadows.push_back(d);
  }
}

}  // namespace

// Vectors keep their capacity for the next frame. The old directional and ambient values remain,
// so read them only when their flags are set.
void RenderFrame::Clear() {
  meshes.clear();
  bones.clear();
  weights.clear();
  stripPoints.clear();
  strips.clear();
  quads.clear();
  particles.clear();
  shadows.clear();
  hasDirectional = false;
  hasAmbient = false;
  pointLights.clear();
  cameras.clear();
}

void CollectRenderFrame(RenderFrame& f) {
  f.Clear();
  CollectMeshes(f);
  CollectEffects(f);
  CollectLights(f);
  Camera::GetAllCameras(f.cameras);
  // Insertion sort: stable without std::stable_sort's scratch buffer; cameras are few.
  std::vector<Camera*>& c = f.cameras;
  // The strict comparison leaves equal depths in their order: 1, 0, 1 becomes 0, 1, 1 with the
  // first 1 still ahead.
  for (size_t i = 1; i < c.size(); ++i)
    for (size_t k = i; k > 0 && c[k]->depth < c[k - 1]->depth; --k) std::swap(c[k], c[k - 1]);
}

}  // namespace engine
