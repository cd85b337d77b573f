#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererState.h"

namespace engine {

namespace detail {
void ApplyBlend(BlendMode blend, bool depthWrite) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha keeps coverage in render targets so the UI can show a viewer's picture over its background.
  glBlendFuncSeparate(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                      GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void ApplyCull(CullMode cull) {
  if (cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

void StreamVertices(RendererState& s, const DynamicVertex* vertices, size_t count) {
  glBindVertexArray(s.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
  glBufferData(GL_ARRAY_BUFFER, count * sizeof(DynamicVertex), vertices, GL_STREAM_DRAW);
}
}  // namespace detail

namespace {

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

// Our render targets keep their first row at the picture's top; GL's clip
// space puts +y at row max, so every projection is mirrored vertically. The
// mirror also turns the clockwise front faces of our left-handed meshes into
// GL's default counter-clockwise ones.
Matrix4x4 FlipY(Matrix4x4 m) {
  for (int c = 0; c < 4; ++c) m.at(1, c) = -m.at(1, c);
  return m;
}

void MixMorphs(GpuMesh& mesh, const float* weights, uint32_t count) {
  bool same = true;
  for (size_t i = 0; i < mesh.morphs.size(); ++i) {
    const float w = i < count ? weights[i] : 0.0f;
    if (w != mesh.mixedWeights[i]) same = false;
    mesh.mixedWeights[i] = w;
  }
  if (same) return;
  const size_t n = mesh.basePositions.size();
  mesh.scratch.resize(n * 6);
  for (size_t v = 0; v < n; ++v) {
    Vector3 p = mesh.basePositions[v];
    Vector3 nrm = mesh.baseNormals.empty() ? Vector3::up() : mesh.baseNormals[v];
    for (size_t t = 0; t < mesh.morphs.size(); ++t) {
      const float w = mesh.mixedWeights[t];
      if (w == 0.0f) continue;
      p += mesh.morphs[t].positionDeltas[v] * w;
      if (!mesh.morphs[t].normalDeltas.empty()) nrm += mesh.morphs[t].normalDeltas[v] * w;
    }
    nrm = nrm.normalized();
    const float f[6] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z};
    std::copy(f, f + 6, &mesh.scratch[v * 6]);
  }
  glBindBuffer(GL_ARRAY_BUFFER, mesh.positionVbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, mesh.scratch.size() * sizeof(float), mesh.scratch.data());
}

class CameraPass {
 public:
  CameraPass(RendererState& s, const CameraDef& cam, float aspect) : s_(s), cam_(cam), entries_(s.entries) {
    viewProj_ = FlipY(ProjectionMatrix(cam, aspect)) * ViewMatrix(cam.position, cam.rotation);
    view_ = BillboardView::FromCamera(cam.position, cam.rotation, cam.projection == ProjectionKind::Orthographic);
  }

  void Run() {
    entries_.clear();
    Collect();
    // Opaque things go nearest first, so the depth test spares shading what
    // they hide (the floor under the characters, the field under the land);
    // blended ones farthest first. Ties keep submission order (the sequence
    // number), as a stable sort would, without the stable sort's scratch
    // buffer every frame.
    std::sort(entries_.begin(), entries_.end(), [](const CameraEntry& a, const CameraEntry& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.distance != b.distance)
        return a.queue >= RenderQueues::FirstTransparent ? a.distance > b.distance : a.distance < b.distance;
      return a.sequence < b.sequence;
    });
    program_ = 0;
    std::fill(std::begin(lightsUploaded_), std::end(lightsUploaded_), ~0u);
    for (size_t i = 0; i < entries_.size(); ++i) {
      const CameraEntry& e = entries_[i];
      if (e.kind == EntryKind::Mesh) {
        DrawMesh(s_.draws[e.index]);
      } else if (e.kind == EntryKind::Batch) {
        // Effects next to each other in this order that look alike (the
        // stage's four sun shafts, one material each) become one draw: one
        // draw blends its triangles in the order they come, as the separate
        // draws did, and each draw costs its uniforms and state.
        const MaterialDef& mat = s_.Material(s_.batches[e.index].material, s_.defaultDynamic);
        s_.scratch.clear();
        AppendBatch(s_.batches[e.index]);
        while (i + 1 < entries_.size() && entries_[i + 1].kind == EntryKind::Batch &&
               LooksAlike(s_.batches[entries_[i + 1].index], s_.batches[e.index], mat))
          AppendBatch(s_.batches[entries_[++i].index]);
        DrawVertices(mat);
      } else {
        DrawBlobs();
      }
    }
    glDepthMask(GL_TRUE);
  }

 private:
  float Distance(Vector3 p) const { return Vector3::Dot(p - cam_.position, view_.forward); }

  // Planes of the view volume from the clip matrix, each (n, d) with n.p + d >= 0 inside.
  void ExtractPlanes() {
    const Matrix4x4& m = viewProj_;
    for (int i = 0; i < 6; ++i) {
      const int axis = i / 2;
      const float sign = i % 2 == 0 ? 1.0f : -1.0f;
      Vector4 p{m.at(3, 0) + sign * m.at(axis, 0), m.at(3, 1) + sign * m.at(axis, 1), m.at(3, 2) + sign * m.at(axis, 2),
                m.at(3, 3) + sign * m.at(axis, 3)};
      const float len = Vector3{p.x, p.y, p.z}.magnitude();
      planes_[i] = len > 0 ? Vector4{p.x / len, p.y / len, p.z / len, p.w / len} : p;
    }
  }

  bool Visible(const MeshDraw& d) const {
    if (d.radius < 0) return true;
    for (const Vector4& p : planes_) {
      const float side = p.x * d.center.x + p.y * d.center.y + p.z * d.center.z + p.w;
      if (side < -d.radius) return false;
      // The box's reach toward the plane: a tight fit for long, flat things.
      const Vector3& e = d.extents;
      if (e.x + e.y + e.z > 0 && side < -(std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z)) return false;
    }
    return true;
  }

  void Collect() {
    ExtractPlanes();
    for (uint32_t i = 0; i < s_.draws.size(); ++i) {
      const MeshDraw& d = s_.draws[i];
      if (InMask(cam_.cullingMask, d.layer) && Visible(d))
        Add({d.queue, Distance(d.center), EntryKind::Mesh, i});
    }
    for (uint32_t i = 0; i < s_.batches.size(); ++i) {
      const DynamicBatch& b = s_.batches[i];
      if (InMask(cam_.cullingMask, b.layer)) Add({b.queue, Distance(b.center), EntryKind::Batch, i});
    }
    for (const BlobShadowDef& b : s_.blobs)
      if (InMask(cam_.cullingMask, b.layer)) {
        Add({RenderQueues::BlobShadow, 0, EntryKind::Blobs, 0});
        break;
      }
  }

  void Add(CameraEntry e) {
    e.sequence = static_cast<uint32_t>(entries_.size());
    entries_.push_back(e);
  }

  // Binds a mesh variant and gives it this camera's and this frame's light
  // uniforms, with the point lights of `lights` (bits of s_.pointLights, as
  // many as the variant adds up) in its slots; null when the variant does not
  // compile (reported once).
  const detail::MeshUniforms* UseMeshProgram(unsigned variant, unsigned lights = 0) {
    std::string error;
    const detail::MeshProgram* p = s_.meshPrograms.Get(variant, &error);
    if (!p) {
      if (!error.empty()) Log::Error("render: " + error);
      return nullptr;
    }
    const detail::MeshUniforms& u = p->u;
    if (program_ != p->id) {
      program_ = p->id;
      glUseProgram(program_);
      glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj_.m);
      if (u.lightDir >= 0) {
        const Vector3 dir = s_.sun.direction.normalized();
        glUniform3f(u.lightDir, dir.x, dir.y, dir.z);
        const Color lc = s_.sun.color * s_.sun.intensity;
        glUniform3f(u.lightColor, lc.r, lc.g, lc.b);
        glUniform3f(u.ambient, s_.ambient.r, s_.ambient.g, s_.ambient.b);
      }
    }
    unsigned& uploaded = lightsUploaded_[detail::NormalizeVariant(variant)];
    if (u.pointPos >= 0 && uploaded != lights) {
      uploaded = lights;
      float pos[kMaxPointLights * 4] = {}, col[kMaxPointLights * 4] = {};
      int slot = 0;
      for (size_t i = 0; i < s_.pointLights.size() && slot < kMaxPointLights; ++i) {
        if (!((lights >> i) & 1u)) continue;
        const PointLightDef& pl = s_.pointLights[i];
        const float v[4] = {pl.position.x, pl.position.y, pl.position.z, 1.0f / std::max(pl.range, 1e-3f)};
        const float c[4] = {pl.color.r * pl.intensity, pl.color.g * pl.intensity, pl.color.b * pl.intensity, 1};
        std::copy(v, v + 4, pos + slot * 4);
        std::copy(c, c + 4, col + slot * 4);
        ++slot;
      }
      glUniform4fv(u.pointPos, slot, pos);
      glUniform4fv(u.pointColor, slot, col);
    }
    return &u;
  }

  const RendererState::DynamicUniforms& UseDynamicProgram(GLuint texture) {
    const detail::DynamicProgramUse p = detail::DynamicProgramFor(s_, texture);
    if (program_ == p.id) return *p.u;
    program_ = p.id;
    glUseProgram(program_);
    glUniformMatrix4fv(p.u->viewProj, 1, GL_FALSE, viewProj_.m);
    if (p.u->tex >= 0) glUniform1i(p.u->tex, 0);
    return *p.u;
  }

  // A point light adds exactly nothing beyond its range, so a mesh is shaded
  // with only the lights whose reach touches it (bits of s_.pointLights): most
  // of a floor is far from its goal's lamp, and the rest near only one light.
  // A rigid mesh's box is tested too: a floor's flat pieces have spheres
  // reaching far above and below them, into lamps that light none of their pixels.
  unsigned PointLightsTouching(const MeshDraw& d) const {
    unsigned lights = 0;
    const Vector3& e = d.extents;
    const bool box = e.x + e.y + e.z > 0;
    for (size_t i = 0; i < s_.pointLights.size(); ++i) {
      const PointLightDef& pl = s_.pointLights[i];
      const float range = std::max(pl.range, 1e-3f);
      if (d.radius >= 0 && Vector3::Distance(d.center, pl.position) >= d.radius + range) continue;
      if (d.radius >= 0 && box) {
        // From the lamp to the nearest point of the box.
        const Vector3 off = pl.position - d.center;
        const Vector3 out{std::max(std::abs(off.x) - e.x, 0.0f), std::max(std::abs(off.y) - e.y, 0.0f),
                          std::max(std::abs(off.z) - e.z, 0.0f)};
        if (out.magnitude() >= range) continue;
      }
      lights |= 1u << i;
    }
    return lights;
  }

  void DrawMesh(const MeshDraw& d) {
    GpuMesh* mesh = s_.meshes.Get(d.mesh);
    if (!mesh) return;  // destroyed after it was submitted
    const MaterialDef& mat = s_.Material(d.material, s_.defaultMesh);
    const bool skinned = mesh->skinned && d.boneCount > 0;
    const GLuint tex = s_.TextureId(mat.texture);
    using namespace detail::MeshVariant;
    unsigned variant = 0;
    if (tex != s_.TextureId({})) variant |= Textured;
    if (mat.toon) variant |= Lit;
    if (mesh->flatNormals && !skinned) variant |= FlatNormals;
    const unsigned lights = mat.toon ? PointLightsTouching(d) : 0u;
    variant |= PointLights(std::popcount(lights));
    const detail::MeshUniforms* u = UseMeshProgram(variant, lights);
    if (!u) return;
    const glm::mat4 model = glm::make_mat4(d.model.m);
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    if (skinned) {
      glBindBuffer(GL_UNIFORM_BUFFER, s_.bonesUbo);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, d.boneCount * sizeof(Matrix4x4), &s_.bones[d.boneOffset]);
    }
    if (!mesh->morphs.empty()) MixMorphs(*mesh, s_.morphWeights.data() + d.morphOffset, d.morphCount);
    // Opaque surfaces always cover fully, so a viewer's render texture has no holes in its alpha.
    const float alpha = mat.blend == BlendMode::Opaque ? 1.0f : mat.baseColor.a;
    auto setSurface = [&](const detail::MeshUniforms& su) {
      glUniform1i(su.influences, skinned ? kBoneInfluences : 0);
      glUniformMatrix4fv(su.model, 1, GL_FALSE, d.model.m);
      glUniformMatrix3fv(su.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
      glUniform4f(su.color, mat.baseColor.r, mat.baseColor.g, mat.baseColor.b, alpha);
    };
    setSurface(*u);
    glUniform4f(u->uvST, mat.uvTransform.x, mat.uvTransform.y, mat.uvTransform.z, mat.uvTransform.w);
    glUniform1f(u->steps, static_cast<float>(mat.rampSteps));
    glUniform3f(u->shade, mat.shadeColor.r, mat.shadeColor.g, mat.shadeColor.b);
    glUniform3f(u->emissive, mat.emissive.r, mat.emissive.g, mat.emissive.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    detail::ApplyBlend(mat.blend, mat.depthWrite);
    detail::ApplyCull(mat.cull);
    // A mirroring transform turns the winding over: its front faces are the other way round.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    if (mirrored) glFrontFace(GL_CW);
    glBindVertexArray(mesh->vao);
    if (mesh->surfaceCount > 0) {
      glDrawElements(GL_TRIANGLES, mesh->surfaceCount, GL_UNSIGNED_INT, nullptr);
      Count(mesh->surfaceCount / 3);
    }
    if (mat.lineWidth > 0.0f && mat.lineColor.a > 0.0f && mesh->outlineCount > 0) {
      // Inverted hull: the mesh pushed out along its normals, only its inside faces drawn.
      if (!s_.hullProgramDrawn && !s_.MayDrawANewProgram()) {
        DrawHullWithSurfaceProgram(*mesh, mat, *u, alpha, variant);
        if (mirrored) glFrontFace(GL_CCW);
        return;
      }
      s_.hullProgramDrawn = true;
      const detail::MeshUniforms* o = UseMeshProgram(Outline);
      if (!o) {
        if (mirrored) glFrontFace(GL_CCW);
        return;
      }
      setSurface(*o);
      detail::ApplyCull(CullMode::Front);
      glUniform1f(o->outline, mat.lineWidth);
      glUniform4f(o->lineColor, mat.lineColor.r, mat.lineColor.g, mat.lineColor.b, mat.lineColor.a);
      glDrawElements(GL_TRIANGLES, mesh->outlineCount, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(mesh->outlineFirst) * sizeof(GLuint)));
      Count(mesh->outlineCount / 3);
    }
    if (mirrored) glFrontFace(GL_CCW);
  }

  // Before the hull program's first draw (~50 ms of code on a software
  // rasteriser, not spent on a cold start's first frame) the surface's program
  // draws the hull, the same pixels: no base colour, so no light; the line
  // colour comes in as emission, its alpha as the colour's (the white texture
  // keeps a textured surface's texels out of it).
  void DrawHullWithSurfaceProgram(const GpuMesh& mesh, const MaterialDef& mat, const detail::MeshUniforms& u,
                                  float alpha, unsigned variant) {
    detail::ApplyCull(CullMode::Front);
    glUniform1f(u.outline, mat.lineWidth);
    glUniform4f(u.color, 0, 0, 0, alpha * mat.lineColor.a);
    glUniform3f(u.emissive, mat.lineColor.r, mat.lineColor.g, mat.lineColor.b);
    if (variant & detail::MeshVariant::Textured) glBindTexture(GL_TEXTURE_2D, s_.TextureId({}));
    glDrawElements(GL_TRIANGLES, mesh.outlineCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(mesh.outlineFirst) * sizeof(GLuint)));
    Count(mesh.outlineCount / 3);
    glUniform1f(u.outline, 0.0f);
  }

  void DrawVertices(const MaterialDef& mat) {
    if (s_.scratch.empty()) return;
    const GLuint tex = s_.TextureId(mat.texture);
    const RendererState::DynamicUniforms& u = UseDynamicProgram(tex);
    glUniform4f(u.color, mat.baseColor.r, mat.baseColor.g, mat.baseColor.b, mat.baseColor.a);
    glUniform3f(u.emissive, mat.emissive.r, mat.emissive.g, mat.emissive.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    detail::ApplyBlend(mat.blend, mat.depthWrite);
    detail::ApplyCull(CullMode::Off);
    detail::StreamVertices(s_, s_.scratch.data(), s_.scratch.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s_.scratch.size()));
    Count(static_cast<int>(s_.scratch.size() / 3));
  }

  bool LooksAlike(const DynamicBatch& b, const DynamicBatch& first, const MaterialDef& firstMat) const {
    return b.material == first.material || s_.Material(b.material, s_.defaultDynamic) == firstMat;
  }

  // Adds a batch's triangles to the scratch list.
  void AppendBatch(const DynamicBatch& b) {
    switch (b.kind) {
      case DynamicKind::Line:
        BuildLine(s_.lines[b.offset], view_, s_.scratch);
        break;
      case DynamicKind::Trail:
        BuildTrail({&s_.trailPoints[b.offset], b.count}, view_, s_.scratch);
        break;
      case DynamicKind::Particles:
        BuildParticles({&s_.particles[b.offset], b.count}, view_, s_.scratch);
        break;
      case DynamicKind::Triangles:
        s_.scratch.insert(s_.scratch.end(), s_.triangles.begin() + b.offset, s_.triangles.begin() + b.offset + b.count);
        break;
      case DynamicKind::Blobs:
        break;
    }
  }

  void DrawBlobs() {
    s_.scratch.clear();
    for (const BlobShadowDef& b : s_.blobs)
      if (InMask(cam_.cullingMask, b.layer)) BuildBlobShadow(b, s_.scratch);
    DrawVertices(s_.blobMaterial);
  }

  void Count(int triangles) {
    ++s_.stats.drawCalls;
    s_.stats.triangles += triangles;
  }

  RendererState& s_;
  const CameraDef& cam_;
  Matrix4x4 viewProj_;
  BillboardView view_;
  std::vector<CameraEntry>& entries_;  // the renderer's, so its storage lasts
  Vector4 planes_[6];
  GLuint program_ = 0;
  // The point lights each variant's slots hold in this pass (all bits: none
  // yet, as a frame never has that many lights).
  unsigned lightsUploaded_[detail::MeshVariant::Count];
};

}  // namespace

void Renderer::RenderCamera(const CameraDef& camera) {
  RendererState& s = *s_;
  const GpuTarget* t = s.Target(camera.target);
  if (!t) return;
  const int x = static_cast<int>(std::lround(camera.viewport.x * t->width));
  const int y = static_cast<int>(std::lround(camera.viewport.y * t->height));
  const int w = static_cast<int>(std::lround(camera.viewport.width * t->width));
  const int h = static_cast<int>(std::lround(camera.viewport.height * t->height));
  if (w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  // Rows run top-down in our targets, so the top-left viewport origin maps directly.
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  if (camera.clear == ClearMode::ColorAndDepth) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == ClearMode::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  CameraPass(s, camera, static_cast<float>(w) / static_cast<float>(h)).Run();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  ++s.stats.cameras;
}

}  // namespace engine
