// ParticleSystem: emits, moves and draws small sprites (sparkles, confetti, bubbles) as its definition says:
// bursts and a rate over each cycle, start values picked per particle, gravity, colour, size and spin over
// each particle's life. It simulates after the frame's updates, on game time unless told to use real time,
// and is drawn by the scene renderer as one sprite per particle. Pools reuse effect objects: deactivating
// one stops and clears it, and activating it again plays it afresh when it plays on awake.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/RenderList.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class Renderer;
class FrameSignature;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space: the emitter's local space, or the world
  glm::vec3 velocity{0.0f};
  Color startColor{1.0f};
  float startSize = 1.0f;     // world-space particles keep the emitter's scale from their birth in it
  float rotation = 0.0f;      // degrees
  float angularVelocity = 0.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Copyable<ParticleSystem> {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSystemDef definition) : def(std::move(definition)) {}
  ParticleSystem(const ParticleSystem& other);  // the settings; the copy starts with no particles
  ~ParticleSystem() override;

  ParticleSystemDef def;  // read at every step: changes apply from the next frame
  // What each particle shows; null: loaded from def.spritePath when first drawn.
  std::shared_ptr<const Sprite> sprite;

  // Starts emitting from the start of the cycle (after the start delay); nothing while it already plays.
  // Particles left from a stop live on. With children: every system below this object too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every particle; playing goes on.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, outside the cycle (capped by def.maxParticles).
  void Emit(int count);

  // Played and not stopped; a cycle that does not loop stops itself once its last particle has died.
  bool IsPlaying() const { return playing_; }
  // Still inside its cycles (the start delay included).
  bool IsEmitting() const { return emitting_; }
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  // Emitting, or particles left; with children, any system below this object counts.
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float Time() const { return float(cycleTime_); }

  // The world position of a particle and the size it is drawn at.
  glm::vec3 WorldPosition(const Particle& p) const;
  float DrawnSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  // For the scene renderer: one sprite per particle, folded into the frame's signature.
  void Submit(Renderer& renderer, FrameSignature& signature);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class detail::RenderList<ParticleSystem>;

  // A small fast random source of the system's own, so a seeded system repeats whatever else draws numbers.
  struct Rng {
    uint64_t state = 0x853C49E6748FEA9Bull;
    void Seed(uint64_t seed);
    float Next();  // [0, 1)
  };

  void restart();
  void step(float dt);
  void emitWindow(double from, double to, double frameEnd);
  void emitOne(float preAge, const glm::mat4& world, float scale);
  glm::vec3 gravity(const glm::mat4& world) const;
  std::vector<ParticleSystem*> family(bool withChildren);

  std::vector<Particle> particles_;
  std::vector<int> burstCycles_;  // cycles fired of each burst in the current cycle
  Rng rng_;
  bool playing_ = false;
  bool emitting_ = false;
  double delayLeft_ = 0.0;
  double cycleTime_ = 0.0;
  double rateCarry_ = 0.0;     // fractional particles owed by the rate
  double simulated_ = 0.0;     // seconds simulated since play: changes whenever the picture can
  glm::vec3 lastEmitterPosition_{0.0f};
  bool haveLastEmitter_ = false;
  // Where this frame's emitter moved from and to (world), so a moving emitter trails evenly.
  glm::vec3 stepFrom_{0.0f}, stepTo_{0.0f};
  double stepLength_ = 0.0;
  bool spriteLoadFailed_ = false;
  detail::ListSlot slot_;
};

// Puts an effect on `root`: its first system on root itself, each later one on a new child with its name and
// position. A missing or malformed definition is logged and gives root one system that emits nothing.
// Returns root's system.
ParticleSystem* BuildParticleEffect(GameObject& root, std::string_view path);
ParticleSystem* BuildParticleEffect(GameObject& root, const ParticleEffectDef& effect);

}  // namespace Kestrune::Engine
