/*
 * Throws, moves and ages the particles that are later drawn as quads. Each step first goes through
 * the active systems, where a burst and the emission rate decide how many particles spawn adds to
 * the system's emitter. It then moves the particles of all emitters in the map, including those
 * whose system is inactive or gone, and drops the expired ones. Particles thrown in a step are
 * therefore already one dt old when it ends.
 */
#include "desktop/render/ParticleSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace desktop {

namespace {
constexpr float kGravity = -6.0f;  // sparks arc down; a gentle pull reads as weight without being a simulation

// The velocity of the body the system is carried by: sparks thrown off a car keep some
// of its speed, or the car outruns them before they are seen.
engine::vec3 carrierVelocity(const engine::ParticleSystem& system) {
  for (const engine::Transform* t = &system.transform(); t; t = t->parent()) {
    if (const auto* body = t->gameObject().getComponent<engine::Rigidbody>()) return body->velocity();
  }
  return engine::vec3{0};
}
}  // namespace

void ParticleSimulator::spawn(Emitter& emitter, const engine::ParticleSystem& system, int count) {
  const engine::Transform& t = system.transform();
  const engine::vec3 forward = t.forward(), right = t.right(), up = t.up();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The tangent grows without bound towards 90 degrees, so the cone's half angle stops at 89.
  const float spread = std::tan(glm::radians(std::clamp(system.spread, 0.0f, 89.0f)));
  const engine::vec3 carried =
      system.inheritVelocity != 0 ? carrierVelocity(system) * system.inheritVelocity : engine::vec3{0};
  for (int i = 0; i < count && emitter.particles.size() < kMaxParticlesPerSystem; ++i) {
    const float angle = unit(rng_) * 6.2831853f;
    // The square root spreads the directions evenly over the disc; without it they would crowd at
    // its middle.
    const float radius = std::sqrt(unit(rng_)) * spread;
    const engine::vec3 direction = glm::normalize(forward + (right * std::cos(angle) + up * std::sin(angle)) * radius);
    Particle p;
    p.position = t.position();
    p.velocity = carried + direction * system.startSpeed * (0.7f + 0.6f * unit(rng_));
    p.lifetime = std::max(0.01f, system.lifetime * (0.7f + 0.6f * unit(rng_)));
    p.size = system.startSize * (0.8f + 0.4f * unit(rng_));
    p.color = system.startColor;
    p.gravity = system.gravityModifier;
    emitter.particles.push_back(p);
  }
}

void ParticleSimulator::step(const std::vector<engine::ParticleSystem*>& active, float dt) {
  for (engine::ParticleSystem* system : active) {
    Emitter& emitter = emitters_[system];
    // The map is keyed by address, which a new system can take over from a destroyed one. Such a
    // system starts with an empty emitter and no owed fraction.
    if (emitter.system.get() != system) {
      emitter = Emitter{};
      emitter.system = engine::Ref<engine::ParticleSystem>(system);
    }
    emitter.layer = system->gameObject().layer();
    emitter.additive = system->additive;
    int count = system->takeBurst();
    if (system->isPlaying() && system->emissionRate > 0) {
      // At 30 a second and a dt of 1/60 a step owes half a particle, so one comes out every second
      // step.
      emitter.pending += system->emissionRate * dt;
      const int whole = static_cast<int>(emitter.pending);
      emitter.pending -= static_cast<float>(whole);
      count += whole;
    }
    spawn(emitter, *system, count);
  }
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    auto& particles = it->second.particles;
    for (Particle& p : particles) {
      p.age += dt;
      p.velocity.y += kGravity * dt * p.gravity;
      p.position += p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());
    const bool gone = !it->second.system;
    // A live system keeps its emitter even when empty, and with it the owed fraction.
    it = gone && particles.empty() ? emitters_.erase(it) : std::next(it);
  }
}

std::size_t ParticleSimulator::particleCount() const {
  std::size_t total = 0;
  for (const auto& [key, emitter] : emitters_) total += emitter.particles.size();
  return total;
}

}  // namespace desktop
