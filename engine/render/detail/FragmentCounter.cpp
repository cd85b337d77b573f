/*
 * Wraps one GL query that is begun, ended and read in turn, with two flags that turn calls out of
 * that order into no-ops.
 */
#include "engine/render/detail/FragmentCounter.h"

namespace engine::detail {

FragmentCounter::~FragmentCounter() {
  if (query_) glDeleteQueries(1, &query_);
}

bool FragmentCounter::Enable() {
  if (query_) return true;
  if (!epoxy_is_desktop_gl() || !epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return false;
  glGenQueries(1, &query_);
  return query_ != 0;
}

void FragmentCounter::BeginFrame() {
  if (!query_ || running_) return;
  glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
  running_ = true;
}

void FragmentCounter::EndFrame() {
  if (!running_) return;
  glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  running_ = false;
  pending_ = true;
}

int64_t FragmentCounter::Read() {
  if (!pending_) return -1;
  // Cleared first so that a count is handed out once; the next Read gives -1 until another
  // EndFrame.
  pending_ = false;
  GLuint64 fragments = 0;
  glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &fragments);
  return static_cast<int64_t>(fragments);
}

}  // namespace engine::detail
