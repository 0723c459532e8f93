/*
 * Turns the world into one frame's draw lists: a pass for each camera, with batches of mesh
 * instances and runs of quads. collectViewsAndLights clears the frame, sorts the active components
 * into lists and opens the passes with their matrices and lights. collectDrawables then prepares
 * meshes, skid marks and particles once for all cameras and fills each pass with what its camera
 * can see. It needs the lists, poses and passes left by the first call, with the components still
 * alive. Instances and quad vertices are shared by the whole frame; the passes refer to them by
 * ranges.
 */
#include "desktop/render/RenderCollector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/FontAtlas.h"
#include "engine/core/GameObject.h"

namespace desktop {

namespace {

constexpr std::size_t kMaxLights = 32;  // the mesh shader's arrays
constexpr float kNoFill = 2.0f;         // above 1: the whole mesh is drawn
constexpr float kGlyphEdge = 0.5f;
constexpr float kBoldGlyphEdge = 0.43f;

vec4 toVec4(const engine::quat& q) { return {q.x, q.y, q.z, q.w}; }

// The GL view flips z: the world is left-handed, GL's eye space right-handed.
glm::mat4 viewOf(const PoseInterpolator::Pose& eye) {
  const glm::mat4 flip = glm::scale(glm::mat4(1), vec3{1, 1, -1});
  return flip * glm::mat4_cast(glm::inverse(eye.rotation)) * glm::translate(glm::mat4(1), -eye.position);
}

// The clamps keep the near plane above 0 and the far plane beyond it, since both kinds of matrix
// divide by the difference of the two.
glm::mat4 projectionOf(const engine::Camera& camera, float aspect) {
  const float nearClip = std::max(camera.nearClip, 1e-4f);
  const float farClip = std::max(camera.farClip, nearClip + 1e-3f);
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
}

using Planes = std::array<vec4, 6>;

// A point is inside when -w <= x <= w in clip space, and likewise for y and z, so adding or
// subtracting rows of the matrix gives six planes that face inwards. Dividing by the normal's
// length turns a plane's value into a distance in world units, which sphereVisible compares with a
// radius.
Planes frustumPlanes(const glm::mat4& m) {
  auto row = [&](int i) { return vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
  Planes planes{row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (vec4& p : planes) p /= glm::length(vec3(p));
  return planes;
}

// Rejects a sphere only when it lies wholly outside one plane. One beside a corner of the frustum
// can pass, which costs a needless draw but loses nothing visible.
bool sphereVisible(const Planes& planes, const vec3& center, float radius) {
  for (const vec4& p : planes) {
    if (glm::dot(vec3(p), center) + p.w < -radius) return false;
  }
  return true;
}

// The skid mark a mark's object belongs to, or none.
const engine::Transform* skidMarkOf(const engine::GameObject& object) {
  const engine::Transform* parent = object.transform().parent();
  return object.name() == SkidMarkTrail::kMarkName && parent &&
                 parent->gameObject().name() == SkidMarkTrail::kObjectName
             ? parent
             : nullptr;
}

// The layer must be 0 to 31, as a larger shift is undefined for a 32-bit mask.
bool layerSeen(std::uint32_t mask, int layer) { return (mask >> static_cast<unsigned>(layer)) & 1u; }

void pushQuad(std::vector<QuadVertex>& out, const vec3 corners[4], const vec2& uvMin, const vec2& uvMax,
              const vec4& color, float edge) {
  // corners: bottom-left, bottom-right, top-right, top-left
  const QuadVertex v0{corners[0], uvMin, color, edge};
  const QuadVertex v1{corners[1], {uvMax.x, uvMin.y}, color, edge};
  const QuadVertex v2{corners[2], uvMax, color, edge};
  const QuadVertex v3{corners[3], {uvMin.x, uvMax.y}, color, edge};
  // The two triangles share the diagonal from v0 to v2. A quad is six vertices, a number addSprite
  // counts on.
  out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

// Joins the new vertices to the last run when the drawing state is the same and they follow it
// without a gap. Only the last run is tried, so that nothing moves ahead of what was added before
// it.
void appendRun(CameraPass& pass, QuadTexture texture, const std::string& image, bool additive, std::uint32_t first,
               std::uint32_t count) {
  if (count == 0) return;
  if (!pass.quads.empty()) {
    QuadRun& last = pass.quads.back();
    if (last.texture == texture && last.image == image && last.additive == additive &&
        last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  pass.quads.push_back(QuadRun{texture, image, additive, first, count});
}

}  // namespace

const RenderCollector::Bounds& RenderCollector::boundsOf(const engine::MeshPtr& mesh) {
  Bounds& b = bounds_[mesh.get()];
  // The cache is keyed by address, which a new mesh can take over from a destroyed one. Two
  // pointers share an owner when neither sorts before the other; a newly made entry fails this
  // test and so gets its bounds worked out.
  const bool same = !b.mesh.owner_before(mesh) && !mesh.owner_before(b.mesh) && !b.mesh.expired();
  if (!same || b.version != mesh->version) {
    const auto [low, high] = mesh->bounds();
    b.mesh = mesh;
    b.version = mesh->version;
    b.center = (low + high) * 0.5f;
    b.radius = glm::length(high - low) * 0.5f;
    b.low = low.y;
    b.high = high.y;
  }
  return b;
}

// The lists hold plain pointers that stay in use until the passes are filled. A component goes
// into one list at most. Text is left out when there is no usable font, which lets addText use
// font_ without a check.
void RenderCollector::gather(const engine::World& world) {
  cameras_.clear();
  renderers_.clear();
  quads_.clear();
  lights_.clear();
  systems_.clear();
  world.forEachLiveComponent([&](engine::Component& component) {
    if (!component.isActiveAndEnabled()) return;
    engine::GameObject& object = component.gameObject();
    if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(&component)) {
      renderers_.push_back(renderer);
    } else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&component)) {
      quads_.push_back(
          QuadItem{QuadItem::Sprite, sprite, object.layer(), sprite->sortingOrder, object.transform().position()});
    } else if (auto* text = dynamic_cast<engine::TextMesh*>(&component)) {
      if (!text->text.empty() && font_ && !font_->empty())
        quads_.push_back(QuadItem{QuadItem::Text, text, object.layer(), 0, object.transform().position()});
    } else if (auto* light = dynamic_cast<engine::Light*>(&component)) {
      // A brake lamp left on in black shines no more than one switched off.
      const bool shines = light->intensity > 0 && std::max({light->color.r, light->color.g, light->color.b}) > 0;
      if (shines) lights_.push_back(light);
    } else if (auto* camera = dynamic_cast<engine::Camera*>(&component)) {
      cameras_.push_back(camera);
    } else if (auto* system = dynamic_cast<engine::ParticleSystem*>(&component)) {
      systems_.push_back(system);
    }
  });
  // Cameras of equal depth keep the order the world gives them, so a tie does not shuffle their
  // passes.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
}

void RenderCollector::gatherMeshes() {
  meshes_.clear();
  for (engine::MeshRenderer* renderer : renderers_) {
    const engine::GameObject& object = renderer->gameObject();
    // This comes before the check on the mesh, so a mark lengthens its trail even when it has no
    // mesh to draw.
    if (const engine::Transform* mark = skidMarkOf(object))
      skidMarks_.extend(mark->gameObject(), poseOf(*mark).position, object.layer());
    if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
    const engine::Transform& t = object.transform();
    const PoseInterpolator::Pose pose = poseOf(t);
    const engine::Material* material = renderer->material();
    MeshItem item;
    item.renderer = renderer;
    item.instance.rotation = toVec4(pose.rotation);
    const vec3& scale = t.lossyScale();
    // The clamp to 1 keeps a real fill apart from kNoFill, so a completely filled mesh can still
    // be told from one without the value.
    const float fill =
        material && material->floats.count("_Width") ? std::clamp(material->getFloat("_Width"), 0.0f, 1.0f) : kNoFill;
    item.instance.positionFill = vec4(pose.position, fill);
    item.instance.scale = vec4(scale, 0);
    item.instance.color = material ? material->color : vec4{1};
    item.instance.reflectColor = material ? material->getColor("_ReflectColor") : vec4{0};
    item.shading = material ? material->shading : engine::Shading::Lit;
    // An odd number of negative axes turns the triangles' winding round: a scale of (-1, 1, 1)
    // counts as mirrored, (-1, -1, 1) does not.
    item.mirrored = scale.x * scale.y * scale.z < 0;
    item.layer = object.layer();
    const Bounds& bounds = boundsOf(renderer->mesh);
    item.center = pose.position + pose.rotation * (scale * bounds.center);
    // The largest axis scales the radius, so that the sphere still holds a mesh stretched one way:
    // radius 0.5 at scale (1, 4, 1) becomes 2.
    item.radius = bounds.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Level, and lying wholly within a hair of height 0: a plane or a slab of paint,
    // whose few sideways faces are lit as its top.
    const vec3 up = pose.rotation * engine::kUp;
    // These heights leave the rotation out, which holds only because flatGround also asks for a
    // level mesh. A negative y scale swaps low and high, but the test takes the larger of their
    // absolute values either way.
    const float low = pose.position.y + scale.y * bounds.low, high = pose.position.y + scale.y * bounds.high;
    item.flatGround = item.shading == engine::Shading::Lit && up.y > 0.99999f &&
                      std::max(std::fabs(low), std::fabs(high)) < kGroundHeight &&
                      vec3(item.instance.reflectColor) == vec3(0);
    meshes_.push_back(item);
  }
}

// Without an interpolator this is the transform's own pose. Cameras, lamps and meshes must all
// come through here: one taken from its raw pose would shake against the others.
PoseInterpolator::Pose RenderCollector::poseOf(const engine::Transform& t) const {
  const PoseInterpolator::Pose pose{t.position(), t.rotation()};
  return poses_ ? poses_->drawn(t, pose) : pose;
}

void RenderCollector::collect(const engine::World& world, const engine::Environment& environment, int width, int height,
                              float dt, RenderFrame& frame, const PoseInterpolator* poses) {
  collectViewsAndLights(world, environment, width, height, frame, poses);
  collectDrawables(dt, frame);
}

void RenderCollector::collectViewsAndLights(const engine::World& world, const engine::Environment& environment,
                                            int width, int height, RenderFrame& frame, const PoseInterpolator* poses) {
  // Kept for collectDrawables as well, so the interpolator must outlive both calls.
  poses_ = poses;
  viewHeight_ = height;
  frame.passes.clear();
  frame.instances.clear();
  frame.quadVertices.clear();
  frame.ambient = vec3(environment.ambient);
  frame.fog = environment.fog;
  frame.fogColor = vec3(environment.fogColor);
  frame.fogStart = environment.fogStart;
  frame.fogEnd = environment.fogEnd;
  gather(world);
  // The passes follow the order of cameras_, because collectDrawables pairs the two by index.
  for (const engine::Camera* camera : cameras_) beginPass(*camera, width, height, frame);
}

// Meshes come first because gatherMeshes extends the skid marks between begin and end, and the
// passes draw both. Particles step once here and not once per camera, or two cameras would age
// them twice as fast.
void RenderCollector::collectDrawables(float dt, RenderFrame& frame) {
  skidMarks_.begin(dt);
  gatherMeshes();
  skidMarks_.end();
  particles_.step(systems_, dt);
  for (std::size_t i = 0; i < cameras_.size(); ++i) fillPass(*cameras_[i], frame, frame.passes[i]);
  // Every 600th frame sweeps out meshes that are gone; boundsOf replaces such an entry only if its
  // address comes up again.
  if (++frames_ % 600 == 0) {
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
  }
}

void RenderCollector::beginPass(const engine::Camera& camera, int width, int height, RenderFrame& frame) {
  CameraPass& pass = frame.passes.emplace_back();
  const PoseInterpolator::Pose eye = poseOf(camera.transform());
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  pass.view = viewOf(eye);
  pass.projection = projectionOf(camera, aspect);
  pass.eye = eye.position;
  pass.orthographic = camera.orthographic;
  pass.clearColor = camera.clearColor;
  pass.background = camera.backgroundColor;
  addLights(camera, eye.rotation * engine::kForward, frame, pass);
}

void RenderCollector::fillPass(const engine::Camera& camera, RenderFrame& frame, CameraPass& pass) {
  const Planes planes = frustumPlanes(pass.projection * pass.view);
  const vec3 forward = poseOf(camera.transform()).rotation * engine::kForward;
  const std::uint32_t mask = camera.cullingMask;

  // Meshes: opaque ones grouped by mesh, transparent ones back to front.
  order_.clear();
  std::vector<std::pair<float, std::uint32_t>> transparent;
  // Past the fog's end a mesh is drawn in the fog's colour; when that is the colour the
  // camera clears to, it cannot be seen at all.
  const bool fogged = frame.fog && !camera.orthographic;
  const bool fogHides = fogged && camera.clearColor && vec3(camera.backgroundColor) == frame.fogColor;
  for (std::uint32_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& item = meshes_[i];
    if (!layerSeen(mask, item.layer) || !sphereVisible(planes, item.center, item.radius)) continue;
    // Measured to the sphere's near side: with fogEnd at 100, a mesh 130 away with radius 20 is
    // skipped, while one with radius 40 is kept.
    if (fogHides && glm::length(item.center - pass.eye) - item.radius > frame.fogEnd) continue;
    if (item.shading == engine::Shading::Transparent) {
      transparent.emplace_back(glm::dot(item.center - pass.eye, forward), i);
    } else {
      order_.push_back(i);
    }
  }
  // Comparing the same fields that the batching below compares puts matching meshes side by side,
  // so that they share a batch. A field added to one must be added to the other. The index settles
  // ties in the order the meshes were gathered.
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const MeshItem& x = meshes_[a];
    const MeshItem& y = meshes_[b];
    const auto* mx = x.renderer->mesh.get();
    const auto* my = y.renderer->mesh.get();
    if (mx != my) return mx < my;
    if (x.shading != y.shading) return x.shading < y.shading;
    if (x.mirrored != y.mirrored) return x.mirrored < y.mirrored;
    if (x.flatGround != y.flatGround) return x.flatGround < y.flatGround;
    return a < b;
  });
  // The radius over the distance, times this, is the share of the half-height spanned.
  const float lensScale = camera.orthographic ? 0.0f : pass.projection[1][1];
  for (std::uint32_t index : order_) {
    const MeshItem& item = meshes_[index];
    const auto at = static_cast<std::uint32_t>(frame.instances.size());
    frame.instances.push_back(item.instance);
    const float distance = glm::distance(item.center, pass.eye);
    // With a 90 degree field of view lensScale is 1, and a radius of 2 at distance 10 spans 0.2 of
    // the half-height. Using at least the radius as the distance caps the share at lensScale when
    // the eye is inside the sphere.
    const bool large = !item.flatGround && item.radius * lensScale >= kLargeOnScreen * std::max(distance, item.radius);
    if (!pass.opaque.empty()) {
      MeshBatch& last = pass.opaque.back();
      if (last.mesh == item.renderer->mesh && last.shading == item.shading && last.mirrored == item.mirrored &&
          last.flatGround == item.flatGround) {
        // The instance was just appended behind the others of this batch, so raising the count is
        // enough to take it in. A single small instance makes the whole batch count as not large.
        ++last.count;
        last.largeOnScreen = last.largeOnScreen && large;
        continue;
      }
    }
    pass.opaque.push_back(MeshBatch{item.renderer->mesh, item.shading, item.mirrored, item.flatGround, large, at, 1});
  }
  std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Neighbours with the same mesh are not merged here; each keeps its own batch in the order from
  // far to near.
  for (const auto& [distance, index] : transparent) {
    const MeshItem& item = meshes_[index];
    pass.transparent.push_back(MeshBatch{item.renderer->mesh, item.shading, item.mirrored, false, false,
                                         static_cast<std::uint32_t>(frame.instances.size()), 1});
    frame.instances.push_back(item.instance);
  }

  // Rubber on the road: the first quads, so that sprites and particles cover it.
  if (!camera.orthographic) {
    const auto first = static_cast<std::uint32_t>(frame.quadVertices.size());
    skidMarks_.append(mask, frame.quadVertices);
    appendRun(pass, QuadTexture::White, {}, false, first,
              static_cast<std::uint32_t>(frame.quadVertices.size()) - first);
  }

  // Sprites and text: by sorting order, then back to front; later kinds win ties so a
  // label sits on its button.
  std::vector<std::pair<float, std::uint32_t>> quads;
  for (std::uint32_t i = 0; i < quads_.size(); ++i) {
    const QuadItem& item = quads_[i];
    if (layerSeen(mask, item.layer)) quads.emplace_back(glm::dot(item.position - pass.eye, forward), i);
  }
  std::sort(quads.begin(), quads.end(), [&](const auto& a, const auto& b) {
    const QuadItem& x = quads_[a.second];
    const QuadItem& y = quads_[b.second];
    if (x.order != y.order) return x.order < y.order;
    if (std::fabs(a.first - b.first) > 1e-4f) return a.first > b.first;
    if (x.kind != y.kind) return x.kind < y.kind;
    return a.second < b.second;
  });
  for (const auto& [distance, index] : quads) {
    const QuadItem& item = quads_[index];
    if (item.kind == QuadItem::Sprite) {
      addSprite(static_cast<const engine::SpriteRenderer&>(*item.component), frame, pass);
    } else {
      addText(static_cast<const engine::TextMesh&>(*item.component), frame, pass);
    }
  }
  addParticles(pass.view, mask, frame, pass);
}

void RenderCollector::addLights(const engine::Camera& camera, const vec3& forward, const RenderFrame& frame,
                                CameraPass& pass) {
  // Screens are drawn flat; the world gets its suns and the lamps nearest the eye, the
  // lamps sorted into a ground grid so that each fragment weighs only its own.
  const bool fogged = frame.fog && !camera.orthographic;
  if (!camera.orthographic) {
    std::vector<std::pair<float, const engine::Light*>> lamps;
    for (const engine::Light* light : lights_) {
      const engine::Transform& lt = light->transform();
      const vec3 color = vec3(light->color) * light->intensity;
      if (light->type == engine::LightType::Directional) {
        if (pass.lights.size() < kMaxLights)
          pass.lights.push_back(LightData{vec4(0, 0, 0, 0), vec4(lt.forward(), 0), vec4(color, 0)});
        continue;
      }
      const vec3 position = poseOf(lt).position;
      // This is the distance to the edge of the light's range, negative when the eye is within it.
      // A far lamp can thus come before a near one: 50 away with range 45 counts as 5, 10 away
      // with range 2 as 8.
      const float distance = glm::length(position - pass.eye) - light->range;
      // A lamp behind the eye stays as long as its range reaches in front of it.
      const bool ahead = glm::dot(position - pass.eye, forward) > -light->range;
      const bool inFog = fogged && distance > frame.fogEnd;  // lights only what the fog covers
      if (ahead && !inFog) lamps.emplace_back(distance, light);
    }
    // Marks where the lamps begin. The suns must be pushed before them, as the grid is built from
    // this index on and would otherwise sort a sun into cells.
    pass.suns = static_cast<int>(pass.lights.size());
    std::sort(lamps.begin(), lamps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, light] : lamps) {
      if (pass.lights.size() >= kMaxLights) break;
      const PoseInterpolator::Pose pose = poseOf(light->transform());
      const bool spot = light->type == engine::LightType::Spot;
      const float cosine = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f));
      // The position's w tells the kind: 0 for a sun, 1 for a point light, 2 for a spot, which the
      // grid builder reads too. The direction's w is the cosine of half the cone, 0.866 for 60
      // degrees. The floor on the range keeps the grid's fall-off from dividing by zero.
      pass.lights.push_back(LightData{vec4(pose.position, spot ? 2.0f : 1.0f),
                                      vec4(pose.rotation * engine::kForward, cosine),
                                      vec4(vec3(light->color) * light->intensity, std::max(light->range, 0.01f))});
    }
    lightGrid_.build(pass.lights, static_cast<std::size_t>(pass.suns), pass.lightGrid);
  }
}

void RenderCollector::addSprite(const engine::SpriteRenderer& sprite, RenderFrame& frame, CameraPass& pass) {
  const engine::Transform& t = sprite.transform();
  const vec2 half = sprite.size * 0.5f;
  const vec3 corners[4] = {t.transformPoint({-half.x, -half.y, 0}), t.transformPoint({half.x, -half.y, 0}),
                           t.transformPoint({half.x, half.y, 0}), t.transformPoint({-half.x, half.y, 0})};
  const auto first = static_cast<std::uint32_t>(frame.quadVertices.size());
  pushQuad(frame.quadVertices, corners, {0, 0}, {1, 1}, sprite.color, 0);
  const QuadTexture texture = sprite.image.empty() ? QuadTexture::White : QuadTexture::Image;
  appendRun(pass, texture, sprite.image, false, first, 6);
}

void RenderCollector::addText(const engine::TextMesh& text, RenderFrame& frame, CameraPass& pass) {
  const engine::Transform& t = text.transform();
  float unit = text.characterSize / font_->lineHeight();  // world units per atlas pixel
  if (pass.orthographic && minimumTextLine_ > 0) {
    const glm::mat4 clip = pass.projection * pass.view;
    const glm::vec4 base = clip * glm::vec4(t.transformPoint({0, 0, 0}), 1);
    const glm::vec4 top = clip * glm::vec4(t.transformPoint({0, text.characterSize, 0}), 1);
    // Clip heights run from -1 to 1, hence the half: a difference of 0.02 on a view 720 high is
    // 7.2 pixels.
    const float pixels = std::abs(top.y / top.w - base.y / base.w) * 0.5f * static_cast<float>(viewHeight_);
    // Text parked off the screen (a read-out before it slides in) stays out of sight.
    const bool onScreen = std::abs(base.x / base.w) <= 1 && std::abs(base.y / base.w) <= 1;
    if (onScreen && pixels > 0 && pixels < minimumTextLine_) unit *= minimumTextLine_ / pixels;
  }
  std::vector<std::vector<std::uint32_t>> lines(1);
  for (std::uint32_t c : FontAtlas::decodeUtf8(text.text)) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back().push_back(c);
    }
  }
  // Anchor values count row by row: 5 is column 2 of row 1, the middle right.
  const int anchor = static_cast<int>(text.anchor);
  const int column = anchor % 3;  // left, centre, right
  const int row = anchor / 3;     // upper, middle, lower
  const float lineHeight = font_->lineHeight();
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Baseline of the first line, with the block's top at 0, then moved by the anchor.
  float baseline = -font_->ascent();
  // With two lines of height 40 and an ascent of 30, the first baseline lies at -30 for an upper
  // anchor, 10 for a middle one and 50 for a lower one.
  if (row == 1) baseline += blockHeight * 0.5f;
  if (row == 2) baseline += blockHeight;
  const auto first = static_cast<std::uint32_t>(frame.quadVertices.size());
  const float edge = text.bold ? kBoldGlyphEdge : kGlyphEdge;
  for (const auto& line : lines) {
    float lineWidth = 0;
    for (std::uint32_t c : line) {
      if (const FontAtlas::Glyph* g = font_->glyph(c)) lineWidth += g->advance;
    }
    // Lines are aligned one by one. A character the font lacks counts neither in the width above
    // nor in the drawing below, so the two agree.
    float pen = column == 0 ? 0 : column == 1 ? -lineWidth * 0.5f : -lineWidth;
    for (std::uint32_t c : line) {
      const FontAtlas::Glyph* g = font_->glyph(c);
      if (!g) continue;
      if (g->size.x > 0) {
        const float x0 = (pen + g->offset.x) * unit, y0 = (baseline + g->offset.y) * unit;
        const float x1 = x0 + g->size.x * unit, y1 = y0 + g->size.y * unit;
        const vec3 corners[4] = {t.transformPoint({x0, y0, 0}), t.transformPoint({x1, y0, 0}),
                                 t.transformPoint({x1, y1, 0}), t.transformPoint({x0, y1, 0})};
        pushQuad(frame.quadVertices, corners, g->uvMin, g->uvMax, text.color, edge);
      }
      pen += g->advance;
    }
    baseline -= lineHeight;
  }
  appendRun(pass, QuadTexture::Font, {}, false, first, static_cast<std::uint32_t>(frame.quadVertices.size()) - first);
}

// Runs once per camera, because the corners are built from the view's right and up so that the
// quads face that camera.
void RenderCollector::addParticles(const glm::mat4& view, std::uint32_t mask, RenderFrame& frame, CameraPass& pass) {
  // Camera right and up in world space, from the rows of the view's rotation (the
  // z flip does not touch them).
  const vec3 right{view[0][0], view[1][0], view[2][0]};
  const vec3 up{view[0][1], view[1][1], view[2][1]};
  // Solid particles (debris, smoke) first, glowing ones over them.
  for (const bool additive : {false, true}) {
    const auto first = static_cast<std::uint32_t>(frame.quadVertices.size());
    for (const auto& [key, emitter] : particles_.emitters()) {
      if (emitter.additive != additive || !layerSeen(mask, emitter.layer)) continue;
      for (const ParticleSimulator::Particle& p : emitter.particles) {
        // This stays below 1, as step removes expired particles, and spawn's shortest lifetime of
        // 0.01 rules out a division by zero. At half its life a particle of size 0.2 has a
        // half-width of 0.075 and half its alpha.
        const float life = p.age / p.lifetime;
        const float half = p.size * (1.0f - 0.5f * life) * 0.5f;
        vec4 color = p.color;
        color.a *= 1.0f - life;
        const vec3 corners[4] = {p.position - (right + up) * half, p.position + (right - up) * half,
                                 p.position + (right + up) * half, p.position + (up - right) * half};
        pushQuad(frame.quadVertices, corners, {0, 0}, {1, 1}, color, 0);
      }
    }
    appendRun(pass, QuadTexture::Particle, {}, additive, first,
              static_cast<std::uint32_t>(frame.quadVertices.size()) - first);
  }
}

}  // namespace desktop
