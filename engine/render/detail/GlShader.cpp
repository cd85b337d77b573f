/*
 * Turns vertex and fragment source into a linked program, or returns 0 with the driver's log in
 * the error string. When a cache is given it is tried first; otherwise, or when it has nothing,
 * both stages are compiled and linked, and a good result is handed to the cache. Both routes log
 * the time taken.
 */
#include "engine/render/detail/GlShader.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/detail/ProgramCache.h"

namespace engine::detail {

// GLSL wants #version first, so the sources given to BuildProgram must not carry their own. ES
// fragment shaders have no default float precision, hence the extra lines.
std::string ShaderHeader(GlslFlavor flavor) {
  if (flavor == GlslFlavor::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

namespace {
GLuint Compile(GLenum stage, const std::string& source, const char* name, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error)
      *error = std::string("shader '") + name + "' " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

namespace {
void LogBuilt(const char* name, const char* how, std::chrono::steady_clock::time_point started) {
  // Start-up time goes to shader compiles: --verbose lists each program and its cost.
  char line[160];
  std::snprintf(line, sizeof line, "render: program '%s' %s in %.1f ms", name, how,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  Log::Debug(line);
}
}  // namespace

GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                    GlslFlavor flavor, std::string* error, ProgramCache* cache) {
  const auto started = std::chrono::steady_clock::now();
  const std::string header = ShaderHeader(flavor);
  const std::string vertex = header + vertexSource, fragment = header + fragmentSource;
  if (cache) {
    // Looked up by the full text, header included, so each flavour asks with different text.
    if (GLuint kept = cache->Load(vertex, fragment)) {
      LogBuilt(name, "loaded", started);
      return kept;
    }
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Comes before the link, while Keep is called only once the link has succeeded.
  if (cache) cache->Prepare(p);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion and go when the program does, so this is right
  // whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = std::string("shader '") + name + "' link: " + log.data();
    glDeleteProgram(p);
    return 0;
  }
  if (cache) cache->Keep(p, vertex, fragment);
  LogBuilt(name, "compiled", started);
  return p;
}

}  // namespace engine::detail
