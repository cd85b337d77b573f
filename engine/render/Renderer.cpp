#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/RendererState.h"
#include "engine/render/detail/ShaderSources.h"

namespace engine {

namespace {
std::vector<uint8_t> BlobPixels(int size) {
  // White disc whose alpha fades from the centre: vertex colour makes it dark.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float t = Mathf::Clamp01((1.0f - r) / 0.6f);
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(t * t * (3 - 2 * t) * 255.0f);
    }
  return px;
}
}  // namespace

Renderer::Renderer() : s_(std::make_unique<RendererState>()) {}

Renderer::~Renderer() {
  RendererState& s = *s_;
  s.programCache.WritePending(s.programCache.pending());  // a start that ends at once still helps the next
  if (s.frameFence) glDeleteSync(s.frameFence);
  s.meshes.ForEach([](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint b[3] = {m.positionVbo, m.attributeVbo, m.ibo};
    glDeleteBuffers(3, b);
  });
  s.targets.ForEach([](GpuTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.depth);
  });
  s.textures.ForEach([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
  glDeleteProgram(s.dynamicProgram);
  if (s.plainProgram) glDeleteProgram(s.plainProgram);
  glDeleteBuffers(1, &s.bonesUbo);
  glDeleteBuffers(1, &s.streamVbo);
  glDeleteVertexArrays(1, &s.streamVao);
}

std::unique_ptr<Renderer> Renderer::Create(std::string* error, const std::string& programCacheFolder) {
  if (epoxy_gl_version() < 30) {
    if (error) *error = "render: no current OpenGL context (create the Window first)";
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  RendererState& s = *r->s_;
  s.flavor = epoxy_is_desktop_gl() ? detail::GlslFlavor::Desktop330 : detail::GlslFlavor::Es300;
  s.programCache.Open(programCacheFolder);
  s.meshPrograms.SetFlavor(s.flavor);
  s.meshPrograms.SetCache(&s.programCache);
  // The plainest lit variant proves the sources compile on this driver; the
  // others follow when a draw first needs them.
  if (!s.meshPrograms.Get(detail::MeshVariant::Lit, error)) return nullptr;
  s.dynamicProgram = detail::BuildProgram("dynamic", detail::kDynamicVertex, detail::kDynamicFragment, s.flavor, error,
                                         &s.programCache);
  if (!s.dynamicProgram) return nullptr;

  const GLuint dp = s.dynamicProgram;
  s.du = {glGetUniformLocation(dp, "uViewProj"), glGetUniformLocation(dp, "uTex"), glGetUniformLocation(dp, "uColor"),
          glGetUniformLocation(dp, "uEmissive")};

  glGenBuffers(1, &s.bonesUbo);
  glBindBuffer(GL_UNIFORM_BUFFER, s.bonesUbo);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(Matrix4x4) * kMaxBones, nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, s.bonesUbo);

  glGenVertexArrays(1, &s.streamVao);
  glGenBuffers(1, &s.streamVbo);
  glBindVertexArray(s.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  s.white = r->CreateTexture(1, 1, white);
  s.blob = r->CreateTexture(64, 64, BlobPixels(64).data());

  s.defaultDynamic.toon = false;
  s.defaultDynamic.blend = BlendMode::Additive;
  s.defaultDynamic.renderQueue = RenderQueues::Transparent;
  s.defaultDynamic.cull = CullMode::Off;
  s.blobMaterial = s.defaultDynamic;
  s.blobMaterial.blend = BlendMode::Alpha;
  s.blobMaterial.texture = s.blob;
  s.blobMaterial.renderQueue = RenderQueues::BlobShadow;

  r->SetScreenSize(540, 960);
  return r;
}

void Renderer::SetScreenSize(int width, int height) {
  RendererState& s = *s_;
  if (const GpuTarget* t = s.targets.Get(s.screen); t && t->width == width && t->height == height) return;
  const RenderTargetHandle old = s.screen;
  s.screen = {};
  DestroyRenderTarget(old);
  s.screen = CreateRenderTarget(std::max(width, 1), std::max(height, 1));
}

int Renderer::ScreenWidth() const { return s_->Target({})->width; }
int Renderer::ScreenHeight() const { return s_->Target({})->height; }
RenderTargetHandle Renderer::ScreenTarget() const { return s_->screen; }
const RenderStats& Renderer::Stats() const { return s_->stats; }
bool Renderer::CountFragments() { return s_->fragments.Enable(); }

void Renderer::BeginFrame() {
  RendererState& s = *s_;
  const bool afterAFrame = s.frameFence != nullptr;
  ++s.framesBegun;
  if (s.frameFence) {
    // Software rasterisers (and offscreen contexts, which never swap) queue
    // work without bound: one frame in flight keeps memory flat and lets the
    // simulation of this frame overlap the drawing of the last.
    glClientWaitSync(s.frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(s.frameFence);
    s.frameFence = nullptr;
  }
  // Binaries of programs compiled lately go to disk one a frame, not all in the frame that compiled them.
  if (s.programCache.pending() > 0) s.programCache.WritePending(1);
  // The first frame compiles only what it draws; the other variants follow, one a frame.
  if (afterAFrame && s.programCache.pending() == 0) s.meshPrograms.BuildNext();
  const int64_t lastFragments = s.fragments.Read();  // the fence above has waited for it
  s.stats = {};
  s.stats.fragmentsShaded = lastFragments;
  s.fragments.BeginFrame();
  s.pointLights.clear();
  s.draws.clear();
  s.bones.clear();
  s.morphWeights.clear();
  s.batches.clear();
  s.lines.clear();
  s.trailPoints.clear();
  s.particles.clear();
  s.triangles.clear();
  s.blobs.clear();
}

void Renderer::SetAmbient(Color ambient) { s_->ambient = ambient; }
void Renderer::SetDirectionalLight(const DirectionalLightDef& light) { s_->sun = light; }
void Renderer::AddPointLight(const PointLightDef& light) {
  if (s_->pointLights.size() < kMaxPointLights) s_->pointLights.push_back(light);
}

namespace {
float LargestScale(const Matrix4x4& m) {
  float scale = 0;
  for (int c = 0; c < 3; ++c) scale = std::max(scale, Vector3{m.at(0, c), m.at(1, c), m.at(2, c)}.magnitude());
  return scale;
}

// A skinned vertex is a weighted mean of its rest position carried by each of
// its bones, so it stays within the sphere holding the rest bounds carried by
// every bone: posed characters are culled like rigid meshes, never wrongly.
void PosedBounds(const Matrix4x4* bones, uint32_t count, Vector3* center, float* radius) {
  Vector3 lo = bones[0].MultiplyPoint(*center), hi = lo;
  for (uint32_t i = 1; i < count; ++i) {
    const Vector3 p = bones[i].MultiplyPoint(*center);
    lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
  }
  const Vector3 mid = (lo + hi) * 0.5f;
  float reach = 0;
  for (uint32_t i = 0; i < count; ++i)
    reach = std::max(reach, Vector3::Distance(bones[i].MultiplyPoint(*center), mid) + *radius * LargestScale(bones[i]));
  *center = mid;
  *radius = reach;
}
}  // namespace

void Renderer::Submit(const DrawItem& item) {
  RendererState& s = *s_;
  const GpuMesh* mesh = s.meshes.Get(item.mesh);
  if (!mesh) return;
  MeshDraw d;
  d.mesh = item.mesh;
  d.material = item.material;
  d.model = item.model;
  d.layer = item.layer;
  d.queue = item.renderQueue >= 0 ? item.renderQueue : s.Material(item.material, s.defaultMesh).renderQueue;
  if (mesh->skinned && !item.bones.empty()) {
    d.boneOffset = static_cast<uint32_t>(s.bones.size());
    d.boneCount = static_cast<uint32_t>(std::min<size_t>(item.bones.size(), kMaxBones));
    s.bones.insert(s.bones.end(), item.bones.begin(), item.bones.begin() + d.boneCount);
  }
  if (!mesh->morphs.empty()) {
    d.morphOffset = static_cast<uint32_t>(s.morphWeights.size());
    d.morphCount = static_cast<uint32_t>(std::min(item.morphWeights.size(), mesh->morphs.size()));
    s.morphWeights.insert(s.morphWeights.end(), item.morphWeights.begin(), item.morphWeights.begin() + d.morphCount);
  }
  // Blend shapes move vertices at most their reach past the rest bounds.
  Vector3 center = mesh->boundsCenter;
  float radius = mesh->boundsRadius + mesh->morphReach;
  if (d.boneCount > 0) PosedBounds(&s.bones[d.boneOffset], d.boneCount, &center, &radius);
  d.center = item.model.MultiplyPoint(center);
  const float outline = s.Material(item.material, s.defaultMesh).lineWidth;
  d.radius = radius * LargestScale(item.model) + std::max(outline, 0.0f);
  if (d.boneCount == 0) {
    // The mesh's box carried into the world, grown to the box holding it.
    const Vector3 e = mesh->boundsExtents + Vector3::one() * mesh->morphReach;
    float reach[3];
    for (int row = 0; row < 3; ++row)
      reach[row] = std::abs(item.model.at(row, 0)) * e.x + std::abs(item.model.at(row, 1)) * e.y +
                   std::abs(item.model.at(row, 2)) * e.z + std::max(outline, 0.0f);
    d.extents = {reach[0], reach[1], reach[2]};
  }
  s.draws.push_back(d);
}

namespace {
int QueueOf(const RendererState& s, MaterialHandle material, int requested, int fallbackQueue) {
  if (requested >= 0) return requested;
  const MaterialSlot* m = s.materials.Get(material);
  return m ? m->def.renderQueue : fallbackQueue;
}
}  // namespace

void Renderer::SubmitBlobShadow(const BlobShadowDef& shadow) { s_->blobs.push_back(shadow); }

void Renderer::ReserveFrame(size_t draws, size_t particleQuads, size_t trailPoints, size_t batches) {
  s_->draws.reserve(draws);
  s_->particles.reserve(particleQuads);
  s_->trailPoints.reserve(trailPoints);
  s_->batches.reserve(batches);
  s_->entries.reserve(draws + batches + 1);  // a camera sorts them all, and the blob shadows as one
  // Alike effects are built into one list: two triangles a quad or a trail's segment.
  s_->scratch.reserve(std::max(particleQuads, trailPoints) * 6);
}

void Renderer::SubmitLine(const LineDef& line) {
  RendererState& s = *s_;
  DynamicBatch b;
  b.kind = DynamicKind::Line;
  b.material = line.material;
  b.layer = line.layer;
  b.queue = QueueOf(s, line.material, line.renderQueue, RenderQueues::Laser);
  b.offset = static_cast<uint32_t>(s.lines.size());
  b.count = 1;
  b.center = (line.start + line.end) * 0.5f;
  s.lines.push_back(line);
  s.batches.push_back(b);
}

void Renderer::SubmitTrail(std::span<const TrailPoint> points, MaterialHandle material, int layer, int renderQueue) {
  RendererState& s = *s_;
  if (points.size() < 2) return;
  DynamicBatch b{DynamicKind::Trail,
                 material,
                 layer,
                 QueueOf(s, material, renderQueue, RenderQueues::Transparent),
                 static_cast<uint32_t>(s.trailPoints.size()),
                 static_cast<uint32_t>(points.size()),
                 points[points.size() / 2].position};
  s.trailPoints.insert(s.trailPoints.end(), points.begin(), points.end());
  s.batches.push_back(b);
}

void Renderer::SubmitParticles(std::span<const ParticleQuad> quads, MaterialHandle material, int layer,
                               int renderQueue) {
  RendererState& s = *s_;
  if (quads.empty()) return;
  Vector3 c;
  for (const ParticleQuad& q : quads) c += q.center;
  DynamicBatch b{DynamicKind::Particles,
                 material,
                 layer,
                 QueueOf(s, material, renderQueue, RenderQueues::Transparent),
                 static_cast<uint32_t>(s.particles.size()),
                 static_cast<uint32_t>(quads.size()),
                 c / static_cast<float>(quads.size())};
  s.particles.insert(s.particles.end(), quads.begin(), quads.end());
  s.batches.push_back(b);
}

void Renderer::SubmitTriangles(std::span<const DynamicVertex> vertices, MaterialHandle material, int layer,
                               int renderQueue) {
  RendererState& s = *s_;
  const size_t n = vertices.size() / 3 * 3;
  if (n == 0) return;
  Vector3 c;
  for (size_t i = 0; i < n; ++i) c += vertices[i].position;
  DynamicBatch b{DynamicKind::Triangles,
                 material,
                 layer,
                 QueueOf(s, material, renderQueue, RenderQueues::Transparent),
                 static_cast<uint32_t>(s.triangles.size()),
                 static_cast<uint32_t>(n),
                 c / static_cast<float>(n)};
  s.triangles.insert(s.triangles.end(), vertices.begin(), vertices.begin() + n);
  s.batches.push_back(b);
}

namespace {
// A camera whose whole picture a later camera of the same target clears away
// shows nothing: a viewer camera left without its render texture, say, would
// otherwise shade the world into the screen only to have it wiped.
bool ClearedLater(const RendererState& s, const std::vector<const CameraDef*>& order, size_t i) {
  for (size_t k = i + 1; k < order.size(); ++k) {
    const CameraDef& c = *order[k];
    const ViewportRect& v = c.viewport;
    if (s.Target(c.target) == s.Target(order[i]->target) && c.clear == ClearMode::ColorAndDepth && v.x <= 0 && v.y <= 0 &&
        v.x + v.width >= 1 && v.y + v.height >= 1)
      return true;
  }
  return false;
}
}  // namespace

void Renderer::RenderCameras(std::span<const CameraDef> cameras) {
  std::vector<const CameraDef*>& order = s_->cameraOrder;
  order.clear();
  for (const CameraDef& c : cameras) order.push_back(&c);
  // Insertion sort: stable like std::stable_sort, without its scratch buffer; cameras are few.
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t k = i; k > 0 && order[k]->depth < order[k - 1]->depth; --k) std::swap(order[k], order[k - 1]);
  for (size_t i = 0; i < order.size(); ++i)
    if (!ClearedLater(*s_, order, i)) RenderCamera(*order[i]);
}

}  // namespace engine
