// Quads for the renderer, one per live particle.
#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleSystem.h"

namespace engine {

namespace {

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

UvRect SheetFrame(const TextureSheetDef& sheet, const Particle& p) {
  if (!sheet.enabled) return {};
  int tx = std::max(1, sheet.tilesX), ty = std::max(1, sheet.tilesY);
  int frames = tx * ty;
  float t = p.normalizedAge();
  float f = sheet.frameOverTime.Evaluate(t, FxHash01(p.randomSeed, 7)) * sheet.cycles * frames +
            sheet.startFrame.Evaluate(t, FxHash01(p.randomSeed, 8));
  int frame = static_cast<int>(std::floor(f)) % frames;
  if (frame < 0) frame += frames;
  int col = frame % tx, row = frame / tx;
  // Rows count from the top of the image; texture v counts from the bottom.
  float du = 1.0f / tx, dv = 1.0f / ty;
  return {col * du, 1.0f - (row + 1) * dv, (col + 1) * du, 1.0f - row * dv};
}

void PushQuad(Vector3 c, Vector3 right, Vector3 up, Color color, UvRect uv, std::vector<FxVertex>& out) {
  out.push_back({c - right - up, color, {uv.u0, uv.v0}});
  out.push_back({c + right - up, color, {uv.u1, uv.v0}});
  out.push_back({c + right + up, color, {uv.u1, uv.v1}});
  out.push_back({c - right + up, color, {uv.u0, uv.v1}});
}

}  // namespace

void ParticleSystem::BuildVertices(const FxCamera& camera, std::vector<FxVertex>& out) const {
  out.reserve(out.size() + particles_.size() * 4);
  Vector3 camRight = camera.rotation * Vector3::right();
  Vector3 camUp = camera.rotation * Vector3::up();
  const ParticleRenderDef& r = def_.renderer;
  for (const Particle& p : particles_) {
    Vector3 c = WorldPosition(p);
    float half = p.size * 0.5f;
    UvRect uv = SheetFrame(def_.textureSheet, p);
    if (r.mode == ParticleRenderMode::StretchedBillboard) {
      Vector3 v = WorldVelocity(p);
      float speed = v.magnitude();
      Vector3 side = Vector3::Cross(v, camera.position - c).normalized();
      if (speed > 1e-5f && side.sqrMagnitude() > 0.5f) {
        // The texture's up runs along the motion, its head at the particle.
        float length = p.size * r.lengthScale + speed * r.speedScale;
        Vector3 axis = v / speed;
        PushQuad(c - axis * (length * 0.5f), side * half, axis * (length * 0.5f), p.color, uv, out);
        continue;
      }
    }
    Vector3 right = camRight, up = camUp;
    if (r.mode == ParticleRenderMode::HorizontalBillboard) {
      right = Vector3::right();
      up = Vector3::forward();
    }
    float a = p.rotation * Mathf::Deg2Rad;
    float cs = std::cos(a), sn = std::sin(a);
    // Positive rotation turns the quad clockwise as seen by the camera.
    Vector3 rr = right * cs - up * sn;
    Vector3 uu = right * sn + up * cs;
    PushQuad(c, rr * half, uu * half, p.color, uv, out);
  }
}

}  // namespace engine
