#include "desktop/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "desktop/render/GroundWindow.h"
#include "desktop/render/LightGridBuilder.h"
#include "desktop/render/MipLevels.h"
#include "desktop/render/Shaders.h"
#include "engine/platform/Log.h"

namespace desktop {

namespace {
constexpr GLuint kInstanceAttribute = 4;  // first of the five per-instance inputs
constexpr GLint kLightCellUnit = 1;       // the quads keep unit 0
constexpr GLint kGroundLightUnit = 2;
constexpr GLint kGroundShineUnit = 3;
// Screen pixels across a texel of the ground's bake: light changes slowly on the road,
// and 25 pixels weighing their lamps once cost a 25th (a finer bake sharpens the head
// lamps' cones right at the nose and costs the night a twentieth more).
constexpr int kGroundBakeDivisor = 5;
// The dark rim round legible text, in the atlas's distance (0.5 is the glyph's edge).
constexpr float kTextOutline = 0.2f;
}  // namespace

Renderer::Renderer() : font_(SKARVEL_FONT_FILE), collector_(&font_), sceneryCollector_(&font_) {}

std::unique_ptr<Renderer> Renderer::create(std::string* error) {
  std::unique_ptr<Renderer> renderer(new Renderer());
  if (!renderer->init(error)) return nullptr;
  return renderer;
}

Renderer::~Renderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteVertexArrays(1, &quadArray_);
  GLuint textures[] = {whiteTexture_, fontTexture_, particleTexture_, lightCellTexture_, groundLight_, groundShine_};
  glDeleteTextures(6, textures);
  glDeleteFramebuffers(1, &groundFramebuffer_);
  glDeleteVertexArrays(1, &groundArray_);
  for (auto& [name, texture] : images_) glDeleteTextures(1, &texture);
}

GLuint Renderer::makeTexture(int width, int height, GLenum format, const std::uint8_t* pixels, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) {
    const std::vector<MipLevel> levels = mipLevels(width, height, format == GL_RED ? 1 : 4, pixels);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), internal, levels[i].width, levels[i].height, 0, format,
                   GL_UNSIGNED_BYTE, levels[i].pixels.data());
    }
  }
  return texture;
}

bool Renderer::init(std::string* error) {
  const struct {
    GlProgram& program;
    const char* vertex;
    const char* fragment;
    const char* name;
  } programs[] = {
      {sunsProgram_, shaders::kMeshVertex, shaders::kMeshFragmentSuns, "mesh shader"},
      {sunsOnGroundProgram_, shaders::kMeshVertex, shaders::kMeshFragmentSunsOnGround, "ground mesh shader"},
      {lampsProgram_, shaders::kMeshVertex, shaders::kMeshFragmentLamps, "lamp-lit mesh shader"},
      {bakedGroundProgram_, shaders::kMeshVertex, shaders::kMeshFragmentBakedGround, "baked ground mesh shader"},
      {quadProgram_, shaders::kQuadVertex, shaders::kQuadFragment, "quad shader"},
      {groundBakeProgram_, shaders::kGroundVertex, shaders::kGroundFragment, "ground shader"},
  };
  for (const auto& p : programs) {
    std::string why;
    if (!p.program.build(p.vertex, p.fragment, &why)) {
      if (error) *error = std::string(p.name) + ": " + why;
      return false;
    }
    // What never changes: the texture units and the grid's slots a cell (unused names
    // have no location, and setting those does nothing).
    p.program.use();
    glUniform1i(p.program.uniform("uLightCells"), kLightCellUnit);
    glUniform1i(p.program.uniform("uGroundLight"), kGroundLightUnit);
    glUniform1i(p.program.uniform("uGroundShine"), kGroundShineUnit);
    glUniform1i(p.program.uniform("uLightSlots"), LightGrid::kSlots);
    glUniform1i(p.program.uniform("uTexture"), 0);
  }
  const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  finishesWhenBakeIsRead_ = glRenderer && std::string_view(glRenderer).find("llvmpipe") != std::string_view::npos;
  glGenVertexArrays(1, &groundArray_);
  glGenFramebuffers(1, &groundFramebuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &quadArray_);
  glGenBuffers(1, &quadBuffer_);
  glBindVertexArray(quadArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, edge)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = makeTexture(1, 1, GL_RGBA, white, false);
  if (!font_.empty()) fontTexture_ = makeTexture(font_.width(), font_.height(), GL_RED, font_.pixels().data(), false);
  const Image dot = ProceduralImages::softDot(64);
  particleTexture_ = makeTexture(dot.width, dot.height, GL_RGBA, dot.rgba.data(), true);
  const std::uint8_t none = 0;
  glActiveTexture(GL_TEXTURE0 + kLightCellUnit);
  glGenTextures(1, &lightCellTexture_);
  glBindTexture(GL_TEXTURE_2D, lightCellTexture_);
  const std::uint32_t noLights[2] = {0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32UI, 1, 1, 0, GL_RG_INTEGER, GL_UNSIGNED_INT, noLights);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glActiveTexture(GL_TEXTURE0 + kGroundLightUnit);
  groundLight_ = makeTexture(1, 1, GL_RED, &none, false);
  glActiveTexture(GL_TEXTURE0 + kGroundShineUnit);
  groundShine_ = makeTexture(1, 1, GL_RED, &none, false);
  glActiveTexture(GL_TEXTURE0);
  checkErrors();
  return true;
}

GLuint Renderer::textureFor(const QuadRun& run) {
  switch (run.texture) {
    case QuadTexture::White: return whiteTexture_;
    case QuadTexture::Font: return fontTexture_;
    case QuadTexture::Particle: return particleTexture_;
    case QuadTexture::Image: break;
  }
  auto it = images_.find(run.image);
  if (it != images_.end()) return it->second;
  const Image image = ProceduralImages::make(run.image);
  const GLuint texture =
      image.rgba.empty() ? whiteTexture_ : makeTexture(image.width, image.height, GL_RGBA, image.rgba.data(), true);
  if (image.rgba.empty())
    engine::log::warning("Renderer: no picture named \"" + run.image + "\"; the sprite is drawn in its colour");
  images_.emplace(run.image, texture);
  return texture;
}

void Renderer::uploadFrame() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto instanceBytes = static_cast<GLsizeiptr>(frame_.instances.size() * sizeof(MeshInstance));
  glBufferData(GL_ARRAY_BUFFER, instanceBytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's
  if (instanceBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, instanceBytes, frame_.instances.data());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  const auto quadBytes = static_cast<GLsizeiptr>(frame_.quadVertices.size() * sizeof(QuadVertex));
  glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_STREAM_DRAW);
  if (quadBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, quadBytes, frame_.quadVertices.data());
}

void Renderer::uploadLightGrid(const LightGrid& grid) {
  if (grid.slots.empty()) return;
  glActiveTexture(GL_TEXTURE0 + kLightCellUnit);
  glBindTexture(GL_TEXTURE_2D, lightCellTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A cell's eight slot bytes as two little-endian words, the first slot lowest: one
  // texel a cell, read whole and taken apart by shifts.
  static_assert(LightGrid::kSlots == 8);
  const int width = grid.columns;
  if (width == lightCellsWidth_ && grid.rows == lightCellsHeight_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, grid.rows, GL_RG_INTEGER, GL_UNSIGNED_INT, grid.slots.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32UI, width, grid.rows, 0, GL_RG_INTEGER, GL_UNSIGNED_INT, grid.slots.data());
    lightCellsWidth_ = width;
    lightCellsHeight_ = grid.rows;
  }
  glActiveTexture(GL_TEXTURE0);
}

bool Renderer::resizeGround(int width, int height) {
  if (width == groundWidth_ && height == groundHeight_) return groundDrawable_;
  groundWidth_ = width;
  groundHeight_ = height;
  for (GLuint texture : {groundLight_, groundShine_}) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Eight bits a channel, the colour and its scale (see the shaders): drawable in GL ES.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, groundFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, groundLight_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, groundShine_, 0);
  const GLenum targets[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(2, targets);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete && groundDrawable_ != complete)
    engine::log::warning("Renderer: cannot draw into the ground's light; each fragment weighs its lamps");
  return groundDrawable_ = complete;
}

bool Renderer::bakeGround(const CameraPass& pass, const glm::mat4& viewProjection, int width, int height) {
  if (pass.lightGrid.slots.empty() || pass.orthographic) return false;
  const int bakeWidth = (width + kGroundBakeDivisor - 1) / kGroundBakeDivisor;
  const int bakeHeight = (height + kGroundBakeDivisor - 1) / kGroundBakeDivisor;
  glActiveTexture(GL_TEXTURE0);
  if (!resizeGround(bakeWidth, bakeHeight)) return false;
  // A perspective view's far plane is flat, so the ray to it is linear in the screen's
  // position: its middle and its change to the right and top edges say it all.
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const auto farPoint = [&](float x, float y) {
    const glm::vec4 p = inverse * glm::vec4(x, y, 1, 1);
    return vec3(p) / p.w;
  };
  const vec3 middle = farPoint(0, 0) - pass.eye;
  const vec3 right = farPoint(1, 0) - pass.eye - middle;
  const vec3 up = farPoint(0, 1) - pass.eye - middle;
  groundScale_ = vec2(1.0f / static_cast<float>(bakeWidth * kGroundBakeDivisor),
                      1.0f / static_cast<float>(bakeHeight * kGroundBakeDivisor));
  // Only where the ground shows short of the fog's end, with two texels round it for the
  // filter: the sky's texels are never read.
  const float hiddenFrom = frame_.fog ? frame_.fogEnd / glm::length(middle) : 1.0f;
  const TexelRect window = groundWindow(pass.eye, middle, right, up, hiddenFrom, bakeWidth, bakeHeight, 2);
  if (window.empty()) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, groundFramebuffer_);
  glViewport(0, 0, bakeWidth, bakeHeight);
  glEnable(GL_SCISSOR_TEST);
  glScissor(window.x, window.y, window.width, window.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  groundBakeProgram_.use();
  setLightUniforms(groundBakeProgram_, pass);
  glUniform3fv(groundBakeProgram_.uniform("uEye"), 1, glm::value_ptr(pass.eye));
  glUniform3fv(groundBakeProgram_.uniform("uRayMiddle"), 1, glm::value_ptr(middle));
  glUniform3fv(groundBakeProgram_.uniform("uRayRight"), 1, glm::value_ptr(right));
  glUniform3fv(groundBakeProgram_.uniform("uRayUp"), 1, glm::value_ptr(up));
  // gl_FragCoord of a texel's middle times this, minus one: the screen position of the
  // middle of the pixels it stands for.
  glUniform2f(groundBakeProgram_.uniform("uNdcPerTexel"), 2.0f * kGroundBakeDivisor / static_cast<float>(width),
              2.0f * kGroundBakeDivisor / static_cast<float>(height));
  glBindVertexArray(groundArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFlush();  // sent now: a driver may otherwise hold it back until the next draw
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  return true;
}

void Renderer::render(const engine::World& world, const engine::Environment& environment, int width, int height,
                      float dt, const PoseInterpolator* poses, const ViewEffects* effects) {
  draw(collector_, world, environment, width, height, dt, poses, effects, !sceneryDrawn_);
  sceneryDrawn_ = false;
}

void Renderer::renderScenery(const engine::World& world, const engine::Environment& environment, int width, int height,
                             float dt) {
  draw(sceneryCollector_, world, environment, width, height, dt, nullptr, nullptr, true);
  sceneryDrawn_ = true;
}

void Renderer::draw(RenderCollector& collector, const engine::World& world, const engine::Environment& environment,
                    int width, int height, float dt, const PoseInterpolator* poses, const ViewEffects* effects,
                    bool clearFirst) {
  collector.collectViewsAndLights(world, environment, width, height, frame_, poses);
  if (effects) {
    for (CameraPass& pass : frame_.passes) applyViewEffects(*effects, pass);
  }
  // The 3-D views go off the window when they are drawn smaller, or kept while frozen.
  const bool anyScene = std::any_of(frame_.passes.begin(), frame_.passes.end(),
                                    [](const CameraPass& pass) { return !pass.orthographic; });
  const bool offWindow = anyScene && (sceneScale_ < 1.0f || sceneFrozen_);
  const int sceneWidth = offWindow ? std::max(1, static_cast<int>(std::lround(width * sceneScale_))) : width;
  const int sceneHeight = offWindow ? std::max(1, static_cast<int>(std::lround(height * sceneScale_))) : height;
  if (!sceneFrozen_) scene_.forget();
  const bool showAgain = offWindow && sceneFrozen_ && scene_.holds(sceneWidth, sceneHeight);
  const auto drawnHere = [&](const CameraPass& pass) { return !(showAgain && !pass.orthographic); };
  // The first pass with lamps has its ground baked before the meshes are gathered: the
  // ground's draw waits for the bake, and a software rasteriser's threads light it
  // while this thread gathers them.
  const auto firstLit = std::find_if(frame_.passes.begin(), frame_.passes.end(), [&](const CameraPass& pass) {
    return !pass.lightGrid.slots.empty() && drawnHere(pass);
  });
  bool firstLitBaked = false;
  if (firstLit != frame_.passes.end()) {
    uploadLightGrid(firstLit->lightGrid);
    packLights(*firstLit);
    const bool small = offWindow && !firstLit->orthographic;
    firstLitBaked = bakeGround(*firstLit, firstLit->projection * firstLit->view, small ? sceneWidth : width,
                               small ? sceneHeight : height);
  }
  collector.collectDrawables(dt, frame_);
  if (effects) {
    for (CameraPass& pass : frame_.passes) addGlows(*effects, frame_, pass, poses);
  }
  stats_ = Stats{};
  stats_.passes = static_cast<int>(frame_.passes.size());
  stats_.instances = frame_.instances.size();
  stats_.quadVertices = frame_.quadVertices.size();

  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  // Nothing may show through from the last frame where no camera clears.
  if (frame_.passes.empty() || (clearFirst && !frame_.passes.front().clearColor)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  uploadFrame();
  // Where draws go now: the off-window picture, or the window (stretched over it first).
  bool onPicture = false, pictureShown = !offWindow, drewPicture = false;
  const auto toWindow = [&] {
    if (!pictureShown) scene_.showOnWindow(width, height);
    pictureShown = true;
    onPicture = false;
  };
  for (auto it = frame_.passes.begin(); it != frame_.passes.end(); ++it) {
    const CameraPass& pass = *it;
    if (!drawnHere(pass)) continue;
    const bool onScene = offWindow && !pass.orthographic;
    if (onScene && !onPicture) onPicture = drewPicture = scene_.bind(sceneWidth, sceneHeight);
    if (!onScene) toWindow();
    const int passWidth = onPicture ? sceneWidth : width, passHeight = onPicture ? sceneHeight : height;
    if (onScene) ++stats_.scenePassesDrawn;
    // Mesa's software rasteriser finishes all the work queued when the bake is first
    // read: finished here, while the bake is all there is, the ground's draw does not
    // wait for this pass's clear as well.
    if (it == firstLit && firstLitBaked && finishesWhenBakeIsRead_) glFinish();
    glDepthMask(GL_TRUE);
    if (pass.clearColor) {
      glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = pass.projection * pass.view;
    if (it != firstLit) uploadLightGrid(pass.lightGrid);
    packLights(pass);
    const bool lamps = !pass.lightGrid.slots.empty();
    const bool groundBaked = it == firstLit ? firstLitBaked : bakeGround(pass, viewProjection, passWidth, passHeight);
    // The bake draws into its own target.
    if (onPicture) scene_.bind(sceneWidth, sceneHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    GlProgram& meshes = lamps ? lampsProgram_ : sunsProgram_;
    GlProgram& ground = groundBaked ? bakedGroundProgram_ : lamps ? lampsProgram_ : sunsOnGroundProgram_;
    // The ground first, then what is large on screen, sent on their own: most of the
    // frame's fragments, which a software rasteriser's threads shade while this thread
    // transforms the many triangles of the rest (measured faster than the ground last,
    // which would spare only the few fragments that the rest hides).
    setPassUniforms(ground, pass, viewProjection);
    if (&meshes != &ground) setPassUniforms(meshes, pass, viewProjection);
    drawMeshes(ground, pass, pass.opaque, BatchFilter::FlatGround);
    drawMeshes(meshes, pass, pass.opaque, BatchFilter::LargeOnScreen);
    glFlush();
    drawMeshes(meshes, pass, pass.opaque, BatchFilter::Rest);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(meshes, pass, pass.transparent, BatchFilter::All);
    glDisable(GL_CULL_FACE);
    drawQuads(pass, viewProjection);
  }
  if (drewPicture) scene_.markDrawn();
  toWindow();
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  if (++frames_ % 600 == 0) meshes_.sweep();
  checkErrors();
}

void Renderer::packLights(const CameraPass& pass) {
  lightPositions_.clear();
  lightDirections_.clear();
  lightColors_.clear();
  for (const LightData& light : pass.lights) {
    if (light.position.w == 0.0f) {
      lightPositions_.push_back(light.position);
      lightDirections_.push_back(light.direction);
      lightColors_.push_back(light.color);
      continue;
    }
    // The cone's smooth edge as one multiply-add: 0 at the spot's edge, 1 a quarter
    // of the way in to its axis; a point light has no axis and is always 1.
    const bool spot = light.position.w == 2.0f;
    const float edge = light.direction.w;
    const float scale = spot ? 1.0f / std::max(0.25f * (1.0f - edge), 1e-6f) : 0.0f;
    lightPositions_.push_back(vec4(vec3(light.position), 1.0f / light.color.w));
    lightDirections_.push_back(vec4(spot ? vec3(light.direction) : vec3(0), scale));
    lightColors_.push_back(vec4(vec3(light.color), spot ? -edge * scale : 1.0f));
  }
}

void Renderer::setLightUniforms(GlProgram& program, const CameraPass& pass) {
  const auto lightCount = static_cast<GLsizei>(lightPositions_.size());
  glUniform1i(program.uniform("uSunCount"), pass.suns);
  if (lightCount) {
    glUniform4fv(program.uniform("uLightPosition"), lightCount, glm::value_ptr(lightPositions_[0]));
    glUniform4fv(program.uniform("uLightDirection"), lightCount, glm::value_ptr(lightDirections_[0]));
    glUniform4fv(program.uniform("uLightColor"), lightCount, glm::value_ptr(lightColors_[0]));
  }
  glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(frame_.ambient));
  const LightGrid& grid = pass.lightGrid;
  glUniform4f(program.uniform("uLightGrid"), grid.origin.x, grid.origin.y, grid.cellSize,
              static_cast<float>(grid.columns));
  glUniform1i(program.uniform("uLightRows"), grid.rows);
}

void Renderer::setPassUniforms(GlProgram& program, const CameraPass& pass, const glm::mat4& viewProjection) {
  program.use();
  glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(program.uniform("uEye"), 1, glm::value_ptr(pass.eye));
  setLightUniforms(program, pass);
  glUniform2fv(program.uniform("uGroundScale"), 1, glm::value_ptr(groundScale_));
  const bool fog = frame_.fog && !pass.orthographic;
  glUniform4f(program.uniform("uFog"), frame_.fogStart, frame_.fogEnd, fog ? 1.0f : 0.0f, 0);
  glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(frame_.fogColor));
}

void Renderer::drawMeshes(GlProgram& program, const CameraPass& pass, const std::vector<MeshBatch>& batches,
                          BatchFilter filter) {
  const auto wanted = [filter](const MeshBatch& batch) {
    switch (filter) {
      case BatchFilter::All: return true;
      case BatchFilter::FlatGround: return batch.flatGround;
      case BatchFilter::LargeOnScreen: return batch.largeOnScreen;
      case BatchFilter::Rest: return !batch.flatGround && !batch.largeOnScreen;
    }
    return false;
  };
  if (std::none_of(batches.begin(), batches.end(), wanted)) return;
  program.use();
  const GLint litLocation = program.uniform("uLit");
  const GLint boundsLocation = program.uniform("uBoundsX");
  int lit = -1;
  bool mirrored = true;
  glFrontFace(GL_CCW);
  for (const MeshBatch& batch : batches) {
    if (!wanted(batch)) continue;
    const int wantLit = batch.shading != engine::Shading::Unlit && !pass.orthographic ? 1 : 0;
    if (wantLit != lit) glUniform1i(litLocation, lit = wantLit);
    // The world is left-handed: faces seen from outside wind clockwise on screen.
    if (batch.mirrored != mirrored) glFrontFace((mirrored = batch.mirrored) ? GL_CCW : GL_CW);
    const GpuMeshCache::GpuMesh& gpu = meshes_.bind(batch.mesh);
    glUniform2f(boundsLocation, gpu.minX, gpu.maxX);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = batch.first * sizeof(MeshInstance);
    for (GLuint k = 0; k < 5; ++k) {
      glEnableVertexAttribArray(kInstanceAttribute + k);
      glVertexAttribPointer(kInstanceAttribute + k, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<void*>(base + k * sizeof(vec4)));
      glVertexAttribDivisor(kInstanceAttribute + k, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
  }
}

void Renderer::drawQuads(const CameraPass& pass, const glm::mat4& viewProjection) {
  if (pass.quads.empty()) return;
  quadProgram_.use();
  glUniformMatrix4fv(quadProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1f(quadProgram_.uniform("uOutline"), textOutline_ && pass.orthographic ? kTextOutline : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadArray_);
  for (const QuadRun& run : pass.quads) {
    if (run.texture == QuadTexture::Font && !fontTexture_) continue;
    glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, textureFor(run));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::drawOverlay(const ScreenQuads& overlay, int width, int height) {
  if (overlay.runs.empty()) return;
  glViewport(0, 0, width, height);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(overlay.vertices.size() * sizeof(QuadVertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, overlay.vertices.data(), GL_STREAM_DRAW);
  CameraPass pass;
  pass.quads = overlay.runs;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  drawQuads(pass, glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  checkErrors();
}

Image Renderer::readPixels(int width, int height) const {
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // The window is opaque whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void Renderer::checkErrors() {
#ifdef __EMSCRIPTEN__
  // In a browser each glGetError waits until the GPU process has drawn everything asked
  // so far, which stalls every frame; a look now and then still tells that errors happen.
  static unsigned calls = 0;
  if (calls++ % 600 != 0) return;
#endif
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    if (glErrors_++ == 0) engine::log::error("Renderer: OpenGL error " + std::to_string(error));
  }
}

}  // namespace desktop
