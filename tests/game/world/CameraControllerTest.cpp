/*
 * Runs the camera inside a full run and checks where it stands after a frame, which preset is
 * chosen and stored, and how the crash shake, the nitro jitter and the nitro view change it. The
 * follow step in each frame sets the position from the car, so effects are measured against it:
 * the jitter is applied between frames and lost at the next one, while the widened view lasts over
 * many.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/world/CameraController.h"
#include "tests/game/world/RunFixture.h"

namespace {

using world_test::RunFixture;

class CameraControllerTest : public RunFixture {
 protected:
  // The camera component is fetched once the run is in play; startRun() has to come first, as it
  // provides the camera.
  void SetUp() override {
    startRun(eGameMode::OneWay);
    play();
    view = camera->getComponent<engine::Camera>();
  }
  engine::vec3 cameraAt() { return camera->transform().position(); }
  float pitch() { return camera->transform().eulerAngles().x; }

  engine::Camera* view = nullptr;
};

// The first number of a preset is the height and the third the distance behind the car. With the
// car at z 300, the second preset gives y 5 and z 300 - 12 = 288. The third keeps x 10 whether the
// car is at 4 or 19.
TEST_F(CameraControllerTest, FollowsTheCarAtEachPreset) {
  struct Case {
    eCamara preset;
    float carX;
    engine::vec3 expected;
  };
  // Presets of the fixture: (3, 10, 8, follows x), (5, 18, 12, follows x), (9, 24, 16, road middle).
  const std::vector<Case> cases = {
      {eCamara::Camara1, 4, {4, 3, 292}},
      {eCamara::Camara2, 16, {16, 5, 288}},
      {eCamara::Camara3, 4, {10, 9, 284}},
      {eCamara::Camara3, 19, {10, 9, 284}},
  };
  // changeCamera() only steps forward through the presets, so each case steps until its own is
  // reached; the last case is already there and steps none.
  for (const Case& c : cases) {
    while (camera->getCamaraActual() != c.preset) camera->changeCamera();
    placeCar(c.carX, 300);
    frames(1);
    EXPECT_EQ(cameraAt(), c.expected) << static_cast<int>(c.preset) << " " << c.carX;
    EXPECT_NEAR(pitch(), camera->Camaras[static_cast<int>(c.preset)].Inclinacion, 1e-3f);
  }
}

// Four changes from the default go through all three presets and wrap round to the first, and the
// configuration must agree after each one.
TEST_F(CameraControllerTest, ChangeCameraCyclesAndStoresThePreset) {
  EXPECT_EQ(camera->getCamaraActual(), eCamara::Camara3);  // nothing stored yet
  const std::vector<eCamara> cycle = {eCamara::Camara1, eCamara::Camara2, eCamara::Camara3, eCamara::Camara1};
  for (eCamara expected : cycle) {
    camera->changeCamera();
    EXPECT_EQ(camera->getCamaraActual(), expected);
    EXPECT_EQ(Configuration::Instance().getCamara(), expected);
  }
}

TEST_F(CameraControllerTest, AStoredPresetOutsideTheThreeReadsAsTheDefault) {
  Configuration::Instance().setCamara(static_cast<eCamara>(7));
  // Called by hand so that the camera reads the stored preset again, now that it holds a value
  // outside the enum's three.
  camera->start();
  EXPECT_EQ(camera->getCamaraActual(), eCamara::Camara3);
}

// The offset is positive while more than 0.075 remains, negative down to just above 0.05, positive
// again until the end, and 0 once no time is left. Each boundary value belongs to the later phase:
// 0.075 is already negative and 0.05 positive.
TEST(CameraShakeTest, OffsetByRemainingTime) {
  struct Case {
    float remaining;
    float offset;
  };
  const std::vector<Case> cases = {{0.1f, 0.1f},  {0.076f, 0.1f}, {0.075f, -0.1f}, {0.051f, -0.1f},
                                   {0.05f, 0.1f}, {0.001f, 0.1f}, {0, 0},          {-0.01f, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraController::shakeOffset(c.remaining, 0.1f), c.offset) << c.remaining;
}

TEST_F(CameraControllerTest, ACrashAtOneHundredShakesRightLeftRightForATenthOfASecond) {
  while (camera->getCamaraActual() != eCamara::Camara3) camera->changeCamera();
  placeCar(10, 300);
  camera->setCollision(100);
  std::vector<float> offsets;
  // Frames of 12 ms leave 0.088, 0.076, 0.064 ... of shake, clear of the phase boundaries.
  for (int i = 0; i < 10; ++i) {
    framesOf(0.012);
    // Rounding to three decimals removes float noise, as the whole list is compared exactly below.
    // The remaining times 0.088 and 0.076 go right, 0.064 and 0.052 left, 0.040 to 0.004 right for
    // four frames, and the last two frames are still.
    offsets.push_back(std::round((cameraAt().x - 10) * 1000) / 1000);
  }
  EXPECT_EQ(offsets, (std::vector<float>{0.1f, 0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0, 0}));
}

TEST_F(CameraControllerTest, NitroJitterStepsAroundAndTheNextFollowStepReplacesIt) {
  placeCar(10, 300);
  // Frames of 12 ms put the phase at 0.012, 0.024, 0.036, 0.048, 0.06 (restart), 0.012.
  framesOf(0.012);
  const engine::vec3 home = cameraAt();
  const std::vector<engine::vec3> moves = {{0, 0.05f, 0}, {-0.05f, 0, 0}, {0, -0.05f, 0},
                                           {0, 0, 0},     {0, 0, 0},      {0, 0.05f, 0}};
  for (const engine::vec3& move : moves) {
    // No frame runs between the calls, so the steps add up and each is measured from the position
    // just before it. After six calls the camera is 0.05 left and 0.05 up, which the next follow
    // step must remove.
    const engine::vec3 before = cameraAt();
    camera->CameraEffectNitro();
    const engine::vec3 step = cameraAt() - before;
    EXPECT_NEAR(step.x, move.x, 1e-4f);
    EXPECT_NEAR(step.y, move.y, 1e-4f);
  }
  framesOf(0.012);
  EXPECT_EQ(cameraAt(), home);
}

TEST_F(CameraControllerTest, NitroViewWidensToJustOverEightyAndNarrowsBackToThePreset) {
  const float presetPitch = pitch();
  // A thousand frames are far more than the widening takes. From 60 in steps of 0.05, 400 steps
  // reach 80 and one more passes it, so the view ends at 80.05 after 401 steps and the pitch has
  // risen by 0.03 * 401 = 12.03.
  for (int i = 0; i < 1000; ++i) {
    camera->CameraEffectFadeOut(true);
    frames(1);
    ASSERT_LE(view->fieldOfView, 80.05f + 1e-3f);
  }
  EXPECT_GT(view->fieldOfView, 80);
  EXPECT_TRUE(camera->inNitroView());
  EXPECT_NEAR(pitch(), presetPitch + 0.03f * 401, 0.05f);  // the follow step left the raised pitch alone

  int narrowing = 0;
  // The limit of 1000 ends the loop if the view never returns to the preset; the count check below
  // then fails.
  while (camera->inNitroView() && narrowing < 1000) {
    camera->CameraEffectFadeOut(false);
    frames(1);
    ++narrowing;
  }
  EXPECT_NEAR(view->fieldOfView, 60, 0.05f);
  EXPECT_NEAR(narrowing, 402, 2);
  EXPECT_NEAR(pitch(), presetPitch, 1e-3f);
}

}  // namespace
