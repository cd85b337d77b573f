#pragma once
// Everything the Renderer keeps between calls. Internal: only the renderer's
// own .cpp files include this.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

#include "engine/model/ModelData.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderItems.h"
#include "engine/render/SlotPool.h"
#include "engine/render/detail/FragmentCounter.h"
#include "engine/render/detail/GlShader.h"
#include "engine/render/detail/MeshPrograms.h"
#include "engine/render/detail/ProgramCache.h"

namespace engine {

struct GpuMesh {
  GLuint vao = 0, positionVbo = 0, attributeVbo = 0, ibo = 0;
  int indexCount = 0;
  // The surface is drawn from the first index, the outline hull from
  // outlineFirst (see MeshData::surfaceOnlyTriangles); counts in indices.
  int surfaceCount = 0;
  int outlineFirst = 0, outlineCount = 0;
  int vertexCount = 0;
  bool skinned = false;
  // Every triangle's corners share one normal (and no blend shape bends it):
  // drawn rigid, its lighting found per vertex is what each pixel would find.
  bool flatNormals = false;
  Vector3 boundsCenter;    // mesh space, for transparent sorting and culling
  float boundsRadius = 0;  // mesh space, around boundsCenter
  Vector3 boundsExtents;   // mesh space, half the bounding box's size around boundsCenter
  float morphReach = 0;    // mesh space: how far the blend shapes together can move a vertex
  // Blend shapes, mixed on the CPU: base streams, targets and the weights of the last mix.
  std::vector<Vector3> basePositions, baseNormals;
  std::vector<MorphTargetData> morphs;
  std::vector<float> mixedWeights;
  std::vector<float> scratch;
};

struct GpuTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool ownedByTarget = false;
};

struct GpuTarget {
  GLuint fbo = 0, depth = 0;
  TextureHandle color;
  int width = 0, height = 0;
};

struct MaterialSlot {
  MaterialDef def;
  std::map<std::string, float> floats;  // names the shader does not use
  std::map<std::string, Color> colors;
};

struct MeshDraw {
  MeshHandle mesh;
  MaterialHandle material;
  Matrix4x4 model;
  int layer = 0;
  int queue = 0;
  uint32_t boneOffset = 0, boneCount = 0;
  uint32_t morphOffset = 0, morphCount = 0;
  Vector3 center;     // world
  float radius = -1;  // world bounding sphere; < 0 = never culled
  // Half the world bounding box round `center`, where the mesh moves rigidly
  // (long rows of merged scenery beside the view, whose spheres reach into
  // it); zero = the sphere alone (posed meshes).
  Vector3 extents;
};

enum class DynamicKind : uint8_t { Line, Trail, Particles, Triangles, Blobs };

struct DynamicBatch {
  DynamicKind kind = DynamicKind::Triangles;
  MaterialHandle material;
  int layer = 0;
  int queue = 0;
  uint32_t offset = 0, count = 0;  // into the kind's storage
  Vector3 center;
};

enum class EntryKind : uint8_t { Mesh, Batch, Blobs };

// One thing a camera draws, in the order it sorts them.
struct CameraEntry {
  int queue = 0;
  float distance = 0;  // along the view, for back-to-front order
  EntryKind kind = EntryKind::Mesh;
  uint32_t index = 0;
  uint32_t sequence = 0;  // submission order, the last tie-break
};

struct RendererState {
  detail::GlslFlavor flavor = detail::GlslFlavor::Desktop330;
  detail::ProgramCache programCache;  // before the programs: they may be kept as they go
  detail::MeshPrograms meshPrograms;
  GLuint dynamicProgram = 0;
  GLuint bonesUbo = 0;
  GLuint streamVao = 0, streamVbo = 0;
  TextureHandle white, blob;
  MaterialDef defaultMesh, defaultDynamic, blobMaterial;

  detail::SlotPool<GpuMesh, MeshTag> meshes;
  detail::SlotPool<GpuTexture, TextureTag> textures;
  detail::SlotPool<GpuTarget, RenderTargetTag> targets;
  detail::SlotPool<MaterialSlot, MaterialTag> materials;
  RenderTargetHandle screen;

  // This frame's submissions.
  Color ambient{0.3f, 0.3f, 0.36f, 1};
  DirectionalLightDef sun;
  std::vector<PointLightDef> pointLights;
  std::vector<MeshDraw> draws;
  std::vector<Matrix4x4> bones;
  std::vector<float> morphWeights;
  std::vector<DynamicBatch> batches;
  std::vector<LineDef> lines;
  std::vector<TrailPoint> trailPoints;
  std::vector<ParticleQuad> particles;
  std::vector<DynamicVertex> triangles;
  std::vector<BlobShadowDef> blobs;

  // UI pass, kept until RenderUi.
  struct UiBatch {
    TextureHandle texture;
    UiRect clip;
    uint32_t offset = 0, count = 0;
  };
  std::vector<DynamicVertex> uiVertices;
  std::vector<UiBatch> uiBatches;

  std::vector<DynamicVertex> scratch;
  std::vector<CameraEntry> entries;
  std::vector<const CameraDef*> cameraOrder;
  RenderStats stats;
  int64_t framesBegun = 0;  // BeginFrame calls: the first frame compiles only what it cannot do without
  // Programs a frame can do without (their pixels drawn the same by one it
  // already has) are first drawn from the second frame on, one a frame: a
  // software rasteriser generates 35-50 ms of code at a program's first draw.
  int64_t lastFirstDraw = 0;  // the frame that last took its one
  bool hullProgramDrawn = false;
  bool MayDrawANewProgram() {
    if (framesBegun <= 1 || lastFirstDraw == framesBegun) return false;
    lastFirstDraw = framesBegun;
    return true;
  }
  detail::FragmentCounter fragments;
  // Set when a frame is presented; the next frame waits for it, so the driver
  // never holds more than one frame of queued work.
  GLsync frameFence = nullptr;

  // Uniform locations of the dynamic program (the mesh variants keep their own).
  struct DynamicUniforms {
    GLint viewProj, tex, color, emissive;
  } du{};
  // The dynamic program without its texture read, for white-textured
  // triangles: built when such triangles are first drawn (0 until then).
  GLuint plainProgram = 0;
  bool plainFailed = false;  // it did not compile: the textured one draws them the same
  DynamicUniforms pu{};

  const MaterialDef& Material(MaterialHandle h, const MaterialDef& fallback) const {
    const MaterialSlot* m = materials.Get(h);
    return m ? m->def : fallback;
  }
  GLuint TextureId(TextureHandle h) const {
    const GpuTexture* t = textures.Get(h);
    if (!t) t = textures.Get(white);
    return t ? t->id : 0;
  }
  const GpuTarget* Target(RenderTargetHandle h) const { return targets.Get(h.valid() ? h : screen); }
};

namespace detail {
// Draw-state helpers shared by the passes.
void ApplyBlend(BlendMode blend, bool depthWrite);
void ApplyCull(CullMode cull);
void StreamVertices(RendererState& s, const DynamicVertex* vertices, size_t count);
// The program for dynamic triangles of texture `texture` and its uniforms:
// the plain one when the texture is the white one and the plain one compiles.
struct DynamicProgramUse {
  GLuint id;
  const RendererState::DynamicUniforms* u;
};
DynamicProgramUse DynamicProgramFor(RendererState& s, GLuint texture);
}  // namespace detail

}  // namespace engine
