// The physics layer on the scene of a full run, against Bullet on the same boxes: ray
// casts (all hits) and one simulation step, the step against bare Bullet (as it comes
// and tuned) and against Bullet doing the same work as ours (wheels, triggers,
// reports; see BulletSetup). Run it alone on a quiet core; it prints how our figures
// compare with Bullet's at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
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
  // The two cars drive the clear strips between the lanes: they never crash, so a step
  // costs the same however long the benchmark runs.
  scene.cars = {{5.0f, 0.0f, 100}, {15.0f, 0.0f, 300}};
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

// --- Bullet on the same boxes ------------------------------------------------------

// How much of our layer's work the Bullet scene does.
enum class BulletSetup {
  // Bullet as it comes: the cars slide on their boxes, the gates are bodies without
  // contact response, nothing is reported.
  Bare,
  // The same, set up the way our layer sets Bullet up: bounds refreshed for awake
  // objects only, room ahead of moving proxies.
  Tuned,
  // Tuned, and doing what our step does beyond moving bodies: each car a
  // btRaycastVehicle on four ray-cast wheels (rays that skip their own chassis and the
  // gates), the gates ghost objects whose overlaps are compared with the last step's
  // (trigger enter and exit), and every manifold's touching pairs compared with the
  // last step's (collision enter, stay and exit). Ghost pairs skip the narrow phase:
  // a gate's overlaps are its ghost's bounds overlaps, which is less than our exact
  // box test.
  LikeOurs,
};

// The events a step gathered, the way our layer queues its reports.
struct Reports {
  enum Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    const btCollisionObject* a;
    const btCollisionObject* b;
  };
  std::vector<Event> events;
  std::size_t total = 0;

  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  // Turns this step's sorted pairs into enters and exits (and stays, if asked) against
  // the last step's, which `now` then replaces.
  void compare(std::vector<Pair>& last, std::vector<Pair>& now, bool stays) {
    std::size_t i = 0, j = 0;
    while (i < last.size() || j < now.size()) {
      if (j == now.size() || (i < last.size() && last[i] < now[j])) {
        events.push_back({Exit, last[i].first, last[i].second});
        ++i;
      } else if (i == last.size() || now[j] < last[i]) {
        events.push_back({Enter, now[j].first, now[j].second});
        ++j;
      } else {
        if (stays) events.push_back({Stay, now[j].first, now[j].second});
        ++i;
        ++j;
      }
    }
    last.swap(now);
    now.clear();
  }
};

// Bullet's usual wheel ray, less the chassis it starts in and the gates.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      Closest(const btVector3& from, const btVector3& to, const btCollisionObject& skip)
          : ClosestRayResultCallback(from, to), skip(skip) {
        m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
      }
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &skip && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& skip;
    } closest(from, to, chassis_);
    world_.rayTest(from, to, closest);
    const btRigidBody* ground = closest.hasHit() ? btRigidBody::upcast(closest.m_collisionObject) : nullptr;
    if (!ground || !ground->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = closest.m_hitPointWorld;
    result.m_hitNormalInWorld = closest.m_hitNormalWorld.normalized();
    result.m_distFraction = closest.m_closestHitFraction;
    return const_cast<btRigidBody*>(ground);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

// Ghost pairs need no narrow phase: their overlaps are all a gate reports.
class GhostSkippingDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (btGhostObject::upcast(a) || btGhostObject::upcast(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

class BulletScene {
 public:
  explicit BulletScene(const SceneSpec& spec, BulletSetup setup = BulletSetup::Bare)
      : setup_(setup),
        dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    if (setup != BulletSetup::Bare) {
      world_.setForceUpdateAllAabbs(false);
      broadphase_.setVelocityPrediction(1.0f);
    }
    if (setup == BulletSetup::LikeOurs) broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    for (const BoxSpec& box : spec.boxes) {
      if (box.kind == BoxSpec::Trigger && setup == BulletSetup::LikeOurs) {
        addGate(box);
        continue;
      }
      btRigidBody* body = add(box.center, box.size, 0);
      if (box.kind == BoxSpec::Trigger) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
      if (box.kind == BoxSpec::Moving) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        moving_.push_back({body, box.speed});
      }
    }
    for (const vec3& at : spec.cars) addCar(at);
    for (int i = 0; i < 60; ++i) step();
  }
  ~BulletScene() {
    for (auto& vehicle : vehicles_) world_.removeAction(vehicle.get());
    for (auto& ghost : ghosts_) world_.removeCollisionObject(ghost.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  btCollisionWorld& world() { return world_; }
  std::size_t reportsGathered() const { return reports_.total; }
  int pairsInCache() { return broadphase_.getOverlappingPairCache()->getNumOverlappingPairs(); }

  void step() {
    for (Mover& mover : moving_) {
      btTransform pose = mover.body->getWorldTransform();
      btVector3 origin = pose.getOrigin();
      origin.setZ(wrapped(origin.z() + mover.speed * kStep));
      pose.setOrigin(origin);
      mover.body->setWorldTransform(pose);
    }
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      btRigidBody* car = cars_[i];
      if (vehicles_.empty()) {
        // Without wheels the bodies are pushed along the road on their boxes.
        btVector3 velocity = car->getLinearVelocity();
        car->setLinearVelocity(btVector3(0, velocity.y(), 20));
      } else {
        const bool slow = car->getLinearVelocity().z() < 20;
        for (int wheel : {2, 3}) vehicles_[i]->applyEngineForce(slow ? kMotorTorque / kWheelRadius : 0.0f, wheel);
      }
      if (car->getWorldTransform().getOrigin().z() > kStripLength - 100) {
        btTransform pose = car->getWorldTransform();
        pose.getOrigin().setZ(100);
        car->setWorldTransform(pose);
      }
    }
    world_.stepSimulation(kStep, 0, kStep);
    if (setup_ == BulletSetup::LikeOurs) gatherReports();
  }

 private:
  static constexpr float kMotorTorque = 800;
  static constexpr float kWheelRadius = 0.35f;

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

  // A gate that senses every solid, resting or moving, and is met by nothing.
  void addGate(const BoxSpec& box) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f));
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(shapes_.back().get());
    ghost->getWorldTransform().setOrigin(btVector3(box.center.x, box.center.y, box.center.z));
    ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
    ghost->setActivationState(ISLAND_SLEEPING);
    ghosts_.push_back(std::move(ghost));
    ghostOverlaps_.emplace_back();
  }

  // Our test car: a 1000 kg box 2 x 1 x 4 whose centre is 0.9 above the car's origin;
  // with wheels, four of radius 0.35 on 0.2 of travel at the corners, rear-wheel drive.
  void addCar(const vec3& at) {
    const bool wheeled = setup_ == BulletSetup::LikeOurs;
    btRigidBody* car = add(at + vec3(0, wheeled ? 0.9f : 0.5f, 0), {2, 1, 4}, 1000);
    car->setActivationState(DISABLE_DEACTIVATION);
    cars_.push_back(car);
    if (!wheeled) return;
    raycasters_.push_back(std::make_unique<WheelRaycaster>(world_, *car));
    btRaycastVehicle::btVehicleTuning tuning;
    // Our wheels' spring and damper per wheel, as Bullet's per unit of chassis mass.
    tuning.m_suspensionStiffness = 35;
    tuning.m_suspensionCompression = 4.5f;
    tuning.m_suspensionDamping = 4.5f;
    tuning.m_frictionSlip = 1.0f;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, car, raycasters_.back().get());
    vehicle->setCoordinateSystem(0, 1, 2);
    const btVector3 corners[4] = {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      vehicle->addWheel(corners[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, kWheelRadius, tuning, i < 2);
    }
    world_.addAction(vehicle.get());
    vehicles_.push_back(std::move(vehicle));
  }

  void gatherReports() {
    reports_.total += reports_.events.size();
    reports_.events.clear();
    for (std::size_t g = 0; g < ghosts_.size(); ++g) {
      const btAlignedObjectArray<btCollisionObject*>& overlapping = ghosts_[g]->getOverlappingPairs();
      for (int i = 0; i < overlapping.size(); ++i) {
        if (overlapping[i]->hasContactResponse()) scratch_.emplace_back(ghosts_[g].get(), overlapping[i]);
      }
      std::sort(scratch_.begin(), scratch_.end());
      reports_.compare(ghostOverlaps_[g], scratch_, false);
    }
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
      bool touching = false;
      for (int p = 0; p < manifold.getNumContacts() && !touching; ++p) {
        touching = manifold.getContactPoint(p).getDistance() <= 0.01f;
      }
      if (!touching) continue;
      const btCollisionObject* a = manifold.getBody0();
      const btCollisionObject* b = manifold.getBody1();
      scratch_.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(scratch_.begin(), scratch_.end());
    reports_.compare(contacts_, scratch_, true);
  }

  BulletSetup setup_;
  btDefaultCollisionConfiguration configuration_;
  GhostSkippingDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btGhostPairCallback ghostPairs_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btGhostObject>> ghosts_;
  std::vector<std::unique_ptr<WheelRaycaster>> raycasters_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
  std::vector<Mover> moving_;
  std::vector<btRigidBody*> cars_;
  std::vector<std::vector<Reports::Pair>> ghostOverlaps_;
  std::vector<Reports::Pair> contacts_;
  std::vector<Reports::Pair> scratch_;
  Reports reports_;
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

// The pairs Bullet's near-phase callback visits per step, for the Bullet scenes.
void pairsPerStep(benchmark::State& state, BulletScene& scene) {
  state.counters["pairs"] = scene.pairsInCache();
}

void BM_OurPhysicsStep(benchmark::State& state) {
  OurScene scene(fullRun());
  for (auto _ : state) scene.step();
}
BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BulletStepSimulation(benchmark::State& state) {
  BulletScene scene(fullRun());
  for (auto _ : state) scene.step();
  pairsPerStep(state, scene);
}
BENCHMARK(BM_BulletStepSimulation)->Unit(benchmark::kMicrosecond);

void BM_BulletStepSimulationTuned(benchmark::State& state) {
  BulletScene scene(fullRun(), BulletSetup::Tuned);
  for (auto _ : state) scene.step();
  pairsPerStep(state, scene);
}
BENCHMARK(BM_BulletStepSimulationTuned)->Unit(benchmark::kMicrosecond);

void BM_BulletStepLikeOurs(benchmark::State& state) {
  BulletScene scene(fullRun(), BulletSetup::LikeOurs);
  const std::size_t before = scene.reportsGathered();
  for (auto _ : state) scene.step();
  pairsPerStep(state, scene);
  state.counters["reports/step"] =
      benchmark::Counter(static_cast<double>(scene.reportsGathered() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletStepLikeOurs)->Unit(benchmark::kMicrosecond);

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
    compare("step", "BM_OurPhysicsStep", "BM_BulletStepLikeOurs", "our step takes %.2fx Bullet doing the same work (target <= 1.0)");
    compare("step", "BM_OurPhysicsStep", "BM_BulletStepSimulationTuned", "our step takes %.2fx Bullet's tuned bare step (target <= 1.5)");
    compare("step", "BM_OurPhysicsStep", "BM_BulletStepSimulation", "our step takes %.2fx Bullet's untuned bare step");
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
