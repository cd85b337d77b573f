#include "engine/core/Log.h"
#include "engine/render/detail/RendererState.h"
#include "engine/render/detail/ShaderSources.h"

namespace engine::detail {

DynamicProgramUse DynamicProgramFor(RendererState& s, GLuint texture) {
  if (texture != s.TextureId(s.white) || s.plainFailed) return {s.dynamicProgram, &s.du};
  if (!s.plainProgram) {
    // Built at the first white-textured draw, not at start: a title without
    // flat panels never pays for its compile. Nor in the first frame, which
    // the textured program draws the same: on a software rasteriser the
    // compile and the code for the plain program's first draw are ~35 ms of a
    // cold start's first picture; a later frame takes them instead.
    if (!s.MayDrawANewProgram()) return {s.dynamicProgram, &s.du};
    std::string error;
    s.plainProgram = BuildProgram("dynamic plain", kDynamicVertex, kDynamicPlainFragment, s.flavor, &error,
                                  &s.programCache);
    if (!s.plainProgram) {
      Log::Error("render: " + error);
      s.plainFailed = true;
      return {s.dynamicProgram, &s.du};
    }
    const GLuint p = s.plainProgram;
    s.pu = {glGetUniformLocation(p, "uViewProj"), -1, glGetUniformLocation(p, "uColor"),
            glGetUniformLocation(p, "uEmissive")};
  }
  return {s.plainProgram, &s.pu};
}

}  // namespace engine::detail
