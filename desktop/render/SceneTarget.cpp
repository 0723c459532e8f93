/*
 * Allocates an off-window framebuffer, lets callers draw into it, then copies the result over the
 * window. The GL objects are made on the first bind(), and a change of size reallocates the
 * storage and drops the kept picture. After drawing, a caller marks the picture drawn, so that
 * holds() lets later frames go straight to showOnWindow(). That step samples the colour texture
 * with one triangle, or blits where the shader did not build.
 */
#include "desktop/render/SceneTarget.h"

#include <string>

#include "engine/platform/Log.h"

namespace desktop {

namespace {

// One triangle over the whole window, sampling the picture: a software rasteriser
// draws it far faster than it blits with a filter (SwiftShader, a phone's 1170x2532:
// 13 ms against 30).
const char* const kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

// GL ignores the name 0 in these calls, so a target that was never bound deletes nothing.
SceneTarget::~SceneTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteVertexArrays(1, &emptyArray_);
}

bool SceneTarget::bind(int width, int height) {
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glGenVertexArrays(1, &emptyArray_);
    std::string error;
    stretchBuilt_ = stretch_.build(kStretchVertex, kStretchFragment, &error);
    if (!stretchBuilt_) engine::log::warning("Renderer: the scene's stretch does not build, it is blitted: " + error);
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // Reallocating leaves the new pixels undefined, so the old picture must no longer count as
    // held.
    drawn_ = false;
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has only level 0, and GL's default minifying filter expects mipmaps, so sampling
    // needs this set.
    filter_ = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // On failure the viewport stays as the caller had it.
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
  if (complete_) glViewport(0, 0, width, height);
  return complete_;
}

void SceneTarget::showOnWindow(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Set before the early return, so the caller finds the same state whether or not there was a
  // picture.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (!complete_) return;
  if (!stretchBuilt_) {
    // Only the read side moves to the picture; the window stays the draw target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  stretch_.use();
  glUniform1i(stretch_.uniform("uPicture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // A whole number of window pixels to a picture pixel shows each as a block, as a screen
  // of that lower density would, and a software rasteriser copies rather than blends it.
  const bool whole = width % width_ == 0 && height % height_ == 0 && width / width_ == height / height_;
  // 640x360 on 1280x720 gives 2 both ways, so nearest; 960x540 leaves a remainder of 320, so
  // linear.
  const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
  if (filter != filter_) {
    filter_ = filter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  // The core profile refuses to draw without a vertex array, even though the corners come from
  // gl_VertexID.
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace desktop
