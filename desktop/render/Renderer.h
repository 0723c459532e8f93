#pragma once

#include <map>
#include <memory>
#include <string>

#include "desktop/render/FontAtlas.h"
#include "desktop/render/GlApi.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/GpuMeshCache.h"
#include "desktop/render/ProceduralImages.h"
#include "desktop/render/RenderCollector.h"
#include "desktop/render/SceneTarget.h"
#include "desktop/render/ViewEffects.h"

namespace desktop {

// Draws the render model of a world with OpenGL 3.3 core: every camera in depth
// order, meshes instanced by shared mesh, then see-through meshes, sprites and text,
// then particles. Needs a current GL context for its whole life.
class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int passes = 0;
    int scenePassesDrawn = 0;  // 3-D views drawn afresh (none while a still picture is shown again)
    std::size_t instances = 0;
    std::size_t quadVertices = 0;
  };

  // Nothing, with the reason in `error`, when the shaders do not build.
  static std::unique_ptr<Renderer> create(std::string* error);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Draws one frame into the default framebuffer of `width` x `height` pixels; with
  // `poses`, bodies are drawn where they are between the last two physics steps, with
  // `effects` its world cameras see through them.
  void render(const engine::World& world, const engine::Environment& environment, int width, int height, float dt,
              const PoseInterpolator* poses = nullptr, const ViewEffects* effects = nullptr);
  // Draws a world of the front end's own behind the next render(), whose cameras then
  // draw over it where they do not clear.
  void renderScenery(const engine::World& world, const engine::Environment& environment, int width, int height,
                     float dt);
  // The 3-D views are drawn at this share of the window's pixels each way and stretched
  // over it (the screens' own views, text and overlays stay sharp); 1 draws them
  // straight into the window.
  void setSceneScale(float scale) { sceneScale_ = scale; }
  float sceneScale() const { return sceneScale_; }
  // While the world stands still the 3-D views are drawn once and then shown again as
  // they were; the screens over them are drawn anew each frame.
  void setSceneFrozen(bool frozen) { sceneFrozen_ = frozen; }
  // Text on the screens' own views at least `pixels` from baseline to baseline, with a
  // dark rim for light backgrounds; 0 draws it as laid out, without.
  void setLegibleText(float pixels) {
    collector_.setMinimumTextLine(pixels);
    textOutline_ = pixels > 0;
  }
  // Draws `overlay` over the frame just drawn, before it is shown.
  void drawOverlay(const ScreenQuads& overlay, int width, int height);
  const FontAtlas& font() const { return font_; }
  const Stats& stats() const { return stats_; }
  // GL errors raised since the renderer was made.
  int glErrorCount() const { return glErrors_; }
  // The frame just drawn, before it is shown.
  Image readPixels(int width, int height) const;

 private:
  Renderer();
  bool init(std::string* error);
  void draw(RenderCollector& collector, const engine::World& world, const engine::Environment& environment, int width,
            int height, float dt, const PoseInterpolator* poses, const ViewEffects* effects, bool clearFirst);
  void uploadFrame();
  void uploadLightGrid(const LightGrid& grid);
  // The pass's lights as the shaders read them, once for every program that draws it.
  void packLights(const CameraPass& pass);
  void setLightUniforms(GlProgram& program, const CameraPass& pass);
  // Lights the flat ground seen by `pass` into the ground textures; false when it has
  // no local lights (or the textures cannot be drawn into) and the meshes light it alone.
  bool bakeGround(const CameraPass& pass, const glm::mat4& viewProjection, int width, int height);
  bool resizeGround(int width, int height);
  enum class BatchFilter { All, FlatGround, LargeOnScreen, Rest };
  // What `pass` gives every draw of `program`: set once a pass for each program it uses.
  void setPassUniforms(GlProgram& program, const CameraPass& pass, const glm::mat4& viewProjection);
  void drawMeshes(GlProgram& program, const CameraPass& pass, const std::vector<MeshBatch>& batches,
                  BatchFilter filter);
  void drawQuads(const CameraPass& pass, const glm::mat4& viewProjection);
  GLuint textureFor(const QuadRun& run);
  static GLuint makeTexture(int width, int height, GLenum format, const std::uint8_t* pixels, bool mipmaps);
  void checkErrors();

  FontAtlas font_;
  RenderCollector collector_;
  RenderCollector sceneryCollector_;  // its particles and marks apart from the game's
  bool sceneryDrawn_ = false;         // this frame, before the game's world
  RenderFrame frame_;
  GpuMeshCache meshes_;
  GlProgram sunsProgram_;
  GlProgram sunsOnGroundProgram_;
  GlProgram lampsProgram_;
  GlProgram bakedGroundProgram_;
  GlProgram quadProgram_;
  GlProgram groundBakeProgram_;
  GLuint instanceBuffer_ = 0;
  GLuint quadArray_ = 0, quadBuffer_ = 0;
  GLuint whiteTexture_ = 0, fontTexture_ = 0, particleTexture_ = 0;
  GLuint lightCellTexture_ = 0;  // the pass's light grid, on its own texture unit
  int lightCellsWidth_ = 0, lightCellsHeight_ = 0;
  GLuint groundFramebuffer_ = 0, groundLight_ = 0, groundShine_ = 0, groundArray_ = 0;
  int groundWidth_ = 0, groundHeight_ = 0;
  bool groundDrawable_ = false;
  bool finishesWhenBakeIsRead_ = false;  // Mesa's llvmpipe
  vec2 groundScale_{0};                  // a fragment's window position to the bake's texture coordinates
  std::vector<vec4> lightPositions_, lightDirections_, lightColors_;  // packLights
  std::map<std::string, GLuint> images_;
  SceneTarget scene_;
  float sceneScale_ = 1.0f;
  bool sceneFrozen_ = false;
  bool textOutline_ = false;
  Stats stats_;
  int glErrors_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace desktop
