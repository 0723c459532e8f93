#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/render/GlApi.h"

namespace desktop {

// The shaders are written once, in GLSL 3.30 core; a program is compiled with the version
// line of the context at hand in place of theirs: "#version 330 core" on the desktop,
// "#version 300 es" with default precisions in the browser.
enum class GlslDialect { Core330, Es300 };
inline constexpr GlslDialect kContextDialect =
#ifdef __EMSCRIPTEN__
    GlslDialect::Es300;
#else
    GlslDialect::Core330;
#endif
std::string shaderSourceFor(std::string_view source, GlslDialect dialect);

// A linked vertex + fragment shader program with its uniform locations looked up once.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False, with the compiler's words in `error`, when the sources do not build.
  bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace desktop
