// Cost of one 3D physics step: thirty dice tumbling in a lidded tray, thrown again every two seconds so most
// of the run is bouncing and rolling rather than sleeping. Each iteration is one frame of exactly one fixed
// step, contact reports included (every die has a handler, as the dice toy's do).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Contact.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace {

using namespace Kestrune::Engine;

class Knocks : public Component, public ContactHandler {
 public:
  int count = 0;
  void OnCollisionEnter(const Collision& c) override { count += glm::length(c.relativeVelocity) > 1.0f; }
};

GameObject* box(glm::vec3 position, glm::vec3 size) {
  GameObject* object = GameObject::Create("Box");
  object->transform().SetPosition(position);
  object->AddComponent<BoxCollider>()->SetSize(size);
  return object;
}

void throwDie(Rigidbody& die, std::mt19937& random) {
  std::uniform_int_distribution<int> strength(50, 99), spin(30, 49);
  std::uniform_real_distribution<float> offset(-0.8f, 0.8f), unit(-1.0f, 1.0f);
  const glm::vec3 p = die.transform().Position();
  const float push = float(strength(random));
  const float r = offset(random);
  die.AddExplosionForce(push, {p.x - r, p.y - 0.5f, p.z}, 2.0f, 0.0f, ForceMode::Impulse);
  glm::vec3 axis;
  for (int i = 0; i < 3; ++i) axis[i] = unit(random);
  die.AddTorque(glm::normalize(axis + glm::vec3(0.0f, 0.0f, 1e-3f)) * float(spin(random)), ForceMode::Impulse);
}

void BM_StepOfThirtyDiceTumblingInATray(benchmark::State& state) {
  Runtime runtime;
  runtime.SetFixedTimeStep(Time::kFixedDeltaTime);
  Physics::SetGravity({0.0f, -15.0f, 0.0f});
  box({0.0f, -0.5f, 0.0f}, {12.0f, 1.0f, 14.0f});
  box({-5.5f, 6.0f, 0.0f}, {1.0f, 14.0f, 14.0f});
  box({5.5f, 6.0f, 0.0f}, {1.0f, 14.0f, 14.0f});
  box({0.0f, 6.0f, 6.5f}, {12.0f, 14.0f, 1.0f});
  box({0.0f, 6.0f, -6.5f}, {12.0f, 14.0f, 1.0f});
  box({0.0f, 12.5f, 0.0f}, {12.0f, 1.0f, 14.0f});

  std::vector<Rigidbody*> dice;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      GameObject* die = box({-3.75f + 1.5f * float(column), 0.5f, -3.0f + 1.5f * float(row)}, glm::vec3(1.0f));
      die->AddComponent<Knocks>();
      auto* body = die->AddComponent<Rigidbody>();
      body->SetMass(5.0f);
      dice.push_back(body);
    }
  }
  std::mt19937 random(7);
  int step = 0;
  for (auto _ : state) {
    if (step++ % 100 == 0)
      for (Rigidbody* die : dice) throwDie(*die, random);
    runtime.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepOfThirtyDiceTumblingInATray)->Unit(benchmark::kMicrosecond);

}  // namespace
