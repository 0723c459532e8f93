// The physics layer on the scene of a full run, against bare Bullet on the same
// boxes: ray casts (all hits) and one simulation step. Run it alone on a quiet core;
// it prints how our figures compare with Bullet's at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::vec3;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kStripLength = 2000;
constexpr int kRays = 500;

// --- the scene, described once and built twice -------------------------------------

struct BoxSpec {
  enum Kind { Static, Trigger, Moving } kind;
  vec3 center;
  vec3 size;
  float speed = 0;  // Moving: units per second along z
};

struct SceneSpec {
  std::vector<BoxSpec> boxes;
  std::vector<vec3> cars;  // the two dynamic bodies
};

// A strip 2 km long and 20 wide: road pieces of 100 (slab, two edges, a gate),
// parked cars in the outer lanes, moving traffic in the inner ones: 300 boxes.
SceneSpec fullRun() {
  SceneSpec scene;
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int piece = 0; piece < 20; ++piece) {
    const float z = 50 + piece * 100.0f;
    scene.boxes.push_back({BoxSpec::Static, {10, -0.5f, z}, {20, 1, 100}});
    scene.boxes.push_back({BoxSpec::Static, {-0.25f, 0.5f, z}, {0.5f, 1, 100}});
    scene.boxes.push_back({BoxSpec::Static, {20.25f, 0.5f, z}, {0.5f, 1, 100}});
    scene.boxes.push_back({BoxSpec::Trigger, {10, 2, z - 49}, {20, 4, 2}});
  }
  const vec3 carSize{2, 1.3f, 4.5f};
  for (int i = 0; i < 175; ++i) {
    const float lane = i % 2 == 0 ? 2.5f : 17.5f;
    scene.boxes.push_back({BoxSpec::Static, {lane, 0.85f, 10 + i * (kStripLength - 20) / 175.0f}, carSize});
  }
  for (int i = 0; i < 45; ++i) {
    const float lane = i % 2 == 0 ? 7.5f : 12.5f;
    scene.boxes.push_back(
        {BoxSpec::Moving, {lane, 0.85f, 20 + i * (kStripLength - 40) / 45.0f}, carSize, 15 + 15 * unit(random)});
  }
  scene.cars = {{7.5f, 0.0f, 100}, {12.5f, 0.0f, 300}};
  return scene;
}

struct RaySpec {
  vec3 origin;
  vec3 direction;
  float length;
};

// Like the game's sensors: along the road (some slanted) at bumper height, 30 to 60 long.
std::vector<RaySpec> sensorRays() {
  std::mt19937 random(99);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<RaySpec> rays;
  for (int i = 0; i < kRays; ++i) {
    const float slant = i % 5 == 0 ? 0.3f * (unit(random) - 0.5f) : 0.0f;
    const float ahead = i % 3 == 0 ? -1.0f : 1.0f;
    rays.push_back({{1 + 18 * unit(random), 0.5f, 20 + (kStripLength - 80) * unit(random)},
                    glm::normalize(vec3(slant, 0, ahead)), 30 + 30 * unit(random)});
  }
  return rays;
}

float wrapped(float z) { return z > kStripLength - 20 ? z - (kStripLength - 40) : z; }

// --- our layer ---------------------------------------------------------------------

class OurScene {
 public:
  explicit OurScene(const SceneSpec& spec) : runtime_(options()) {
    engine::World& world = runtime_.world();
    for (const BoxSpec& box : spec.boxes) {
      engine::GameObject& object = world.createObject("Box");
      object.transform().setPosition(box.center);
      auto& collider = object.addComponent<engine::BoxCollider>();
      collider.setSize(box.size);
      collider.setIsTrigger(box.kind == BoxSpec::Trigger);
      if (box.kind == BoxSpec::Moving) moving_.push_back({&object.transform(), box.speed});
    }
    for (const vec3& at : spec.cars) addCar(world, at);
    // Let the cars settle on their wheels.
    for (int i = 0; i < 60; ++i) step();
  }
  ~OurScene() {
    runtime_.world().clear();
    std::filesystem::remove_all(dataDir_);
  }

  engine::PhysicsWorld& physics() { return runtime_.physics(); }

  void step() {
    for (Mover& mover : moving_) {
      const vec3 p = mover.transform->position();
      mover.transform->setPosition({p.x, p.y, wrapped(p.z + mover.speed * kStep)});
    }
    for (Car& car : cars_) {
      const bool slow = car.body->velocity().z < 20;
      car.rearLeft->setMotorTorque(slow ? 800.0f : 0.0f);
      car.rearRight->setMotorTorque(slow ? 800.0f : 0.0f);
      const vec3 p = car.body->transform().position();
      if (p.z > kStripLength - 100) car.body->transform().setPosition({p.x, p.y, 100});
    }
    runtime_.physics().step(kStep);
    runtime_.physics().deliverReports();
  }

 private:
  struct Mover {
    engine::Transform* transform;
    float speed;
  };
  struct Car {
    engine::Rigidbody* body;
    engine::WheelCollider* rearLeft;
    engine::WheelCollider* rearRight;
  };

  engine::Runtime::Options options() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-bench-XXXXXX").string();
    dataDir_ = ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
    engine::Runtime::Options options;
    options.dataDir = dataDir_;
    options.offline = true;
    return options;
  }

  void addCar(engine::World& world, const vec3& at) {
    engine::GameObject& root = world.createObject("Car");
    root.transform().setPosition(at);
    auto& shell = root.addComponent<engine::BoxCollider>();
    shell.setCenter({0, 0.9f, 0});
    shell.setSize({2, 1, 4});
    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(1000);
    Car car{&body, nullptr, nullptr};
    const vec3 corners[4] = {{-0.9f, 0.5f, 1.4f}, {0.9f, 0.5f, 1.4f}, {-0.9f, 0.5f, -1.4f}, {0.9f, 0.5f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& holder = world.createObject("Wheel", &root.transform());
      holder.transform().setLocalPosition(corners[i]);
      auto& wheel = holder.addComponent<engine::WheelCollider>();
      wheel.setRadius(0.35f);
      wheel.setSuspensionDistance(0.2f);
      if (i == 2) car.rearLeft = &wheel;
      if (i == 3) car.rearRight = &wheel;
    }
    cars_.push_back(car);
  }

  std::string dataDir_;
  engine::Runtime runtime_;
  std::vector<Mover> moving_;
  std::vector<Car> cars_;
};

// --- bare Bullet on the same boxes ---------------------------------------------------

// Bullet as it comes, or `tuned` the way our layer sets it up (bounds refreshed for
// awake objects only, room ahead of moving proxies), to show our own overhead.
class BulletScene {
 public:
  explicit BulletScene(const SceneSpec& spec, bool tuned = false)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    if (tuned) {
      world_.setForceUpdateAllAabbs(false);
      broadphase_.setVelocityPrediction(1.0f);
    }
    for (const BoxSpec& box : spec.boxes) {
      const bool moving = box.kind == BoxSpec::Moving;
      btRigidBody* body = add(box.center, box.size, 0);
      if (box.kind == BoxSpec::Trigger) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
      if (moving) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        moving_.push_back({body, box.speed});
      }
    }
    for (const vec3& at : spec.cars) {
      btRigidBody* car = add(at + vec3(0, 0.5f, 0), {2, 1, 4}, 1000);
      car->setActivationState(DISABLE_DEACTIVATION);
      cars_.push_back(car);
    }
    for (int i = 0; i < 60; ++i) step();
  }
  ~BulletScene() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  btCollisionWorld& world() { return world_; }

  void step() {
    for (Mover& mover : moving_) {
      btTransform pose = mover.body->getWorldTransform();
      btVector3 origin = pose.getOrigin();
      origin.setZ(wrapped(origin.z() + mover.speed * kStep));
      pose.setOrigin(origin);
      mover.body->setWorldTransform(pose);
    }
    // The same two bodies travelling the road (on their boxes: Bullet has no wheels).
    for (btRigidBody* car : cars_) {
      btVector3 velocity = car->getLinearVelocity();
      car->setLinearVelocity(btVector3(0, velocity.y(), 20));
      if (car->getWorldTransform().getOrigin().z() > kStripLength - 100) {
        btTransform pose = car->getWorldTransform();
        pose.getOrigin().setZ(100);
        car->setWorldTransform(pose);
      }
    }
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  struct Mover {
    btRigidBody* body;
    float speed;
  };
  btRigidBody* add(const vec3& center, const vec3& size, float mass) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(center.x, center.y, center.z));
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<Mover> moving_;
  std::vector<btRigidBody*> cars_;
};

// --- benchmarks ----------------------------------------------------------------------

void perRay(benchmark::State& state, std::size_t hits) {
  state.counters["time/ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits/ray"] = static_cast<double>(hits) / kRays;
}

void BM_OurRaycastAll(benchmark::State& state) {
  OurScene scene(fullRun());
  const std::vector<RaySpec> rays = sensorRays();
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const RaySpec& ray : rays) {
      const std::vector<engine::RaycastHit> found =
          scene.physics().raycastAll(ray.origin, ray.direction, ray.length, engine::kAllLayers);
      hits += found.size();
      benchmark::DoNotOptimize(found.data());
    }
  }
  perRay(state, hits);
}
BENCHMARK(BM_OurRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_BulletRayTestAllHits(benchmark::State& state) {
  BulletScene scene(fullRun());
  const std::vector<RaySpec> rays = sensorRays();
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const RaySpec& ray : rays) {
      const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
      const vec3 end = ray.origin + ray.direction * ray.length;
      const btVector3 to(end.x, end.y, end.z);
      btCollisionWorld::AllHitsRayResultCallback found(from, to);
      scene.world().rayTest(from, to, found);
      hits += static_cast<std::size_t>(found.m_collisionObjects.size());
      benchmark::DoNotOptimize(found.m_hitFractions.size());
    }
  }
  perRay(state, hits);
}
BENCHMARK(BM_BulletRayTestAllHits)->Unit(benchmark::kMicrosecond);

void BM_OurPhysicsStep(benchmark::State& state) {
  OurScene scene(fullRun());
  for (auto _ : state) scene.step();
}
BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BulletStepSimulation(benchmark::State& state) {
  BulletScene scene(fullRun());
  for (auto _ : state) scene.step();
}
BENCHMARK(BM_BulletStepSimulation)->Unit(benchmark::kMicrosecond);

void BM_BulletStepSimulationTuned(benchmark::State& state) {
  BulletScene scene(fullRun(), true);
  for (auto _ : state) scene.step();
}
BENCHMARK(BM_BulletStepSimulationTuned)->Unit(benchmark::kMicrosecond);

// Prints the two comparisons once every benchmark has run.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // One figure per benchmark: its median over repetitions, else its only run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    compare("ray casts", "BM_BulletRayTestAllHits", "BM_OurRaycastAll", "Bullet's rayTest takes %.2fx our time (target >= 2.5)");
    compare("step", "BM_OurPhysicsStep", "BM_BulletStepSimulation", "our step takes %.2fx Bullet's bare step (target <= 1.5)");
    compare("step", "BM_OurPhysicsStep", "BM_BulletStepSimulationTuned", "our step takes %.2fx Bullet's step set up like ours");
  }

 private:
  double timeOf(const std::string& name) const {
    if (auto median = medians_.find(name); median != medians_.end()) return median->second;
    auto time = times_.find(name);
    return time == times_.end() ? 0 : time->second;
  }
  void compare(const char* what, const std::string& numerator, const std::string& denominator, const char* format) {
    const double a = timeOf(numerator);
    const double b = timeOf(denominator);
    if (a <= 0 || b <= 0) return;
    std::printf("%-10s ", what);
    std::printf(format, a / b);
    std::printf("\n");
  }
  std::map<std::string, double> times_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
