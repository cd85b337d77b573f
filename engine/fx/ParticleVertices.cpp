// What the renderer receives for each live particle.
#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleSystem.h"

namespace engine::fx {

namespace {

// Random channels of the texture sheet (the simulation uses 1 to 6).
constexpr uint32_t kSheetFrame = 7, kSheetStart = 8;

// Returns the tile as {left, top, right, bottom} texture coordinates, counting tiles along a row
// first, then down. On a 4 x 2 sheet f = 5.3 gives frame 5, so column 1, row 1 and {0.25, 0.5,
// 0.5, 1}. Tile counts below 1 are raised to 1 so the divisions hold.
Vector4 SheetFrame(const TextureSheetDef& sheet, const Particle& p) {
  if (!sheet.enabled) return {0, 0, 1, 1};
  int tx = std::max(1, sheet.tilesX), ty = std::max(1, sheet.tilesY);
  int frames = tx * ty;
  float t = p.normalizedAge();
  // frameOverTime is a fraction of the whole sheet, hence the factor `frames`, while startFrame
  // already counts in frames. Separate channels keep the two random picks apart.
  float f = sheet.frameOverTime.Evaluate(t, FxHash01(p.randomSeed, kSheetFrame)) * sheet.cycles * frames +
            sheet.startFrame.Evaluate(t, FxHash01(p.randomSeed, kSheetStart));
  int frame = static_cast<int>(std::floor(f)) % frames;
  // In C++ the remainder keeps the sign: -1 % 8 is -1, which becomes tile 7.
  if (frame < 0) frame += frames;
  int col = frame % tx, row = frame / tx;
  float du = 1.0f / tx, dv = 1.0f / ty;
  return {col * du, row * dv, (col + 1) * du, (row + 1) * dv};
}

// Corners from the centre and the half-extent vectors toward the quad's right and top.
void PushQuad(Vector3 c, Vector3 right, Vector3 up, Color color, Vector4 uv, std::vector<FxVertex>& out) {
  // Corners go top left, top right, bottom right, bottom left, and the tile's uv.y lies on the top
  // edge.
  AppendQuad(out, {c - right + up, {uv.x, uv.y}, color}, {c + right + up, {uv.z, uv.y}, color},
             {c + right - up, {uv.z, uv.w}, color}, {c - right - up, {uv.x, uv.w}, color});
}

}  // namespace

void ParticleSystem::BuildQuads(std::vector<FxQuad>& out) const {
  ReserveMore(out, particles_.size());
  for (const Particle& p : particles_)
    out.push_back({WorldPosition(p), {p.size, p.size}, p.rotation, p.color, SheetFrame(def_.textureSheet, p)});
}

void ParticleSystem::BuildVertices(const FxCamera& camera, std::vector<FxVertex>& out) const {
  // Two triangles per particle.
  ReserveMore(out, particles_.size() * 6);
  Vector3 camRight = camera.rotation * Vector3::right();
  Vector3 camUp = camera.rotation * Vector3::up();
  const ParticleRenderDef& r = def_.renderer;
  for (const Particle& p : particles_) {
    Vector3 c = WorldPosition(p);
    float half = p.size * 0.5f;
    Vector4 uv = SheetFrame(def_.textureSheet, p);
    if (r.mode == ParticleRenderMode::StretchedBillboard) {
      Vector3 v = WorldVelocity(p);
      float speed = v.magnitude();
      Vector3 side = Vector3::Cross(v, camera.position - c).normalized();
      // A particle at rest, or one flying straight along the line of sight, has no usable side
      // vector and is drawn as a plain billboard below.
      if (speed > 1e-5f && side.sqrMagnitude() > 0.5f) {
        // The texture's top leads, at the particle; the streak trails behind it.
        float length = p.size * r.lengthScale + speed * r.speedScale;
        Vector3 axis = v / speed;
        // With length 2 the centre sits 1 behind the particle and the top edge lands exactly on
        // it. p.rotation plays no part here.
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
    // Turns both axes together within their plane, so they stay perpendicular: at 90 degrees right
    // becomes up, and up becomes minus right.
    Vector3 rr = right * cs + up * sn;
    Vector3 uu = up * cs - right * sn;
    PushQuad(c, rr * half, uu * half, p.color, uv, out);
  }
}

}  // namespace engine::fx
