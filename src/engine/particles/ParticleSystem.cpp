// Sections: [Control] play, stop, clear · [Simulation] moving, ageing and emitting · [Shapes] where particles
// start · [Drawing] submission to the renderer · [Effects] building effects from definitions
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/components/RenderResources.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {
namespace {

constexpr float kGravity = 9.81f;
// A cycle is at least 0.01 s, so a frame crosses only a few; this bounds a huge real-time step.
constexpr int kMaxCyclesPerStep = 1000;

// A matrix can stretch its axes unevenly but a particle has one size, so the X and Y column
// lengths are averaged: a scale of 2 by 4 gives 3. Z is ignored.
float emitterScale(const glm::mat4& world) {
  return 0.5f * (glm::length(glm::vec3(world[0])) + glm::length(glm::vec3(world[1])));
}

}  // namespace

// The multiply and add spread small seeds such as 1 and 2 over all 64 bits. A state of 0 must be
// avoided, because xorshift would then give 0 forever.
void ParticleSystem::Rng::Seed(uint64_t seed) {
  state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  if (state == 0) state = 1;
}

float ParticleSystem::Rng::Next() {
  // xorshift64*, top 24 bits: every float in [0, 1) it gives is exact.
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return float((state * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

// The random state, the particles and the list slot keep their defaults, so the copy is not listed
// until its own OnEnable runs.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Copyable<ParticleSystem>(other), def(other.def), sprite(other.sprite) {}

ParticleSystem::~ParticleSystem() {
  // Only a tree freed without being destroyed gets here while still listed.
  if (slot_.index >= 0) detail::Particles().Remove(this);
}

// ---- [Control] ----

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  // The test is on emitting_, not playing_: a one-shot system whose last particles are still
  // fading starts again, while one still emitting or waiting out its delay is left alone.
  for (ParticleSystem* system : family(withChildren))
    if (!system->emitting_) system->restart();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* system : family(withChildren)) {
    // Particles left alive go on ageing in step(), which does not look at playing_, so IsStopped()
    // turns true only once they are gone.
    system->playing_ = false;
    system->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) system->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : family(withChildren)) system->particles_.clear();
}

// These are born at age 0 at the emitter's present place. Neither playing_ nor emitting_ changes,
// so this also works on a stopped system.
void ParticleSystem::Emit(int count) {
  const glm::mat4& world = transform().LocalToWorldMatrix();
  const float scale = emitterScale(world);
  for (int i = 0; i < count; ++i) emitOne(0.0f, world, scale);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (system->emitting_ || !system->particles_.empty()) return true;
  return false;
}

void ParticleSystem::restart() {
  // Seeding comes before the start delay is picked, since that pick takes the first number of the
  // sequence. A fixed seed therefore repeats the delay as well as the particles.
  if (def.seed != 0) rng_.Seed(def.seed);
  else rng_.Seed(Random::Engine()());
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0;
  rateCarry_ = 0.0;
  simulated_ = 0.0;
  delayLeft_ = def.startDelay.At(rng_.Next());
  // One counter for each burst, in the order of def.bursts, as emitWindow looks both up with the
  // same index.
  burstCycles_.assign(def.bursts.size(), 0);
  // Forgetting the old position stops an object that was moved between plays from strewing its
  // first particles along the way from its former place.
  haveLastEmitter_ = false;
  // Clamping before the cast keeps a negative maximum from becoming a huge size_t. Reserving
  // leaves existing particles in place.
  particles_.reserve(size_t(std::clamp(def.maxParticles, 1, kMaxParticlesLimit)));
}

void ParticleSystem::OnEnable() {
  detail::Particles().Add(this);
  // Children are left out because each system has its own OnEnable and its own playOnAwake
  // setting.
  if (def.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  detail::Particles().Remove(this);
  Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

// ---- [Simulation] ----

void ParticleSystem::LateUpdate() {
  const glm::vec3 at = transform().Position();
  // In the first frame after a restart both ends are the current position, so nothing is spread
  // out. Later frames run from the previous position to this one, and emitWindow places births
  // between them.
  stepFrom_ = haveLastEmitter_ ? lastEmitterPosition_ : at;
  stepTo_ = at;
  lastEmitterPosition_ = at;
  haveLastEmitter_ = true;
  step(def.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

glm::vec3 ParticleSystem::gravity(const glm::mat4& world) const {
  const glm::vec3 down(0.0f, -kGravity * def.gravityModifier, 0.0f);
  if (def.simulationSpace == SimulationSpace::World || def.gravityModifier == 0.0f) return down;
  // Gravity pulls down in the world, whichever way the emitter is turned.
  const glm::mat3 basis(world);
  // An emitter scaled flat to zero has no inverse, so its particles get no gravity instead of
  // infinite or NaN values.
  if (std::abs(glm::determinant(basis)) < 1e-12f) return glm::vec3(0.0f);
  // The world matrix is applied again when drawing, so its turn and scale are undone here. At
  // scale 2 and modifier 1 the local pull is 4.905, which shows as 9.81 in the world.
  return glm::inverse(basis) * down;
}

void ParticleSystem::step(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps. While
  // time stands still, nothing ages or is emitted.
  if (!(dt > 0.0f)) return;
  const glm::mat4& world = transform().LocalToWorldMatrix();
  const glm::vec3 g = gravity(world);

  // Survivors slide down over the dead in one pass and keep their order, which is also the order
  // they are submitted in.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Position uses the velocity from before this step plus the half g dt² term, so the path does
    // not depend on frame rate. From rest with g = -10, two steps of 0.1 give -0.05 and then -0.2,
    // the same as one step of 0.2.
    p.position += p.velocity * dt + 0.5f * g * dt * dt;
    p.velocity += g * dt;
    p.rotation += p.angularVelocity * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  // Dead particles go before emission, which frees their places under the maximum. New ones are
  // added after the ageing loop because emitOne already gives them their age within this frame.
  particles_.resize(kept);
  simulated_ += dt;

  if (emitting_) {
    stepLength_ = dt;
    double remaining = dt;
    double clock = 0.0;  // seconds into this frame
    // A delay ending inside the frame leaves the rest of the frame for emission: with 0.05 s left
    // and a 0.1 s step, emission begins at clock 0.05 and covers 0.05 s.
    if (delayLeft_ > 0.0) {
      const double waited = std::min(delayLeft_, remaining);
      delayLeft_ -= waited;
      clock += waited;
      remaining -= waited;
    }
    // Each pass handles the part of the frame that lies in one cycle. With duration 1, cycle time
    // 0.9 and a step of 0.3, the first pass emits 0.9 to 1.0 at clock 0, the second 0 to 0.2 at
    // clock 0.1.
    for (int cycles = 0; remaining > 0.0 && emitting_ && cycles < kMaxCyclesPerStep; ++cycles) {
      const double left = std::max(0.0, double(def.duration) - cycleTime_);  // a duration shortened mid-cycle
      const bool ends = remaining >= left;
      const double span = ends ? left : remaining;
      emitWindow(cycleTime_, cycleTime_ + span, clock);
      clock += span;
      remaining -= span;
      // Set to the duration itself rather than summed, so a finished one-shot reports exactly its
      // full length.
      cycleTime_ = ends ? double(def.duration) : cycleTime_ + span;
      if (!ends) break;
      if (def.loop) {
        cycleTime_ = 0.0;
        // Without this reset, bursts would fire in the first cycle only.
        std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
      } else {
        emitting_ = false;
      }
    }
  }
  // Checked after emission, so particles born in the closing window still count and keep the
  // system playing until they die.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Emits what falls due in [from, to) of the cycle; `clock` is where `from` lies in the frame.
void ParticleSystem::emitWindow(double from, double to, double clock) {
  const glm::mat4& world = transform().LocalToWorldMatrix();
  const float scale = emitterScale(world);
  // Emitted at cycle time t: born (t - from) after `clock`, so already this old at the end of the frame.
  const auto preAge = [&](double t) { return float(std::max(0.0, stepLength_ - (clock + (t - from)))); };
  // The emitter's place at that moment, between where it was last frame and where it is now.
  const auto worldAt = [&](double t) {
    glm::mat4 at = world;
    const float f = stepLength_ > 0.0 ? float(std::clamp((clock + (t - from)) / stepLength_, 0.0, 1.0)) : 1.0f;
    // Only the translation column is blended; turn and scale are those at the end of the frame.
    at[3] = glm::vec4(glm::mix(stepFrom_, stepTo_, f), 1.0f);
    return at;
  };

  for (size_t i = 0; i < def.bursts.size(); ++i) {
    const ParticleBurst& burst = def.bursts[i];
    // The counter, not the window's start, tells which repeats have fired, so none fires twice and
    // a long frame catches up. At time 0 with 3 cycles 0.1 apart, a window up to 0.25 fires at 0,
    // 0.1 and 0.2.
    while (burstCycles_[i] < burst.cycles) {
      const double t = double(burst.time) + double(burstCycles_[i]) * double(burst.interval);
      if (t >= to) break;
      ++burstCycles_[i];
      // Both ends can be picked: for 16 to 24, extra is 8 and the draw times 9 is cut down to 0 to
      // 8.
      const int extra = burst.maxCount - burst.minCount;
      const int count = burst.minCount + std::min(extra, int(rng_.Next() * float(extra + 1)));
      const glm::mat4 at = worldAt(t);
      for (int n = 0; n < count; ++n) emitOne(preAge(t), at, scale);
    }
  }

  if (def.rateOverTime > 0.0f) {
    const double rate = def.rateOverTime;
    // The fraction is carried over windows and cycles, so low rates still emit. At rate 10, a
    // window of 0.25 s owes 2.5: two are emitted and 0.5 waits.
    rateCarry_ += rate * (to - from);
    const double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    const int count = int(whole);
    // The k-th of them fell due when the owed count crossed its whole number.
    for (int k = 0; k < count; ++k) {
      // Continuing that example with the window 0 to 0.25, the two particles get t = 0.1 and 0.2,
      // evenly spaced whatever the frame length.
      const double t = to - (rateCarry_ + double(count - 1 - k)) / rate;
      emitOne(preAge(t), worldAt(t), scale);
    }
  }
}

void ParticleSystem::emitOne(float preAge, const glm::mat4& world, float scale) {
  // When full, the new particle is dropped and the old ones stay. The caller has already counted
  // it as emitted, so it is not made up later.
  if (int(particles_.size()) >= std::min(def.maxParticles, kMaxParticlesLimit)) return;
  Particle p;
  // Each range takes one draw even when it is constant, so changing its values does not shift
  // later draws. Reordering the draws in this method would change what every fixed seed produces.
  p.lifetime = def.startLifetime.At(rng_.Next());

  // [Shapes] a start point and a direction in the emitter's local space.
  glm::vec3 local(0.0f), direction(0.0f, 1.0f, 0.0f);
  const ParticleShape& shape = def.shape;
  constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
  switch (shape.type) {
    case ParticleShapeType::Point: {
      const float a = rng_.Next() * 2.0f * std::numbers::pi_v<float>;
      direction = {std::cos(a), std::sin(a), 0.0f};
      break;
    }
    case ParticleShapeType::Cone: {
      // Out of a disk across the axis, leaning outward in proportion to the distance from the centre.
      const float a = rng_.Next() * 2.0f * std::numbers::pi_v<float>;
      // The square root spreads points evenly over the disk, whose area grows with the radius
      // squared: a draw of 0.25 gives r = 0.5, and that half radius holds a quarter of the area.
      const float r = std::sqrt(rng_.Next());
      const glm::vec3 across(std::cos(a), 0.0f, std::sin(a));
      local = across * (r * shape.radius);
      // Lean follows r, not the start point, so a cone of radius 0 still spreads. With angle 25, r
      // = 0.5 leans 12.5 degrees.
      const float lean = r * shape.angle * kDegrees;
      direction = glm::vec3(0.0f, std::cos(lean), 0.0f) + across * std::sin(lean);
      break;
    }
    case ParticleShapeType::Circle: {
      const float a = rng_.Next() * shape.arc * kDegrees;
      const float r = shape.shell ? 1.0f : std::sqrt(rng_.Next());
      direction = {std::cos(a), std::sin(a), 0.0f};
      local = direction * (r * shape.radius);
      break;
    }
    case ParticleShapeType::Sphere: {
      // An even pick of height and of turn covers the sphere's surface evenly; two evenly picked
      // angles would crowd the poles.
      const float z = rng_.Next() * 2.0f - 1.0f;
      const float a = rng_.Next() * 2.0f * std::numbers::pi_v<float>;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(a), ring * std::sin(a), z};
      // A cube root, as volume grows with the radius cubed: a draw of 0.125 gives r = 0.5.
      const float r = shape.shell ? 1.0f : std::cbrt(rng_.Next());
      local = direction * (r * shape.radius);
      break;
    }
    case ParticleShapeType::Box:
      // Centred on the emitter: a size of 2 gives -1 to 1. The direction stays the +Y set above,
      // as it does for an edge.
      for (int axis = 0; axis < 3; ++axis) local[axis] = (rng_.Next() - 0.5f) * shape.box[axis];
      break;
    case ParticleShapeType::Edge:
      local.x = (rng_.Next() - 0.5f) * shape.length;
      break;
  }

  const glm::vec3 velocity = direction * def.startSpeed.At(rng_.Next());
  const float size = def.startSize.At(rng_.Next());
  // World particles take the emitter's turn and scale once, at birth, and then ignore it. Local
  // ones stay unscaled here, because drawing applies the current matrix every frame.
  if (def.simulationSpace == SimulationSpace::World) {
    p.position = glm::vec3(world * glm::vec4(local, 1.0f));
    p.velocity = glm::mat3(world) * velocity;
    p.startSize = size * scale;
  } else {
    p.position = local;
    p.velocity = velocity;
    p.startSize = size;
  }
  p.rotation = def.startRotation.At(rng_.Next());
  p.angularVelocity = def.rotationOverLifetime.At(rng_.Next());
  p.startColor = def.startColor.At(rng_.Next());

  // A particle that would already be dead by the end of the frame is not stored. This also rejects
  // a lifetime of 0, so age / lifetime never divides by zero for stored particles.
  if (preAge >= p.lifetime) return;
  const glm::vec3 g = gravity(world);
  // The same formula as in step(), so a particle born mid-frame lies on the same path as one
  // simulated from its birth.
  p.position += p.velocity * preAge + 0.5f * g * preAge * preAge;
  p.velocity += g * preAge;
  p.rotation += p.angularVelocity * preAge;
  p.age = preAge;
  particles_.push_back(p);
}

// ---- [Drawing] ----

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (def.simulationSpace == SimulationSpace::World) return p.position;
  return glm::vec3(transform().LocalToWorldMatrix() * glm::vec4(p.position, 1.0f));
}

float ParticleSystem::DrawnSize(const Particle& p) const {
  const float size = p.startSize * def.sizeOverLifetime.Evaluate(p.age / p.lifetime);
  // World particles had the scale folded into startSize at birth; applying it again would count it
  // twice.
  if (def.simulationSpace == SimulationSpace::World) return size;
  return size * emitterScale(transform().LocalToWorldMatrix());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return p.startColor * def.colorOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::Submit(Renderer& renderer, FrameSignature& signature) {
  if (particles_.empty()) return;
  if (!sprite && !def.spritePath.empty() && !spriteLoadFailed_) {
    sprite = RenderResources::Art().LoadSprite(def.spritePath);
    spriteLoadFailed_ = !sprite;  // logged by the library once; not asked again every frame
  }
  if (!sprite) return;
  const glm::vec2 own = sprite->Size();
  const float side = std::max(own.x, own.y);
  if (!(side > 0.0f)) return;

  const bool local = def.simulationSpace == SimulationSpace::Local;
  const glm::mat4& world = transform().LocalToWorldMatrix();
  // Dividing by the sprite's larger side makes size mean that side in world units: for a 2 by 1
  // sprite, size 1 gives a factor of 0.5.
  const float scale = local ? emitterScale(world) / side : 1.0f / side;
  // Particles only change as simulated time goes by (or the emitter moves them): that is what the
  // signature needs, rather than every particle.
  signature.Mix(static_cast<const void*>(this));
  // The count catches an Emit or a Clear made without any simulated time passing.
  signature.Mix(int(particles_.size()));
  signature.Mix(float(simulated_));
  signature.Mix(static_cast<const void*>(sprite.get()));
  signature.Mix(def.sortingLayer);
  signature.Mix(def.sortingOrder);
  signature.Mix(gameObject().Layer());
  // World particles do not depend on the emitter's matrix, so its movement alone need not change
  // their signature.
  if (local) signature.Mix(world);

  SpriteDraw draw{.sprite = sprite.get(),
                  .sortingLayer = def.sortingLayer,
                  .sortingOrder = def.sortingOrder,
                  .layer = gameObject().Layer()};
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const float size = p.startSize * def.sizeOverLifetime.Evaluate(life) * scale;
    const glm::vec3 at = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
    // Particles face the camera: turned about the view axis only.
    const float c = std::cos(p.rotation * kRadians) * size, s = std::sin(p.rotation * kRadians) * size;
    // The columns hold a turn about Z times the size. A turned local emitter moves its particles'
    // positions but does not tilt their sprites.
    draw.model = glm::mat4(glm::vec4(c, s, 0.0f, 0.0f), glm::vec4(-s, c, 0.0f, 0.0f), glm::vec4(0.0f, 0.0f, size, 0.0f),
                           glm::vec4(at, 1.0f));
    draw.color = p.startColor * def.colorOverLifetime.Evaluate(life);
    renderer.DrawSprite(draw);
  }
}

// ---- [Effects] ----

ParticleSystem* BuildParticleEffect(GameObject& root, const ParticleEffectDef& effect) {
  ParticleSystem* first = nullptr;
  for (size_t i = 0; i < effect.systems.size(); ++i) {
    const ParticleSystemDef& system = effect.systems[i];
    GameObject* host = &root;
    if (i > 0) {
      host = GameObject::Create(system.name, &root.transform());
      // The child is put in place before its system is added, so the system never sees it at
      // another position.
      host->transform().SetLocalPosition(system.position);
    }
    ParticleSystem* added = host->AddComponent<ParticleSystem>(system);
    if (!first) first = added;
  }
  // Covers an effect built in code with no systems, so root still gets a system.
  if (!first) first = root.AddComponent<ParticleSystem>(ParticleSystemDef::Empty());
  return first;
}

ParticleSystem* BuildParticleEffect(GameObject& root, std::string_view path) {
  if (const auto effect = LoadParticleEffect(path)) return BuildParticleEffect(root, *effect);
  return root.AddComponent<ParticleSystem>(ParticleSystemDef::Empty());
}

}  // namespace Kestrune::Engine
