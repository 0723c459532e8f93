/*
 * Builds small physics scenes in a World and keeps a record of the contact reports they produce.
 * box is the base piece: ground places one as a floor, while car assembles a body with four wheel
 * children. Recorder and Witness are components put on an object under test; their handlers run as
 * frames are stepped, and the test reads the result afterwards. Recorder keeps its log in itself,
 * so the log goes when the component goes, while Witness writes to a list owned by the caller. The
 * returned references and pointers own nothing and must not be used once the World has destroyed
 * the objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {

using engine::vec3;

inline engine::GameObject& box(engine::World& world, const std::string& name, const vec3& position, const vec3& size,
                               bool trigger = false, engine::Transform* parent = nullptr) {
  engine::GameObject& object = world.createObject(name, parent);
  // Parented or not, the box is placed through setPosition, so callers that want an offset from
  // the parent call setLocalPosition afterwards.
  object.transform().setPosition(position);
  auto& collider = object.addComponent<engine::BoxCollider>();
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return object;
}

// A wide slab whose top face is at y = 0.
inline engine::GameObject& ground(engine::World& world, float length = 400) {
  // The slab is 1 thick and centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
  return box(world, "Ground", {0, -0.5f, 0}, {400, 1, length});
}

// Writes down every report it gets, by the other side's object name.
class Recorder : public engine::Component {
 public:
  struct Entry {
    std::string event;
    std::string other;
  };
  std::vector<Entry> log;
  // Holds the latest collision of whichever kind, exit included; trigger reports leave it alone.
  engine::Collision lastCollision;

  int count(const std::string& event) const {
    int n = 0;
    for (const Entry& entry : log) n += entry.event == event;
    return n;
  }
  void onCollisionEnter(const engine::Collision& c) override { note("enter", c); }
  void onCollisionStay(const engine::Collision& c) override { note("stay", c); }
  void onCollisionExit(const engine::Collision& c) override { note("exit", c); }
  void onTriggerEnter(engine::Collider& other) override { log.push_back({"trigger enter", other.gameObject().name()}); }
  void onTriggerExit(engine::Collider& other) override { log.push_back({"trigger exit", other.gameObject().name()}); }

 private:
  void note(const std::string& event, const engine::Collision& c) {
    // A collision may name no object on the other side; it is then logged as "?".
    log.push_back({event, c.gameObject() ? c.gameObject()->name() : "?"});
    lastCollision = c;
  }
};

// Writes what it hears into a journal that outlives it ("Shelf enter Crate"); it may
// destroy its own object at the first report.
class Witness : public engine::Component {
 public:
  explicit Witness(std::vector<std::string>& journal, bool destroyOwnObject = false)
      : journal_(journal), destroy_(destroyOwnObject) {}
  void onCollisionEnter(const engine::Collision& c) override { note("enter", c.gameObject()->name()); }
  void onCollisionStay(const engine::Collision& c) override { note("stay", c.gameObject()->name()); }
  void onCollisionExit(const engine::Collision& c) override { note("exit", c.gameObject()->name()); }
  void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other.gameObject().name()); }
  void onTriggerExit(engine::Collider& other) override { note("trigger exit", other.gameObject().name()); }

 private:
  void note(const char* event, const std::string& other) {
    // Written before the destroy below, since the line needs the object's own name.
    journal_.push_back(gameObject().name() + " " + event + " " + other + (destroy_ ? " and goes" : ""));
    if (destroy_) engine::world().destroy(gameObject());
  }
  std::vector<std::string>& journal_;
  bool destroy_;
};

// A 1000 kg car body, 2 x 1 x 4, its box clear of the road, on four wheels of
// radius 0.35 at the corners; rear-wheel drive.
struct Car {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  // Tests pick wheels by these indices; torque is not applied here, so a caller that wants to
  // drive sets it on 2 and 3.
  std::vector<engine::WheelCollider*> wheels;  // front left, front right, rear left, rear right
};

inline Car car(engine::World& world, const vec3& position, float yawDegrees = 0) {
  Car made;
  engine::GameObject& root = world.createObject("Car");
  root.transform().setPosition(position);
  root.transform().setEulerAngles({0, yawDegrees, 0});
  auto& shell = root.addComponent<engine::BoxCollider>();
  // Centre 0.9 and height 1 put the bottom of the shell 0.4 above the root.
  shell.setCenter({0, 0.9f, 0});
  shell.setSize({2, 1, 4});
  made.body = &root.addComponent<engine::Rigidbody>();
  made.body->setMass(1000);
  const vec3 corners[4] = {{-0.9f, 0.5f, 1.4f}, {0.9f, 0.5f, 1.4f}, {-0.9f, 0.5f, -1.4f}, {0.9f, 0.5f, -1.4f}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& holder = world.createObject(names[i], &root.transform());
    // Local positions turn with the root, so the corners fit whatever yaw was set above.
    holder.transform().setLocalPosition(corners[i]);
    auto& wheel = holder.addComponent<engine::WheelCollider>();
    wheel.setRadius(0.35f);
    // At full travel the wheel centre hangs at 0.5 - 0.2 = 0.3 above the root, and the tyre
    // reaches 0.3 - 0.35 = -0.05, below the shell.
    wheel.setSuspensionDistance(0.2f);
    made.wheels.push_back(&wheel);
  }
  made.root = &root;
  return made;
}

}  // namespace physics_test
