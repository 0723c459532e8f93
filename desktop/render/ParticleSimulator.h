#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderers.h"

namespace desktop {

// Moves the particles of every particle system in world space. Its own random source:
// the look of sparks must never change what the game draws from its random numbers.
class ParticleSimulator {
 public:
  struct Particle {
    engine::vec3 position{0};
    engine::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    engine::vec4 color{1};
    float gravity = 0.3f;  // share of gravity
  };
  struct Emitter {
    engine::Ref<engine::ParticleSystem> system;
    int layer = 0;
    bool additive = true;
    float pending = 0;  // fractional particles owed by the emission rate
    std::vector<Particle> particles;
  };

  static constexpr std::size_t kMaxParticlesPerSystem = 512;

  // Emits and ages by `dt` seconds of game time. `active` are the systems on active
  // objects this frame; emitters of systems gone keep drawing what they already threw.
  void step(const std::vector<engine::ParticleSystem*>& active, float dt);
  const std::unordered_map<const engine::ParticleSystem*, Emitter>& emitters() const { return emitters_; }
  std::size_t particleCount() const;

 private:
  void spawn(Emitter& emitter, const engine::ParticleSystem& system, int count);

  std::unordered_map<const engine::ParticleSystem*, Emitter> emitters_;
  std::minstd_rand rng_{12345};
};

}  // namespace desktop
