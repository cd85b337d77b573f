#pragma once
// The mesh shader comes in variants, one per combination of what a draw's
// pixels need (a texture, lighting, point lights, the outline hull). A
// software rasteriser (and many phone GPUs) runs both sides of a branch on a
// uniform, so one program with switches paid for lighting, the texture fetch
// and the point-light loop on every pixel of every mesh. Each variant is
// compiled the first time a draw asks for it, so a start only pays for what
// its first frame shows.

#include <epoxy/gl.h>

#include <array>
#include <string>

#include "engine/render/detail/GlShader.h"

namespace engine::detail {

namespace MeshVariant {
// Lit meshes whose triangles each have one normal: their bands are found per vertex.
inline constexpr unsigned FlatNormals = 1u << 0;
inline constexpr unsigned Textured = 1u << 1;
inline constexpr unsigned Lit = 1u << 2;
// Bits 3-5 hold how many point lights the pixels add up (up to
// kMaxPointLights), fixed in the program: a loop over a uniform count, or a
// light skipped on a uniform test, still cost every pixel each light's full
// arithmetic on a software rasteriser, which runs both sides of a branch.
inline constexpr unsigned PointLightShift = 3;
inline constexpr unsigned PointLightBits = 7u << PointLightShift;
inline constexpr unsigned Outline = 1u << 6;  // the hull pass: nothing else matters beside it
inline constexpr unsigned Count = 1u << 7;
constexpr unsigned PointLights(int count) { return static_cast<unsigned>(count) << PointLightShift; }
constexpr int PointLightCount(unsigned variant) { return static_cast<int>((variant & PointLightBits) >> PointLightShift); }
}  // namespace MeshVariant

struct MeshUniforms {
  GLint influences = -1, model = -1, normalMat = -1, viewProj = -1, outline = -1, color = -1, tex = -1, steps = -1, shade = -1,
        emissive = -1, lightDir = -1, lightColor = -1, ambient = -1, pointPos = -1,
        pointColor = -1, lineColor = -1, uvST = -1;
};

struct MeshProgram {
  GLuint id = 0;
  MeshUniforms u;
  bool failed = false;  // compiled once without success: not tried again
};

// The variant bits a draw asks for, with the bits that cannot change its
// picture dropped (an outline ignores texture and light; an unlit surface
// ignores point lights and how its normals run); more point lights than a frame can have count as
// its most.
unsigned NormalizeVariant(unsigned variant);

// The `#define` lines a variant's sources start with.
std::string VariantDefines(unsigned variant);

class MeshPrograms {
 public:
  ~MeshPrograms();
  void SetFlavor(GlslFlavor flavor) { flavor_ = flavor; }
  void SetCache(ProgramCache* cache) { cache_ = cache; }
  // The program of `variant`, built when first asked for; null (and the
  // message in `error`) when it does not compile.
  const MeshProgram* Get(unsigned variant, std::string* error = nullptr);
  // How many variants have been compiled so far (start-up cost checks).
  int Built() const;
  // Builds one variant no draw has asked for yet; false once every one is
  // built (or failed). The renderer calls it once a frame after the first,
  // so a later scene's first draw of a variant does not wait for its compile.
  bool BuildNext();

 private:
  GlslFlavor flavor_ = GlslFlavor::Desktop330;
  ProgramCache* cache_ = nullptr;
  unsigned next_ = 0;  // BuildNext has looked at every variant below this
  std::array<MeshProgram, MeshVariant::Count> programs_{};
};

}  // namespace engine::detail
