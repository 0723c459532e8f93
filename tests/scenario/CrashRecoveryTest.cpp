#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ControlLocator.h"
#include "engine/core/Random.h"
#include "engine/physics/WheelCollider.h"
#include "game/traffic/IACarController.h"
#include "game/vehicles/CarController.h"
#include "game/world/TemplatesList.h"
#include "tests/scenario/ScenarioRun.h"

using scenario::RunChoice;
using scenario::ScenarioRun;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The first car of the selection list, the slowest to pick up speed again.
constexpr int kSlowestCar = 13;
// Long enough to slide off the wreck and accelerate the slowest car from a crawl.
constexpr double kRecoverySeconds = 8;
constexpr float kRecoveredKph = 100;

// How the display hands out frame time.
enum class Pace { Fixed60, Fast144, Jittery, LongFrameAtTheCrash };

const char* paceName(Pace pace) {
  switch (pace) {
    case Pace::Fixed60: return "Fixed60";
    case Pace::Fast144: return "Fast144";
    case Pace::Jittery: return "Jittery";
    case Pace::LongFrameAtTheCrash: return "LongFrameAtTheCrash";
  }
  return "?";
}

class FrameClock {
 public:
  explicit FrameClock(Pace pace) : pace_(pace), jitter_(7) {}
  double next(bool justCrashed) {
    switch (pace_) {
      case Pace::Fixed60: return kFrame;
      case Pace::Fast144: return 1.0 / 144;
      // A busy machine: anything from a 240 Hz frame to a dropped 20 Hz one.
      case Pace::Jittery: return 1.0 / 240 + jitter_.value() * (1.0 / 20 - 1.0 / 240);
      // A hitch of a quarter second (more than the longest frame that counts) as the crash lands.
      case Pace::LongFrameAtTheCrash: return justCrashed ? 0.25 : kFrame;
    }
    return kFrame;
  }

 private:
  Pace pace_;
  engine::Random jitter_;
};

struct CrashCase {
  float kph;  // the player's speed when the traffic car is put in its way
  Pace pace;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.kph << " kph, " << paceName(c.pace); }

struct Recovery {
  bool crashed = false;
  double secondsToRecover = -1;  // from the last hit until above 100 kph with the wheels down
};

int groundedWheels(const engine::GameObject& car) {
  int grounded = 0;
  for (const engine::WheelCollider* wheel : car.getComponentsInChildren<engine::WheelCollider>())
    grounded += wheel->isGrounded();
  return grounded;
}

// Holds accelerate from the start, puts a traffic car of `kind` just ahead once the
// player is at `kph`, and times how long after the last hit the car is back above 100.
Recovery crashInto(std::size_t kind, const CrashCase& c) {
  ScenarioRun run({"oneway", false, kSlowestCar, 2});
  run.frame(false);  // the run makes the car on its first frame
  Game& game = run.game();
  FrameClock clock(c.pace);
  Recovery result;
  bool pressed = false, placed = false, crashedLastFrame = false;
  double sinceCrash = 0;
  for (double t = 0; t < 60 && result.secondsToRecover < 0;) {
    engine::GameObject* car = game.getPlayerCar();
    if (!car) break;
    const CarController& controller = *car->getComponent<CarController>();
    if (!pressed && game.getGameState() == eGameState::play) {
      if (const auto where = locateControl("accelerate")) {
        run.runtime().input().pointerDown(1, *where);
        pressed = true;
      }
    }
    if (!placed && controller.speedometer.KPH >= c.kph) {
      const auto& kinds = run.world().findComponentWithTag<TemplatesList>("TemplatesList")->getIACarsList();
      // Straight ahead, setting off from a standstill towards the next lane's centre:
      // the hit lands off-centre, as it does on the road.
      const engine::vec3 at = car->transform().position() + engine::vec3{0, 0.2f, 12};
      engine::GameObject& traffic = run.world().instantiate(*kinds.at(kind), at, {1, 0, 0, 0});
      auto& driver = *traffic.getComponent<IACarController>();
      driver.setIsActive(true);
      driver.setNumeroCarril(2);
      driver.setVelocity();
      placed = true;
    }
    const double seconds = clock.next(crashedLastFrame);
    const float healthBefore = game.getHealth();
    run.frame(false, seconds);
    t += seconds;
    crashedLastFrame = false;
    // Every hit starts the clock again: the car may meet cross traffic on its way.
    if (game.getHealth() < healthBefore) {
      crashedLastFrame = !result.crashed;
      result.crashed = true;
      sinceCrash = 0;
      continue;
    }
    if (!result.crashed) continue;
    sinceCrash += seconds;
    if (sinceCrash > kRecoverySeconds) break;
    const float y = car->transform().position().y;
    if (controller.speedometer.KPH > kRecoveredKph && groundedWheels(*car) == 4 && y >= 0 && y < 0.2f)
      result.secondsToRecover = sinceCrash;
  }
  return result;
}

class CrashRecovery : public testing::TestWithParam<CrashCase> {};

// Every kind of traffic car, hit from behind at this speed and frame pace: holding
// accelerate, the car is soon back on its wheels and above 100 kph.
TEST_P(CrashRecovery, HoldingAccelerateDrivesOnAfterTheHit) {
  std::size_t kinds = 0;
  {
    ScenarioRun probe({"oneway"});
    kinds = probe.world().findComponentWithTag<TemplatesList>("TemplatesList")->getIACarsList().size();
  }
  ASSERT_GT(kinds, 0u);
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    SCOPED_TRACE("traffic kind " + std::to_string(kind));
    const Recovery recovery = crashInto(kind, GetParam());
    ASSERT_TRUE(recovery.crashed);
    EXPECT_GE(recovery.secondsToRecover, 0) << "still slow or off its wheels " << kRecoverySeconds << " s after";
  }
}

INSTANTIATE_TEST_SUITE_P(SpeedAndPace, CrashRecovery, testing::ValuesIn([] {
                           std::vector<CrashCase> cases;
                           for (float kph : {60.0f, 120.0f, 175.0f})
                             for (Pace pace : {Pace::Fixed60, Pace::Fast144, Pace::Jittery, Pace::LongFrameAtTheCrash})
                               cases.push_back({kph, pace});
                           return cases;
                         }()),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                           return std::to_string(static_cast<int>(info.param.kph)) + "Kph" + paceName(info.param.pace);
                         });

}  // namespace
