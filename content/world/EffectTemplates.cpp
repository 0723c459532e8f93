#include "content/world/EffectTemplates.h"

#include "content/world/WorldParts.h"
#include "engine/render/Renderers.h"
#include "game/common/ObjectNames.h"
#include "game/world/ParticleDestroyer.h"

namespace content {

namespace {

struct Particles {
  engine::vec4 colour;
  float size;
  float speed;
  float lifetime;
  float rate;  // per second; 0 for one burst
  int burst;
  float spread;
  float gravity = 0.3f;  // share of gravity; below 0 rises
  float inherit = 0;     // share of the carrying car's speed
  bool additive = true;
};

void addParticles(engine::GameObject& object, const Particles& p) {
  auto& particles = object.addComponent<engine::ParticleSystem>();
  particles.startColor = p.colour;
  particles.startSize = p.size;
  particles.startSpeed = p.speed;
  particles.lifetime = p.lifetime;
  particles.emissionRate = p.rate;
  particles.spread = p.spread;
  particles.gravityModifier = p.gravity;
  particles.inheritVelocity = p.inherit;
  particles.additive = p.additive;
  particles.loop = p.rate > 0;
  if (p.burst > 0) particles.emit(p.burst);
}

engine::TemplatePtr effect(const char* name, const Particles& p, float timeOut) {
  return engine::makeTemplate(name, [p, timeOut](engine::GameObject& root) {
    addParticles(root, p);
    if (timeOut > 0) root.addComponent<ParticleDestroyer>().timeOut = timeOut;
  });
}

// A part of a crash, thrown from the contact `pitch` degrees up (negative pitch lifts)
// and turned `yaw` degrees from straight ahead.
void crashPart(engine::GameObject& root, const char* name, float pitch, float yaw, const Particles& p) {
  engine::GameObject& part = root.world().createObject(name, &root.transform());
  part.transform().setLocalEulerAngles({pitch, yaw, 0});
  addParticles(part, p);
}

}  // namespace

engine::TemplatePtr skidMarkTemplate() {
  return engine::makeTemplate(ObjectNames::SkidMark, [](engine::GameObject& root) {
    addShape(root, ObjectNames::Mark, Shape::Plane, {0, 0.02f, -0.6f}, {0.3f, 1, 1.4f}, {0.05f, 0.05f, 0.05f, 0.8f});
    root.setActive(false);
  });
}

// Everything a crash throws off: sparks, a lick of flame, bits of bodywork and glass,
// and a puff of smoke, all carried on at the car's speed so that they are seen.
engine::TemplatePtr sparkTemplate() {
  return engine::makeTemplate("Spark", [](engine::GameObject& root) {
    // Sparks fan out to both sides, glass flies back towards the camera, the rest rises.
    const Particles sparks{{1, 0.85f, 0.45f, 1}, 0.24f, 11, 0.6f, 0, 70, 45, 1.5f, 0.3f};
    crashPart(root, "SparksLeft", -35, -90, sparks);
    crashPart(root, "SparksRight", -35, 90, sparks);
    crashPart(root, "Flames", -80, 0, {{1, 0.5f, 0.1f, 1}, 1.3f, 2.5f, 0.6f, 0, 30, 35, -0.4f, 0.3f});
    crashPart(root, "Debris", -60, 180, {{0.1f, 0.1f, 0.11f, 1}, 0.22f, 6, 0.9f, 0, 36, 80, 1.6f, 0.3f, false});
    crashPart(root, "Glass", -45, 180, {{0.75f, 0.85f, 1, 1}, 0.15f, 7, 0.7f, 0, 30, 60, 1.4f, 0.3f});
    crashPart(root, "Smoke", -85, 0, {{0.35f, 0.35f, 0.37f, 0.6f}, 1.8f, 1.5f, 1.3f, 0, 14, 40, -0.2f, 0.3f, false});
    root.addComponent<ParticleDestroyer>().timeOut = 1.2f;
  });
}

engine::TemplatePtr carFlamesTemplate() {
  return effect("CarFlames", {{1, 0.45f, 0.1f, 1}, 0.35f, 2, 0.4f, 60, 0, 15}, 1.5f);
}

engine::TemplatePtr carNitroFlamesTemplate() {
  return effect("CarNitroFlames", {{0.35f, 0.55f, 1, 1}, 0.3f, 4, 0.25f, 120, 0, 8}, 1.5f);
}

engine::TemplatePtr rainTemplate() {
  return effect("Rain", {{0.7f, 0.75f, 0.85f, 0.6f}, 0.05f, 20, 1.5f, 400, 0, 10}, 0);
}

}  // namespace content
