#include "content/world/EffectTemplates.h"

#include "content/world/WorldLooks.h"
#include "engine/render/Renderers.h"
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
};

engine::TemplatePtr effect(const char* name, const Particles& p, float timeOut) {
  return engine::makeTemplate(name, [p, timeOut](engine::GameObject& root) {
    auto& particles = root.addComponent<engine::ParticleSystem>();
    particles.startColor = p.colour;
    particles.startSize = p.size;
    particles.startSpeed = p.speed;
    particles.lifetime = p.lifetime;
    particles.emissionRate = p.rate;
    particles.spread = p.spread;
    particles.loop = p.rate > 0;
    if (p.burst > 0) particles.emit(p.burst);
    if (timeOut > 0) root.addComponent<ParticleDestroyer>().timeOut = timeOut;
  });
}

}  // namespace

engine::TemplatePtr skidMarkTemplate() {
  return engine::makeTemplate("SkidMark", [](engine::GameObject& root) {
    addShape(root, "Mark", Shape::Plane, {0, 0.02f, -0.6f}, {0.3f, 1, 1.4f}, {0.05f, 0.05f, 0.05f, 0.8f});
    root.setActive(false);
  });
}

engine::TemplatePtr sparkTemplate() {
  return effect("Spark", {{1, 0.85f, 0.35f, 1}, 0.08f, 6, 0.35f, 0, 40, 70}, 0.8f);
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
