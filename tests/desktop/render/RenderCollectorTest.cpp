/*
 * Checks how a world of cameras, meshes, lights and text becomes a frame: one pass per camera,
 * holding its lights and its batches, while the batches point into an instance array shared by the
 * frame. The tests fill a small world through the fixture's helpers, collect it and read the
 * passes back. Tests that try several cases in one world remove what a case made before the next,
 * because leftovers would be collected too. Text is measured from the quad vertices, with a
 * collector that has been given a font.
 */
#include <gtest/gtest.h>

#include "content/meshes/Primitives.h"
#include "desktop/render/FontAtlas.h"
#include "desktop/render/RenderCollector.h"
#include "tests/support/TestRuntime.h"

namespace {

using desktop::RenderCollector;
using desktop::RenderFrame;

class RenderCollectorTest : public ::testing::Test {
 protected:
  // The default place is 10 back from the origin with no rotation, so the view runs along +z and a
  // shape at z 5 is 15 ahead.
  engine::Camera& camera(const char* name, float depth, std::uint32_t mask, const engine::vec3& at = {0, 0, -10}) {
    engine::GameObject& object = t_.world().createObject(name);
    object.transform().setPosition(at);
    auto& camera = object.addComponent<engine::Camera>();
    camera.depth = depth;
    camera.cullingMask = mask;
    return camera;
  }
  engine::MeshRenderer& shape(const engine::MeshPtr& mesh, const engine::vec3& at, int layer = 0,
                              engine::Shading shading = engine::Shading::Lit) {
    engine::GameObject& object = t_.world().createObject("Shape");
    object.transform().setPosition(at);
    object.setLayer(layer);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    // A material is made for each shape, so shapes that end up in one batch do so although they
    // were not given a common material. The alpha of 0.5 goes with transparent shading only.
    renderer.materials = {
        engine::makeMaterial({1, 1, 1, shading == engine::Shading::Transparent ? 0.5f : 1.0f}, shading)};
    return renderer;
  }
  // Returns the fixture's own frame, which the next call fills again: read what is needed from one
  // result before collecting anew.
  const RenderFrame& collect() {
    collector_.collect(t_.world(), t_.runtime().environment(), 1280, 768, 1.0f / 60.0f, frame_);
    return frame_;
  }

  testing_support::TestRuntime t_;
  // Has no font, so the tests that lay out text build a collector of their own.
  RenderCollector collector_{nullptr};
  RenderFrame frame_;
};

TEST_F(RenderCollectorTest, CopiesOfOneMeshAreOneInstancedBatch) {
  camera("Main Camera", 0, engine::kAllLayers);
  const engine::MeshPtr box = content::meshes::box({1, 1, 1});
  const engine::MeshPtr wheel = content::meshes::wheel(0.4f, 0.3f);
  // Six columns by five rows, x from -3 to 2 and y from -2 to 2. They must stay in view along with
  // the wheels, or culling would lower the counts below.
  for (int i = 0; i < 30; ++i) shape(box, {static_cast<float>(i % 6) - 3, static_cast<float>(i / 6) - 2, 5});
  for (int i = 0; i < 12; ++i) shape(wheel, {static_cast<float>(i) - 6, -3, 8});
  shape(box, {0, 0, 6}, 0, engine::Shading::Unlit);  // another state: its own batch
  const RenderFrame& frame = collect();
  ASSERT_EQ(frame.passes.size(), 1u);
  const auto& batches = frame.passes[0].opaque;
  ASSERT_EQ(batches.size(), 3u);
  // Keyed by mesh and shading so that the test does not depend on the order of the batches. A key
  // that is missing reads as 0 and fails its comparison.
  std::map<std::pair<const engine::Mesh*, engine::Shading>, std::uint32_t> counts;
  for (const auto& batch : batches) counts[{batch.mesh.get(), batch.shading}] = batch.count;
  EXPECT_EQ((counts[{box.get(), engine::Shading::Lit}]), 30u);
  EXPECT_EQ((counts[{wheel.get(), engine::Shading::Lit}]), 12u);
  EXPECT_EQ((counts[{box.get(), engine::Shading::Unlit}]), 1u);
  // 30 boxes, 12 wheels and the unlit box: 43 instances in the one shared array.
  EXPECT_EQ(frame.instances.size(), 43u);
}

TEST_F(RenderCollectorTest, OnlyLevelFlatLitMeshesAtHeightZeroAreTheGround) {
  // The ground's batches take their light from a bake of the plane at height 0 at night:
  // anything else there would be lit as if it lay on it.
  camera("Main Camera", 0, engine::kAllLayers, {0, 5, -10});
  const engine::MeshPtr plane = content::meshes::plane({4, 4}, 1);
  const engine::MeshPtr box = content::meshes::box({1, 1, 1});
  const engine::MeshPtr paint = content::meshes::box({0.15f, 0.02f, 4});
  struct Case {
    const char* what;
    engine::MeshPtr mesh;
    engine::vec3 at;
    engine::vec3 euler;
    engine::Shading shading;
    bool ground;
  };
  // The planes bracket the height limit, 0.04 passing and 0.06 not. The paint is 0.02 thick about
  // its centre, so at 0.02 its top is at 0.03, and at 0.05 its top is at 0.06, level with the
  // plane that is refused. The turned plane shows that yaw does not matter, while a tilt of 5
  // degrees does.
  const Case cases[] = {
      {"a plane at 0", plane, {0, 0, 10}, {0, 0, 0}, engine::Shading::Lit, true},
      {"a plane turned about the vertical", plane, {0, 0.04f, 10}, {0, 30, 0}, engine::Shading::Lit, true},
      {"a plane above the ground", plane, {0, 0.06f, 10}, {0, 0, 0}, engine::Shading::Lit, false},
      {"a tilted plane", plane, {0, 0, 10}, {5, 0, 0}, engine::Shading::Lit, false},
      {"an unlit plane", plane, {0, 0, 10}, {0, 0, 0}, engine::Shading::Unlit, false},
      {"a box on the ground", box, {0, 0.5f, 10}, {0, 0, 0}, engine::Shading::Lit, false},
      {"a slab of paint on the road", paint, {0, 0.02f, 10}, {0, 0, 0}, engine::Shading::Lit, true},
      {"a slab of paint raised off it", paint, {0, 0.05f, 10}, {0, 0, 0}, engine::Shading::Lit, false},
  };
  for (const Case& c : cases) {
    engine::MeshRenderer& renderer = shape(c.mesh, c.at, 0, c.shading);
    renderer.transform().setEulerAngles(c.euler);
    const RenderFrame& frame = collect();
    ASSERT_EQ(frame.passes[0].opaque.size(), 1u) << c.what;
    EXPECT_EQ(frame.passes[0].opaque[0].flatGround, c.ground) << c.what;
    t_.world().destroy(renderer.gameObject());
    // Ends the frame after the destroy, so that the next case finds its own shape alone and the
    // check for a single batch holds.
    t_.world().endFrame();
  }
}

TEST_F(RenderCollectorTest, BatchesWhoseEveryInstanceFillsMuchOfTheScreenAreLarge) {
  // A car's bounds (a radius of 2.8) through a 60 degree lens span 15% of the half-height
  // from 32 metres in; the renderer sends those with the ground, ahead of the rest.
  engine::Camera& eye = camera("Main Camera", 0, engine::kAllLayers);
  // Half the box's diagonal is the radius: the root of 1.1² + 0.7² + 2.5² is about 2.8.
  const engine::MeshPtr car = content::meshes::box({2.2f, 1.4f, 5});
  const engine::MeshPtr ground = content::meshes::plane({40, 40}, 1);
  struct Case {
    const char* what;
    engine::MeshPtr mesh;
    float height;
    std::vector<float> ahead;  // metres in front of the camera, one instance each
    bool orthographic;
    bool large;
  };
  // The half-height of the view at distance d is d times tan 30, about 0.577 d. A car 15 ahead
  // spans about 2.8 / 8.7, or 33%, one 20 ahead about 24%, and one 60 ahead about 8%, under the
  // limit of 15%. The far car of a mixed pair therefore keeps the whole batch from being large.
  // The ground and the flat camera's car are not marked, however near they are.
  const Case cases[] = {
      {"a car 15 m ahead", car, 0.7f, {15}, false, true},
      {"a car 60 m ahead", car, 0.7f, {60}, false, false},
      {"two cars, one near and one far", car, 0.7f, {15, 60}, false, false},
      {"two near cars", car, 0.7f, {15, 20}, false, true},
      {"the ground under the camera", ground, 0, {5}, false, false},
      {"a near car seen by a flat camera", car, 0.7f, {15}, true, false},
  };
  for (const Case& c : cases) {
    eye.orthographic = c.orthographic;
    std::vector<engine::GameObject*> made;
    // The distances count from the camera, which stands at z -10, so 15 ahead is z 5. The objects
    // are kept in a list because a case may make more than one.
    for (float ahead : c.ahead) made.push_back(&shape(c.mesh, {0, c.height, ahead - 10}).gameObject());
    const RenderFrame& frame = collect();
    ASSERT_EQ(frame.passes[0].opaque.size(), 1u) << c.what;
    EXPECT_EQ(frame.passes[0].opaque[0].largeOnScreen, c.large) << c.what;
    for (engine::GameObject* object : made) t_.world().destroy(*object);
    t_.world().endFrame();
  }
}

TEST_F(RenderCollectorTest, CamerasDrawInDepthOrderOnlyTheirLayersAndWhatIsInView) {
  const engine::MeshPtr box = content::meshes::box({1, 1, 1});
  // Made first but with the higher depth, so the order of the passes has to come from depth and
  // not from creation. Bit 5 of the mask stands for layer 5; the main camera takes the complement,
  // and the two share no layer.
  camera("GUI Camera", 1, 1u << 5).clearColor = false;
  camera("Main Camera", 0, ~(1u << 5));
  shape(box, {0, 0, 5});     // world, in view
  shape(box, {0, 0, -30});   // world, behind the cameras
  shape(box, {400, 0, 5});   // world, far off to the side
  shape(box, {0, 0, 5}, 5);  // screen layer
  // The nearer of the two is made first, so the back to front order checked below cannot come from
  // the order of creation.
  shape(box, {0, 0, 10}, 0, engine::Shading::Transparent);
  shape(box, {0, 0, 20}, 0, engine::Shading::Transparent);
  const RenderFrame& frame = collect();
  ASSERT_EQ(frame.passes.size(), 2u);
  const auto& world = frame.passes[0];
  const auto& screen = frame.passes[1];
  EXPECT_TRUE(world.clearColor);
  EXPECT_FALSE(screen.clearColor);
  // Of the three opaque boxes on layer 0 the one behind and the one far to the side are culled,
  // and the one on layer 5 belongs to the other pass.
  ASSERT_EQ(world.opaque.size(), 1u);
  EXPECT_EQ(world.opaque[0].count, 1u);
  ASSERT_EQ(world.transparent.size(), 2u);
  // Back to front: the far one first.
  EXPECT_FLOAT_EQ(frame.instances[world.transparent[0].first].positionFill.z, 20.0f);
  // A batch's first is an index into the frame's instances, not into the pass.
  EXPECT_FLOAT_EQ(frame.instances[world.transparent[1].first].positionFill.z, 10.0f);
  ASSERT_EQ(screen.opaque.size(), 1u);
  EXPECT_EQ(screen.opaque[0].count, 1u);
  EXPECT_TRUE(screen.lights.empty());
}

TEST_F(RenderCollectorTest, MaterialValuesAndLightsReachTheFrame) {
  camera("Main Camera", 0, engine::kAllLayers);
  auto& bar = shape(content::meshes::quad({2, 1}), {0, 0, 5});
  // The fill travels in positionFill.w: 1.7 must arrive as 1, while a material that sets no width
  // gets a value above 1. The clamp keeps an overfull bar from being taken for a shape without a
  // fill.
  bar.materials[0]->setFloat("_Width", 1.7f);  // out of range: clamped
  bar.materials[0]->setColor("_ReflectColor", {0.1f, 0.1f, 0.1f, 1});
  auto& plain = shape(content::meshes::box({1, 1, 1}), {2, 0, 5});
  // A negative scale on one axis turns the winding of the triangles round, so such an instance
  // needs a batch marked as mirrored.
  plain.gameObject().transform().setLocalScale({-1, 1, 1});
  struct LightCase {
    engine::LightType type;
    float intensity;
    bool enabled;
    engine::vec3 at;
  };
  const LightCase lights[] = {{engine::LightType::Directional, 1, true, {0, 10, 0}},
                              {engine::LightType::Spot, 2, true, {0, 1, 0}},
                              {engine::LightType::Point, 1, false, {0, 1, 0}},     // switched off
                              {engine::LightType::Point, 0, true, {0, 1, 0}},      // no intensity
                              {engine::LightType::Point, 1, true, {0, 1, -900}}};  // far behind
  for (const LightCase& l : lights) {
    engine::GameObject& object = t_.world().createObject("Light");
    object.transform().setPosition(l.at);
    auto& light = object.addComponent<engine::Light>();
    light.type = l.type;
    light.intensity = l.intensity;
    light.setEnabled(l.enabled);
  }
  const RenderFrame& frame = collect();
  ASSERT_EQ(frame.passes.size(), 1u);
  const auto& pass = frame.passes[0];
  ASSERT_EQ(pass.opaque.size(), 2u);
  // The batches are told apart by mesh, since their order is not part of what is checked.
  for (const auto& batch : pass.opaque) {
    const desktop::MeshInstance& instance = frame.instances[batch.first];
    if (batch.mesh == bar.mesh) {
      EXPECT_FLOAT_EQ(instance.positionFill.w, 1.0f);
      EXPECT_FLOAT_EQ(instance.reflectColor.r, 0.1f);
      EXPECT_FALSE(batch.mirrored);
    } else {
      EXPECT_GT(instance.positionFill.w, 1.0f) << "no fill asked for: drawn whole";
      EXPECT_TRUE(batch.mirrored);
    }
  }
  // Of the five lights, the disabled one, the one without intensity and the one out of reach are
  // dropped.
  ASSERT_EQ(pass.lights.size(), 2u);
  EXPECT_EQ(pass.lights[0].position.w, 0.0f);  // the sun
  EXPECT_EQ(pass.lights[1].position.w, 2.0f);  // the spot
  // The intensity of 2 arrives within the colour; there is no separate field for it here.
  EXPECT_FLOAT_EQ(pass.lights[1].color.r, 2.0f);
}

TEST_F(RenderCollectorTest, ThePassesViewsAndLightsAreReadyBeforeWhatTheyDraw) {
  // The renderer bakes the ground's light between the two steps.
  camera("Main Camera", 0, engine::kAllLayers, {0, 5, -10});
  shape(content::meshes::box({1, 1, 1}), {0, 0, 5});
  engine::GameObject& lamp = t_.world().createObject("Lamp");
  lamp.transform().setPosition({0, 4, 5});
  lamp.addComponent<engine::Light>().type = engine::LightType::Point;
  // The first step takes the world, the environment and the view size. It leaves the passes with
  // their lights and light grid filled, but no batches or instances yet.
  collector_.collectViewsAndLights(t_.world(), t_.runtime().environment(), 1280, 768, frame_);
  ASSERT_EQ(frame_.passes.size(), 1u);
  const desktop::CameraPass& pass = frame_.passes[0];
  EXPECT_EQ(pass.eye, engine::vec3(0, 5, -10));
  ASSERT_EQ(pass.lights.size(), 1u);
  EXPECT_FALSE(pass.lightGrid.slots.empty());
  EXPECT_TRUE(pass.opaque.empty());
  EXPECT_TRUE(frame_.instances.empty());
  // A copy, so that the grid from before the second step can be compared with the one after it.
  const std::vector<std::uint8_t> grid = pass.lightGrid.slots;
  // Takes neither world nor view size, so it has to follow the first step on the same collector
  // and frame. What it adds must leave the lights and the grid as they were, since they may
  // already have been used for the bake.
  collector_.collectDrawables(1.0f / 60.0f, frame_);
  ASSERT_EQ(frame_.passes.size(), 1u);
  EXPECT_EQ(frame_.passes[0].opaque.size(), 1u);
  EXPECT_EQ(frame_.instances.size(), 1u);
  EXPECT_EQ(frame_.passes[0].lights.size(), 1u);
  EXPECT_EQ(frame_.passes[0].lightGrid.slots, grid);
}

TEST_F(RenderCollectorTest, WhatTheFogHidesAndLightsThatGiveNoLightAreLeftOut) {
  engine::Environment& environment = t_.runtime().environment();
  environment.fog = true;
  environment.fogStart = 20;
  environment.fogEnd = 100;
  environment.fogColor = {0.1f, 0.1f, 0.2f, 1};
  // At the origin, so that the z of a box or lamp is also its distance ahead.
  engine::Camera& eye = camera("Main Camera", 0, engine::kAllLayers, {0, 0, 0});
  // Reaches well past the box at 300, so the far plane cannot be what hides it and the fog alone
  // decides.
  eye.farClip = 1000;
  const engine::MeshPtr box = content::meshes::box({2, 2, 2});
  shape(box, {0, 0, 60});   // in the fog
  shape(box, {0, 0, 300});  // past its end
  struct Lamp {
    engine::vec3 at;
    engine::vec4 colour;
    bool kept;
  };
  // With a range of 10 the lamp at 105 lights things from 95 on, short of the fog's end at 100,
  // and is kept. The one at 300 reaches back to 290 at most and is dropped.
  const Lamp lamps[] = {{{0, 3, 60}, {1, 1, 1, 1}, true},
                        {{0, 3, 105}, {1, 1, 1, 1}, true},   // past the fog's end, its light is not
                        {{0, 3, 300}, {1, 1, 1, 1}, false},  // all it lights is fog
                        {{0, 3, 30}, {0, 0, 0, 1}, false}};  // a lamp on in black
  for (const Lamp& lamp : lamps) {
    engine::GameObject& object = t_.world().createObject("Lamp");
    object.transform().setPosition(lamp.at);
    auto& light = object.addComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.range = 10;
    light.color = lamp.colour;
  }
  struct Case {
    engine::vec4 background;
    std::size_t drawn;
  };
  // Against the fog's colour the box at 300 cannot be told from the background, so one box is
  // drawn. Against black it would show as a shape in the fog's colour, so both are. The lamps kept
  // are the same in either case.
  for (const Case c : {Case{environment.fogColor, 1}, Case{{0, 0, 0, 1}, 2}}) {
    eye.backgroundColor = c.background;
    const auto& pass = collect().passes.at(0);
    std::size_t drawn = 0;
    // Summed over the batches, because boxes of one mesh and state may share a batch.
    for (const auto& batch : pass.opaque) drawn += batch.count;
    EXPECT_EQ(drawn, c.drawn) << "past the fog's end a box is hidden only against the fog's colour";
    std::vector<float> kept;
    // The lamps differ in z, which names the ones kept; the comparison also expects them in the
    // order they were made.
    for (const auto& light : pass.lights) kept.push_back(light.position.z);
    EXPECT_EQ(kept, (std::vector<float>{60, 105}));
    // With no directional light among them, the kept lamps are local lights, and so the grid has
    // cells.
    EXPECT_EQ(pass.suns, 0);
    EXPECT_GT(pass.lightGrid.columns, 0);
  }
}

TEST_F(RenderCollectorTest, TextIsLaidOutFromItsAnchorAtItsLineHeight) {
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  ASSERT_FALSE(font.empty());
  RenderCollector collector(&font);
  camera("GUI Camera", 0, engine::kAllLayers).orthographic = true;
  struct Case {
    engine::TextAnchor anchor;
    float minX, maxX;  // where the text's left and right ends may lie (glyph quads carry a small margin)
  };
  // The label stands at x 0. Anchored left it runs to the right from there, anchored right it ends
  // there, and centred it reaches to both sides; 0.15 is the room given to the quads' margin.
  const Case cases[] = {{engine::TextAnchor::MiddleLeft, -0.15f, 8.0f},
                        {engine::TextAnchor::MiddleCenter, -4.0f, 4.0f},
                        {engine::TextAnchor::MiddleRight, -8.0f, 0.15f}};
  for (const Case& c : cases) {
    engine::GameObject& object = t_.world().createObject("Label");
    auto& text = object.addComponent<engine::TextMesh>();
    text.text = "SCORE 1,234";
    text.characterSize = 1.0f;
    text.anchor = c.anchor;
    RenderFrame frame;
    collector.collect(t_.world(), t_.runtime().environment(), 1280, 768, 0, frame);
    // The limits start beyond any real vertex, so that the first one replaces them.
    float low = 1e9f, high = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& v : frame.quadVertices) {
      low = std::min(low, v.position.x);
      high = std::max(high, v.position.x);
      bottom = std::min(bottom, v.position.y);
      top = std::max(top, v.position.y);
    }
    // The text has 11 characters, one of them a space that gets no quad: 10 quads of two triangles
    // make 60 vertices.
    EXPECT_EQ(frame.quadVertices.size(), 10u * 6u) << "one quad per visible glyph";
    EXPECT_GE(low, c.minX);
    EXPECT_LE(high, c.maxX);
    EXPECT_GT(high - low, 3.0f);
    EXPECT_LT(top - bottom, 1.3f) << "taller than a line";
    EXPECT_GT(top - bottom, 0.5f);
    // A label left behind would add its 60 vertices to the next case's count.
    t_.world().destroy(object);
    t_.frames(1);
  }
}

TEST(FontAtlas, DecodesUtf8AndReplacesBrokenBytes) {
  using desktop::FontAtlas;
  // Eight bytes give five code points: the second character takes two bytes in UTF-8 and the last
  // one three.
  EXPECT_EQ(FontAtlas::decodeUtf8("Año €"), (std::vector<std::uint32_t>{'A', 0xF1, 'o', ' ', 0x20AC}));
  // The literal is split because a hex escape takes in as many hex digits as follow, and b is one
  // of them.
  EXPECT_EQ(FontAtlas::decodeUtf8("a\xff"
                                  "b"),
            (std::vector<std::uint32_t>{'a', 0xFFFD, 'b'}));
  // The first two bytes of a three byte sequence: each becomes a replacement of its own rather
  // than one for the pair.
  EXPECT_EQ(FontAtlas::decodeUtf8("\xe2\x82"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_TRUE(FontAtlas("/no/such/font.ttf").empty());
}

}  // namespace

// A phone's screen shows the layout small: text on the screens' own views is grown to
// the least line height asked for, about its anchor, and nothing else changes.
TEST_F(RenderCollectorTest, TextOnTheScreensIsGrownToTheLeastLineHeight) {
  const desktop::FontAtlas font(SKARVEL_FONT_FILE);
  ASSERT_FALSE(font.empty());
  engine::Camera& gui = camera("GUI Camera", 0, engine::kAllLayers);
  gui.orthographic = true;
  // An orthographic view is twice its size high, here spread over 768 pixels. Dividing a height in
  // pixels by this gives the character size that draws it.
  const float pixelsPerUnit = 768.0f / (2.0f * gui.orthographicSize);
  struct Case {
    const char* what;
    bool orthographic;
    float characterSize, minimumLine, grownBy;
    float x = 0;  // where the text stands, in units from the middle (the view reaches 8.3 either way)
  };
  // The growth is the least line over the line as laid out: 20 / 8 gives 2.5. A line of 40 is
  // above the least already, and a least line of 0 asks for nothing. At x 9 the label lies past
  // the 8.3 that the view reaches, so it keeps its size although its quads are still collected.
  const Case cases[] = {
      {"a small caption grows to the least line", true, 8.0f / pixelsPerUnit, 20.0f, 2.5f},
      {"a caption as large already stays", true, 40.0f / pixelsPerUnit, 20.0f, 1.0f},
      {"without a least line it stays", true, 8.0f / pixelsPerUnit, 0.0f, 1.0f},
      {"text in the 3-D views stays", false, 8.0f / pixelsPerUnit, 20.0f, 1.0f},
      {"text parked off the screen stays", true, 8.0f / pixelsPerUnit, 20.0f, 1.0f, 9.0f},
  };
  // Lays out one label under the given least line and returns its height and the mean x of its
  // vertices. A case is measured with and without a least line, so the ratio shows the growth
  // whatever margin the glyph quads carry.
  const auto extent = [&](const Case& c, float minimumLine) {
    gui.orthographic = c.orthographic;
    engine::GameObject& object = t_.world().createObject("Label");
    object.transform().setPosition({c.x, 0, 0});
    auto& text = object.addComponent<engine::TextMesh>();
    text.text = "KM";
    text.characterSize = c.characterSize;
    text.anchor = engine::TextAnchor::MiddleCenter;
    // A fresh collector for each measurement, so no least line is carried over from the one
    // before.
    RenderCollector collector(&font);
    collector.setMinimumTextLine(minimumLine);
    RenderFrame frame;
    collector.collect(t_.world(), t_.runtime().environment(), 1280, 768, 0, frame);
    float bottom = 1e9f, top = -1e9f, middle = 0;
    for (const auto& v : frame.quadVertices) {
      bottom = std::min(bottom, v.position.y);
      top = std::max(top, v.position.y);
      middle += v.position.x / static_cast<float>(frame.quadVertices.size());
    }
    t_.world().destroy(object);
    t_.frames(1);
    return std::pair{top - bottom, middle};
  };
  for (const Case& c : cases) {
    const auto [asLaidOut, middleAsLaidOut] = extent(c, 0);
    const auto [drawn, middleDrawn] = extent(c, c.minimumLine);
    // Without any vertices the height would come out hugely negative, and the ratio below would
    // mean nothing.
    ASSERT_GT(asLaidOut, 0) << c.what;
    EXPECT_NEAR(drawn / asLaidOut, c.grownBy, 0.01f) << c.what;
    // Growing about the anchor multiplies the middle's distance from it by the same factor;
    // growing about another point would shift the middle as well.
    EXPECT_NEAR(middleDrawn - c.x, (middleAsLaidOut - c.x) * c.grownBy, 1e-3f) << c.what << ": grown about its anchor";
  }
}
