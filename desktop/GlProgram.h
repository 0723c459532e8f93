#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace desktop {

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
