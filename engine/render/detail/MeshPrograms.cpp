/*
 * Turns a draw's variant bits into a linked GL program, built on first request and then held in a
 * table indexed by those bits. Lookup and background building both go through the normalized form,
 * so combinations that draw alike share one slot. Building needs the GL context current, as does
 * destruction once a program exists.
 */
#include "engine/render/detail/MeshPrograms.h"

#include "engine/render/RenderItems.h"
#include "engine/render/detail/ShaderSources.h"

namespace engine::detail {

unsigned NormalizeVariant(unsigned v) {
  // Count is a power of two, so this mask keeps the value a valid index into programs_.
  v &= MeshVariant::Count - 1;
  if (v & MeshVariant::Outline) return MeshVariant::Outline;
  // Textured, FlatNormals and two point lights without Lit, 2 + 1 + 16 = 19, come out as 2.
  if (!(v & MeshVariant::Lit)) v &= ~(MeshVariant::PointLightBits | MeshVariant::FlatNormals);
  if (MeshVariant::PointLightCount(v) > kMaxPointLights)
    v = (v & ~MeshVariant::PointLightBits) | MeshVariant::PointLights(kMaxPointLights);
  return v;
}

std::string VariantDefines(unsigned v) {
  std::string d;
  if (v & MeshVariant::Textured) d += "#define TEXTURED\n";
  if (v & MeshVariant::Lit) d += "#define LIT\n";
  if (v & MeshVariant::FlatNormals) d += "#define FLAT_NORMALS\n";
  if (const int n = MeshVariant::PointLightCount(v)) d += "#define POINT_LIGHTS " + std::to_string(n) + "\n";
  if (v & MeshVariant::Outline) d += "#define OUTLINE\n";
  return d;
}

MeshPrograms::~MeshPrograms() {
  for (MeshProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
}

int MeshPrograms::Built() const {
  int n = 0;
  for (const MeshProgram& p : programs_) n += p.id != 0;
  return n;
}

bool MeshPrograms::BuildNext() {
  for (; next_ < MeshVariant::Count; ++next_) {
    // Get never fills a slot whose index is not its own normalized form.
    if (NormalizeVariant(next_) != next_) continue;
    const MeshProgram& p = programs_[next_];
    if (p.id || p.failed) continue;
    std::string error;
    Get(next_++, &error);  // a failure is reported by the draw that needs it
    return true;
  }
  return false;
}

const MeshProgram* MeshPrograms::Get(unsigned variant, std::string* error) {
  variant = NormalizeVariant(variant);
  MeshProgram& p = programs_[variant];
  if (p.id) return &p;
  if (p.failed) return nullptr;
  const std::string defines = VariantDefines(variant);
  // "mesh TEXTURED LIT": the defines as a name for logs and errors.
  std::string name = "mesh";
  for (size_t at = defines.find("#define "); at != std::string::npos; at = defines.find("#define ", at + 1)) {
    // Skips the 8 characters of "#define ", so "#define POINT_LIGHTS 2" adds " POINT_LIGHTS 2".
    const size_t from = at + 8;
    name += " " + defines.substr(from, defines.find('\n', from) - from);
  }
  p.id = BuildProgram(name.c_str(), defines + kToonLight + kMeshVertex, defines + kToonLight + kMeshFragment, flavor_,
                      error, cache_);
  if (!p.id) {
    p.failed = true;
    return nullptr;
  }
  const GLuint id = p.id;
  auto U = [id](const char* n) { return glGetUniformLocation(id, n); };
  // Filled by position: the order must match the fields of MeshUniforms. Uniforms a variant lacks
  // get -1.
  p.u = {U("uInfluences"), U("uModel"),   U("uNormalMat"), U("uViewProj"),  U("uOutline"),   U("uColor"),     U("uTex"),
         U("uSteps"),   U("uShade"),     U("uEmissive"),  U("uLightDir"),  U("uLightColor"), U("uAmbient"),
         U("uPointPos"), U("uPointColor"), U("uLineColor"), U("uUvST")};
  glUniformBlockBinding(id, glGetUniformBlockIndex(id, "Bones"), 0);
  // glUniform1i acts on the current program, so this one is bound first and stays bound on return.
  glUseProgram(id);
  if (p.u.tex >= 0) glUniform1i(p.u.tex, 0);
  return &p;
}

}  // namespace engine::detail
