#pragma once
// Shader program building. Sources are written once without a #version line;
// the header for desktop GL 3.3 core or GLSL ES 3.00 is put in front at load.

#include <epoxy/gl.h>

#include <string>

namespace engine::detail {

class ProgramCache;

enum class GlslFlavor { Desktop330, Es300 };

std::string ShaderHeader(GlslFlavor flavor);
// 0 and a message naming `name` and the stage on a compile or link error.
// With a cache, a program kept from an earlier start is loaded instead of
// compiled, and a newly compiled one is kept.
GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                    GlslFlavor flavor, std::string* error, ProgramCache* cache = nullptr);

}  // namespace engine::detail
