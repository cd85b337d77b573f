/*
 * Creates and frees the GL objects behind mesh, texture and render target handles. Each create
 * call fills a small record with GL names and sizes and adds it to the shared state, and the
 * matching destroy call frees the GL objects before dropping the record. Input that is refused
 * yields an empty handle. A render target owns its colour texture, which is registered like other
 * textures but flagged so that the texture calls will not update or delete it. These functions
 * change GL bindings as they go, so a caller should not count on its own surviving.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/MeshCheck.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererState.h"

namespace engine {

namespace {
// Per-vertex data that morphing leaves alone, kept apart from positions and normals so that their
// buffer can be rewritten by itself. The attribute layout in CreateMesh takes its offsets from
// this struct, so a new field needs an entry there as well.
struct AttributeVertex {
  float uv[2];
  float color[4];
  float joints[4];
  float weights[4];
};

// Interleaves six floats per vertex: position, then normal. Missing normals become straight up,
// which is what FlatNormals assumes when it calls such a mesh flat.
std::vector<float> PositionNormalStream(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals) {
  std::vector<float> out(positions.size() * 6);
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector3 n = normals.empty() ? Vector3::up() : normals[i];
    const float v[6] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z};
    std::copy(v, v + 6, &out[i * 6]);
  }
  return out;
}

// Corners within this of each other in every component count as one normal:
// exporters round a face's normal a little differently at each corner, far
// less than it takes to move a band.
constexpr float kSameNormal = 1e-4f;

// Only the triangles drawn as the surface count: the outline's own are drawn
// in one colour, unlit.
bool FlatNormals(const MeshData& data, size_t surfaceIndices) {
  if (data.normals.empty()) return true;  // all up
  auto same = [](Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) <= kSameNormal && std::abs(a.y - b.y) <= kSameNormal &&
           std::abs(a.z - b.z) <= kSameNormal;
  };
  // Compares the second and third corners with the first, one triangle at a time. Neighbouring
  // triangles may differ freely, so a hard-edged cube passes while a smooth sphere fails. With no
  // surface triangles the answer is true.
  for (size_t i = 0; i + 2 < surfaceIndices; i += 3) {
    const Vector3 a = data.normals[data.indices[i]];
    if (!same(a, data.normals[data.indices[i + 1]]) || !same(a, data.normals[data.indices[i + 2]])) return false;
  }
  return true;
}
}  // namespace

MeshHandle Renderer::CreateMesh(const MeshData& data, std::string* error) {
  // Checked before any GL object exists, so a refusal has nothing to undo. The code below reads
  // positions[0] and indexes the optional arrays by vertex without further tests.
  std::string problem = CheckMeshData(data);
  if (!problem.empty()) {
    if (error) *error = "render: " + problem;
    return {};
  }
  GpuMesh m;
  m.vertexCount = static_cast<int>(data.positions.size());
  m.indexCount = static_cast<int>(data.indices.size());
  // The index list runs surface-only triangles, then shared ones, then outline-only ones, so each
  // pass draws one unbroken range. With 10 triangles, 2 surface-only and 3 outline-only, the
  // surface is the first 21 indices and the outline is 24 indices starting at 6.
  m.surfaceCount = m.indexCount - static_cast<int>(data.outlineOnlyTriangles) * 3;
  m.outlineFirst = static_cast<int>(data.surfaceOnlyTriangles) * 3;
  m.outlineCount = m.indexCount - m.outlineFirst;
  m.skinned = data.skinned();
  // Morph targets can bend a flat face, so a mesh that has them is not marked flat.
  m.flatNormals = data.morphTargets.empty() && FlatNormals(data, static_cast<size_t>(std::max(m.surfaceCount, 0)));
  Vector3 lo = data.positions[0], hi = data.positions[0];
  for (const Vector3& p : data.positions) lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
  m.boundsCenter = (lo + hi) * 0.5f;
  m.boundsExtents = (hi - lo) * 0.5f;
  // Measured to the vertices, not the box corners, which gives a tighter sphere: points at 1 and
  // -1 on each axis give radius 1, where the box's half diagonal is about 1.73.
  for (const Vector3& p : data.positions)
    m.boundsRadius = std::max(m.boundsRadius, Vector3::Distance(p, m.boundsCenter));

  std::vector<AttributeVertex> attrs(data.positions.size());
  for (size_t i = 0; i < attrs.size(); ++i) {
    AttributeVertex& a = attrs[i];
    const Vector2 uv = data.uvs.empty() ? Vector2{} : data.uvs[i];
    const Color c = data.colors.empty() ? Color::white() : data.colors[i];
    // Without skin data a vertex gets full weight on joint 0, so its weights still add up to 1.
    a = {{uv.x, uv.y}, {c.r, c.g, c.b, c.a}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    if (m.skinned) {
      for (int k = 0; k < 4; ++k) a.joints[k] = data.joints[i][k];
      const Vector4 w = data.weights[i];
      a.weights[0] = w.x, a.weights[1] = w.y, a.weights[2] = w.z, a.weights[3] = w.w;
    }
  }
  const bool morphs = !data.morphTargets.empty();
  if (morphs) {
    // A CPU copy of the unmorphed shape is kept because blending has to start from it. The mixed
    // weights start at zero, matching the stream uploaded below.
    m.basePositions = data.positions;
    m.baseNormals = data.normals;
    m.morphs = data.morphTargets;
    m.mixedWeights.assign(m.morphs.size(), 0.0f);
    for (const MorphTargetData& t : m.morphs) {
      float reach = 0;
      for (const Vector3& d : t.positionDeltas) reach = std::max(reach, d.magnitude());
      // Adding up each target's largest move bounds how far a vertex can travel with all of them
      // at full weight: reaches of 0.2 and 0.3 give 0.5.
      m.morphReach += reach;  // weights are 0..1 each
    }
  }

  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.positionVbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.positionVbo);
  const std::vector<float> pn = PositionNormalStream(data.positions, data.normals);
  // The dynamic hint is for morphing meshes, whose positions and normals are expected to be
  // uploaded again.
  glBufferData(GL_ARRAY_BUFFER, pn.size() * sizeof(float), pn.data(), morphs ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

  glGenBuffers(1, &m.attributeVbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.attributeVbo);
  glBufferData(GL_ARRAY_BUFFER, attrs.size() * sizeof(AttributeVertex), attrs.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(AttributeVertex);
  const struct {
    GLuint loc;
    GLint size;
    size_t offset;
  } layout[] = {{2, 2, offsetof(AttributeVertex, uv)},
                {3, 4, offsetof(AttributeVertex, color)},
                {4, 4, offsetof(AttributeVertex, joints)},
                {5, 4, offsetof(AttributeVertex, weights)}};
  for (const auto& l : layout) {
    glEnableVertexAttribArray(l.loc);
    glVertexAttribPointer(l.loc, l.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(l.offset));
  }
  glGenBuffers(1, &m.ibo);
  // The vertex array records the index buffer binding, so this must happen while the vertex array
  // is bound, and the vertex array must be unbound before another index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return s_->meshes.Add(std::move(m));
}

void Renderer::DestroyMesh(MeshHandle mesh) {
  GpuMesh* m = s_->meshes.Get(mesh);
  if (!m) return;
  glDeleteVertexArrays(1, &m->vao);
  // The names are read out while the record still exists, since Remove drops it.
  GLuint b[3] = {m->positionVbo, m->attributeVbo, m->ibo};
  glDeleteBuffers(3, b);
  s_->meshes.Remove(mesh);
}

bool Renderer::IsAlive(MeshHandle mesh) const { return s_->meshes.Get(mesh) != nullptr; }

// A null rgba allocates storage without filling it, which is how CreateRenderTarget uses this.
TextureHandle Renderer::CreateTexture(int width, int height, const uint8_t* rgba, const TextureDef& def) {
  if (width <= 0 || height <= 0) return {};
  GpuTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint filter = def.linearFilter ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = def.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // GL's default minifying filter expects mipmaps. Just level 0 is uploaded, so the texture would
  // be incomplete without this setting.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return s_->textures.Add(t);
}

TextureHandle Renderer::CreateTexture(const Image& image, const TextureDef& def) {
  if (image.empty()) return {};
  return CreateTexture(image.width, image.height, image.pixels.data(), def);
}

TextureHandle Renderer::LoadTexture(const std::string& pngPath, const TextureDef& def, std::string* error) {
  std::string e;
  Image img = LoadPng(pngPath, &e);
  if (img.empty()) {
    if (error) *error = "render: " + e;
    return {};
  }
  return CreateTexture(img, def);
}

bool Renderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* rgba) {
  const GpuTexture* t = s_->textures.Get(texture);
  // The rectangle must lie wholly inside the texture; nothing is clipped. On a 64 wide texture, x
  // 60 with width 4 is accepted and width 5 is refused.
  if (!t || t->ownedByTarget || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t->width ||
      y + height > t->height)
    return false;
  glBindTexture(GL_TEXTURE_2D, t->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return true;
}

void Renderer::DestroyTexture(TextureHandle texture) {
  GpuTexture* t = s_->textures.Get(texture);
  // The white and blob textures belong to the renderer's shared state, and a target's texture goes
  // with its target, so requests to delete those are ignored.
  if (!t || t->ownedByTarget || texture == s_->white || texture == s_->blob) return;
  glDeleteTextures(1, &t->id);
  s_->textures.Remove(texture);
}

Vector2 Renderer::TextureSize(TextureHandle texture) const {
  const GpuTexture* t = s_->textures.Get(texture);
  return t ? Vector2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vector2{};
}

RenderTargetHandle Renderer::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  GpuTarget t;
  t.width = width;
  t.height = height;
  t.color = CreateTexture(width, height, nullptr);
  // From here DestroyTexture refuses this texture, so it cannot be deleted while the framebuffer
  // still draws into it.
  s_->textures.Get(t.color)->ownedByTarget = true;
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s_->TextureId(t.color), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // New storage has undefined contents, so it is cleared to transparent black before anyone
  // samples it.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RenderTargetHandle h = s_->targets.Add(t);
  if (!complete) {
    // The target is registered even when incomplete, so that DestroyRenderTarget can free the
    // framebuffer, depth buffer and texture in one place.
    DestroyRenderTarget(h);
    return {};
  }
  return h;
}

void Renderer::DestroyRenderTarget(RenderTargetHandle target) {
  GpuTarget* t = s_->targets.Get(target);
  if (!t || target == s_->screen) return;  // the screen target changes only through SetScreenSize
  glDeleteFramebuffers(1, &t->fbo);
  glDeleteRenderbuffers(1, &t->depth);
  // Deleted directly because DestroyTexture turns away textures owned by a target.
  if (GpuTexture* tex = s_->textures.Get(t->color)) glDeleteTextures(1, &tex->id);
  s_->textures.Remove(t->color);
  s_->targets.Remove(target);
}

TextureHandle Renderer::TargetTexture(RenderTargetHandle target) const {
  const GpuTarget* t = s_->Target(target);
  return t ? t->color : TextureHandle{};
}

}  // namespace engine
