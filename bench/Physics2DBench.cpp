// Cost of one 2D physics step: 50 to 600 balls (150 is a tilt toy's) piled in a box that is tilted a little every step, as the tilt toys
// do, so nothing falls asleep. Each frame of the runtime runs exactly one 0.02 s physics step; the frame's
// other phases are near empty. The goal is at most 0.5 ms a step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace {

using namespace Kestrune::Engine;

// What a tilt toy's ball does on a contact: look at the impact speed.
class Knock : public Copyable<Knock>, public ContactHandler2D {
 public:
  int loud = 0;
  void OnCollisionEnter2D(const Collision2D& c) override { loud += glm::length(c.relativeVelocity) > 2.0f; }
};

void wall(glm::vec2 at, glm::vec2 size) {
  GameObject* object = GameObject::Create("Wall");
  object->transform().SetPosition({at, 0.0f});
  object->AddComponent<BoxCollider2D>()->SetSize(size);
}

// The box widens with the count so the pile stays about as deep: 150 balls fill the phone-sized box.
void stepBallsInABox(benchmark::State& state, bool withHandlers) {
  const int balls = int(state.range(0));
  const int perRow = std::max(14, balls / 11);
  const float half = 0.2f * float(perRow) + 0.7f;
  Runtime runtime;
  runtime.SetFixedTimeStep(0.02f);
  wall({0.0f, -5.5f}, {2.0f * half, 1.0f});
  wall({0.0f, 5.5f}, {2.0f * half, 1.0f});
  wall({-half, 0.0f}, {1.0f, 12.0f});
  wall({half, 0.0f}, {1.0f, 12.0f});
  for (int i = 0; i < balls; ++i) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({-half + 0.9f + 0.4f * float(i % perRow), -4.6f + 0.4f * float(i / perRow), 0.0f});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.15f + 0.01f * float(i % 5));
    if (withHandlers) ball->AddComponent<Knock>();
  }
  int step = 0;
  auto tilt = [&] {
    const float angle = 0.05f * float(step++);
    Physics2D::SetGravity({9.81f * 0.5f * std::sin(angle), -9.81f * std::cos(0.5f * std::sin(angle))});
  };
  for (int i = 0; i < 100; ++i) {  // settle into a pile first
    tilt();
    runtime.Step(0.0f);
  }
  for (auto _ : state) {
    tilt();
    runtime.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations() * balls);
}

void BM_PhysicsStepCirclesInABox(benchmark::State& state) { stepBallsInABox(state, false); }
void BM_PhysicsStepCirclesWithContactHandlers(benchmark::State& state) { stepBallsInABox(state, true); }

BENCHMARK(BM_PhysicsStepCirclesInABox)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepCirclesWithContactHandlers)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
