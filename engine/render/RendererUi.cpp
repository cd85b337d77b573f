#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererState.h"

namespace engine {

namespace {
bool SameClip(const UiRect& a, const UiRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void Renderer::SubmitUiTriangles(std::span<const UiVertex> vertices, TextureHandle texture, UiRect clip) {
  RendererState& s = *s_;
  const size_t n = vertices.size() / 3 * 3;
  if (n == 0) return;
  if (s.uiBatches.empty() || !(s.uiBatches.back().texture == texture) || !SameClip(s.uiBatches.back().clip, clip))
    s.uiBatches.push_back({texture, clip, static_cast<uint32_t>(s.uiVertices.size()), 0});
  for (size_t i = 0; i < n; ++i)
    s.uiVertices.push_back({{vertices[i].position.x, vertices[i].position.y, 0}, vertices[i].uv, vertices[i].color});
  s.uiBatches.back().count += static_cast<uint32_t>(n);
}

void Renderer::SubmitSprite(const SpriteDef& sp) {
  const UiRect& r = sp.rect;
  const Vector4& uv = sp.uvRect;
  const UiVertex tl{{r.x, r.y}, {uv.x, uv.y}, sp.color}, tr{{r.x + r.width, r.y}, {uv.z, uv.y}, sp.color};
  const UiVertex br{{r.x + r.width, r.y + r.height}, {uv.z, uv.w}, sp.color};
  const UiVertex bl{{r.x, r.y + r.height}, {uv.x, uv.w}, sp.color};
  const UiVertex quad[6] = {tl, tr, br, tl, br, bl};
  SubmitUiTriangles(quad, sp.texture, sp.clip);
}

void Renderer::RenderUi(RenderTargetHandle target) {
  RendererState& s = *s_;
  const GpuTarget* t = s.Target(target);
  if (!t || s.uiBatches.empty()) {
    s.uiBatches.clear();
    s.uiVertices.clear();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glViewport(0, 0, t->width, t->height);
  // The UI keeps the depth test the blob shadows use (less-or-equal, nothing
  // written) and sits on the near plane, so it passes everywhere: a software
  // rasteriser compiles its pixel code per draw state, and sharing the blobs'
  // state spares the first frame one compile (~25 ms) at no cost per frame.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  detail::ApplyBlend(BlendMode::Alpha, false);
  // Pixels (top-left origin) to clip space; rows of our targets already run top-down.
  Matrix4x4 px;
  px.at(0, 0) = 2.0f / t->width;
  px.at(1, 1) = 2.0f / t->height;
  px.at(0, 3) = -1.0f;
  px.at(1, 3) = -1.0f;
  px.at(2, 2) = 0.0f;
  px.at(2, 3) = -1.0f;  // depth 0: in front of anything a camera drew
  // Flat panels take the plain program, everything else the textured one;
  // each gets this pass's uniforms once, when first used.
  GLuint bound = 0, prepared[2] = {0, 0};
  auto use = [&](GLuint texture) {
    const detail::DynamicProgramUse p = detail::DynamicProgramFor(s, texture);
    if (p.id == bound) return;
    bound = p.id;
    glUseProgram(p.id);
    if (p.id == prepared[0] || p.id == prepared[1]) return;
    prepared[prepared[0] ? 1 : 0] = p.id;
    glUniformMatrix4fv(p.u->viewProj, 1, GL_FALSE, px.m);
    if (p.u->tex >= 0) glUniform1i(p.u->tex, 0);
    glUniform4f(p.u->color, 1, 1, 1, 1);
    glUniform3f(p.u->emissive, 0, 0, 0);
  };
  detail::StreamVertices(s, s.uiVertices.data(), s.uiVertices.size());
  glActiveTexture(GL_TEXTURE0);
  for (const RendererState::UiBatch& b : s.uiBatches) {
    if (b.clip.width > 0 && b.clip.height > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y), static_cast<GLsizei>(b.clip.width),
                static_cast<GLsizei>(b.clip.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const GLuint texture = s.TextureId(b.texture);
    use(texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.offset), static_cast<GLsizei>(b.count));
    ++s.stats.drawCalls;
    s.stats.triangles += static_cast<int>(b.count / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  s.uiBatches.clear();
  s.uiVertices.clear();
}

}  // namespace engine
