/*
 * Feeds hand-built camera passes to the view effects and checks the numbers that come back.
 * Perspective passes get a wider projection, a moved eye with a matching view matrix, and glow
 * quads whose vertices land in the frame. Each test also puts an orthographic pass through the
 * same call to show it comes out unchanged.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/ViewEffects.h"

namespace {

using desktop::CameraPass;
using desktop::vec3;

TEST(ViewEffects, WidenTheLensAndMoveTheEyeOfPerspectivePassesOnly) {
  CameraPass lens;
  lens.projection = glm::perspective(glm::radians(60.0f), 1.6f, 0.3f, 900.0f);
  lens.view = glm::translate(glm::mat4(1), vec3{-1, -2, -3});
  lens.eye = {1, 2, 3};
  CameraPass screen = lens;
  // The copy differs from the lens in this flag alone, so the flag decides whether the effects
  // apply.
  screen.orthographic = true;
  desktop::ViewEffects effects;
  effects.extraFieldOfView = 12;
  effects.shake = {0.2f, -0.1f, 0};
  desktop::applyViewEffects(effects, lens);
  desktop::applyViewEffects(effects, screen);

  // 60 degrees plus the extra 12. Aspect and clip planes stay, so just the two scale terms may
  // differ.
  const glm::mat4 wider = glm::perspective(glm::radians(72.0f), 1.6f, 0.3f, 900.0f);
  EXPECT_NEAR(lens.projection[0][0], wider[0][0], 1e-5f);
  EXPECT_NEAR(lens.projection[1][1], wider[1][1], 1e-5f);
  EXPECT_EQ(lens.projection[2], wider[2]);  // depth untouched
  EXPECT_EQ(lens.eye, (vec3{1.2f, 1.9f, 3}));
  const glm::vec4 seen = lens.view * glm::vec4(1.2f, 1.9f, 3, 1);  // the shaken eye is the view's origin
  EXPECT_NEAR(glm::length(glm::vec3(seen)), 0, 1e-6f);

  EXPECT_EQ(screen.projection, glm::perspective(glm::radians(60.0f), 1.6f, 0.3f, 900.0f));
  EXPECT_EQ(screen.eye, (vec3{1, 2, 3}));
}

TEST(ViewEffects, GlowsAreAdditiveQuadsOfPerspectivePasses) {
  desktop::RenderFrame frame;
  CameraPass pass;
  pass.eye = {0, 2, -10};
  pass.view = glm::lookAt(pass.eye, vec3{0, 0, 0}, vec3{0, 1, 0});
  desktop::ViewEffects effects;
  effects.glows.push_back({nullptr, {0, 0.5f, 0}, {0, 0.5f, -1}, 0.4f, {0.3f, 0.5f, 1, 1}});
  effects.glows.push_back({nullptr, {1, 0.5f, 0}, {1, 0.5f, 0}, 0.8f, {0.3f, 0.5f, 1, 1}});
  desktop::addGlows(effects, frame, pass, nullptr);
  // Both glows share one batch: 12 vertices are two quads of two triangles each.
  ASSERT_EQ(pass.quads.size(), 1u);
  EXPECT_TRUE(pass.quads[0].additive);
  EXPECT_EQ(pass.quads[0].texture, desktop::QuadTexture::Particle);
  EXPECT_EQ(pass.quads[0].count, 12u);
  EXPECT_EQ(frame.quadVertices.size(), 12u);

  CameraPass screen;
  screen.orthographic = true;
  desktop::addGlows(effects, frame, screen, nullptr);
  EXPECT_TRUE(screen.quads.empty());
}

}  // namespace
