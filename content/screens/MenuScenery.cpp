#include "content/screens/MenuScenery.h"

#include <algorithm>
#include <cmath>

#include "content/vehicles/CarData.h"
#include "content/world/RoadData.h"
#include "content/world/RoadLights.h"
#include "content/world/RoadScenery.h"
#include "content/world/WorldTemplates.h"
#include "engine/render/Camera.h"
#include "game/common/Configuration.h"

namespace content {

namespace {

using engine::vec3;

constexpr float kSpeed = 24.0f;  // metres a second: a cruise, not a race
constexpr int kPieces = 3;       // one behind the car, the one it is on, one ahead
constexpr float kTwoPi = 6.2831853f;
constexpr float kFieldOfView = 42.0f;  // up and down, on a wide screen
constexpr float kLeastAcross = 55.0f;  // side to side, on a tall one

}  // namespace

MenuScenery::Choice MenuScenery::current() {
  const Configuration& configuration = Configuration::Instance();
  const ePlayerCarType car = configuration.getPlayerCarType();
  return {car, configuration.getPlayerCarColor(car), configuration.getNightMode()};
}

MenuScenery::MenuScenery(const Choice& choice) : choice_(choice) {
  const RoadData road = loadRoadData();
  const SkyLook& sky = skyLook(choice.night);
  pieceLength_ = road.pieceLength;
  environment_.ambient = sky.ambient;
  environment_.fog = true;
  environment_.fogColor = sky.background;
  environment_.fogStart = sky.fogStart;
  environment_.fogEnd = sky.fogEnd;

  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject& piece = world_.createObject("Road");
    piece.transform().setPosition({0, 0, pieceLength_ * static_cast<float>(i)});
    buildRoadScenery(piece, eRoadType::RoadField, i, road);  // each its own trees
    pieces_.push_back(&piece);
  }
  if (choice.night) {
    lamps_ = &buildRoadLights(world_, road);
    lampStep_ = road.lights._desplazamiento;
  }

  engine::GameObject& sun = world_.createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = sky.sunColour;
  light.intensity = sky.sunIntensity;

  for (const CarRecord& record : loadCarData()) {
    if (record.type == choice.car) car_ = buildCarModel(world_, record, choice.paint, choice.night);
  }
  const float lane = road.roadWidth / static_cast<float>(road.lanes);
  if (car_.root) car_.root->transform().setPosition({lane * 1.5f, 0, pieceLength_ * 1.1f});

  camera_ = &world_.createObject("Menu Camera").addComponent<engine::Camera>();
  camera_->fieldOfView = kFieldOfView;
  camera_->farClip = 900;
  camera_->backgroundColor = sky.background;
  placeCamera();
}

engine::vec3 MenuScenery::carPosition() const { return car_.root ? car_.root->transform().position() : vec3{0}; }

void MenuScenery::advance(float seconds) {
  if (!car_.root) return;
  clock_ += seconds;
  engine::Transform& car = car_.root->transform();
  vec3 at = car.position() + vec3{0, 0, kSpeed * seconds};
  // Past the middle piece the road moves up behind the car: the stretch never ends
  // and the numbers stay small.
  if (at.z >= 2 * pieceLength_) {
    at.z -= pieceLength_;
    std::rotate(pieces_.begin(), pieces_.begin() + 1, pieces_.end());
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      pieces_[i]->transform().setPosition({0, 0, pieceLength_ * static_cast<float>(i)});
  }
  car.setPosition(at);
  if (lamps_) lamps_->transform().setPosition({0, 0, (std::floor(at.z / lampStep_) - 2) * lampStep_});
  spin_ = std::fmod(spin_ + kSpeed * seconds / car_.wheelRadius * 57.29578f, 360.0f);
  for (engine::GameObject* wheel : car_.wheels) wheel->transform().setLocalEulerAngles({spin_, 0, 0});
  placeCamera();
}

void MenuScenery::fitScreen(int width, int height) {
  if (width <= 0 || height <= 0) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float tall = 2.0f * glm::degrees(std::atan(std::tan(glm::radians(kLeastAcross) * 0.5f) / aspect));
  camera_->fieldOfView = std::max(kFieldOfView, tall);
}

void MenuScenery::placeCamera() {
  const vec3 car = carPosition();
  // From the front quarter round to the side and back, once in forty seconds, rising
  // and falling a little out of step with it.
  const float swing = 0.6f + 0.55f * std::sin(clock_ * kTwoPi / 40.0f);
  const float distance = 12.0f + 1.5f * std::sin(clock_ * kTwoPi / 23.0f);
  const float height = 1.6f + 0.5f * std::sin(clock_ * kTwoPi / 31.0f + 1.0f);
  const vec3 eye = car + vec3{-std::sin(swing) * distance, height, std::cos(swing) * distance};
  engine::Transform& view = camera_->transform();
  view.setPosition(eye);
  // Aimed above the car, so that it drives below the menu's buttons.
  view.lookAt(car + vec3{0, 3.4f, 0});
}

}  // namespace content
