/*
 * Compiles a vertex and a fragment shader for the GL context in use and links them into one
 * program. build() passes each source through shaderSourceFor(), which swaps the version line, and
 * on failure hands back the driver's log and leaves no shader objects behind. uniform() then
 * serves locations from a cache, so it belongs after a successful build().
 */
#include "desktop/render/GlProgram.h"

#include <vector>

namespace desktop {

std::string shaderSourceFor(std::string_view source, GlslDialect dialect) {
  // highp in fragment shaders too: world positions and fog distances need the range.
  const std::string_view preamble = dialect == GlslDialect::Es300
                                        ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                        : "#version 330 core\n";
  // GLSL wants the version line ahead of any other code, so the source's own is cut off before the
  // preamble goes on.
  if (source.starts_with("#version")) {
    const std::size_t end = source.find('\n');
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
  }
  std::string text(preamble);
  text += source;
  return text;
}

namespace {
GLuint compile(GLenum kind, const char* body, std::string* error) {
  const std::string text = shaderSourceFor(body, kContextDialect);
  const char* source = text.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, 0);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) *error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Shaders attached to a program are only marked for deletion here; GL frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A name the program does not use is cached as -1, which glUniform calls silently ignore.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace desktop
