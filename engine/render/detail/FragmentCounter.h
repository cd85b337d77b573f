#pragma once
// Counts the fragments a frame shades, where the driver can tell
// (GL_ARB_pipeline_statistics_query): fill measured without timing noise, for
// benches comparing what the rasteriser is given. Off unless asked for; on
// drivers without the query (phones, the web) it stays off and says so.

#include <epoxy/gl.h>

#include <cstdint>

namespace engine::detail {

class FragmentCounter {
 public:
  ~FragmentCounter();
  // True when the driver counts; false leaves the counter off.
  bool Enable();
  bool enabled() const { return query_ != 0; }

  void BeginFrame();  // a frame's count starts
  void EndFrame();    // ... and stops; the result comes back with Read
  // The last ended frame's count, waiting for it if the frame is not done;
  // -1 when nothing was counted since the last read.
  int64_t Read();

 private:
  GLuint query_ = 0;
  bool running_ = false, pending_ = false;
};

}  // namespace engine::detail
