// Frame cost of the scene core: a toy-sized scene of 500 updating objects, stepped one frame at a time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

namespace {

using namespace Kestrune::Engine;

// Spins and bobs like a fruit on a shelf, reading its world position as a drawing pass would.
class Bobber : public Copyable<Bobber> {
 public:
  float phase = 0.0f;
  float seen = 0.0f;

 protected:
  void Update() override {
    phase += Time::DeltaTime();
    transform().SetLocalPosition({transform().LocalPosition().x, std::sin(phase), 0.0f});
    transform().Rotate({0.0f, 0.0f, 90.0f * Time::DeltaTime()});
  }
  void LateUpdate() override { seen += transform().Position().y; }
};

Routine pulse(Transform* target) {
  while (true) {
    target->SetLocalScale(glm::vec3(1.1f));
    co_await Seconds(0.1f);
    target->SetLocalScale(glm::vec3(1.0f));
    co_await NextFrame();
  }
}

void BM_FrameOf500UpdatingObjects(benchmark::State& state) {
  Runtime runtime;
  runtime.SetFixedTimeStep(1.0f / 60.0f);
  // Ten rows of fifty under one board, each a child of its row: world matrices go three levels deep.
  GameObject* board = GameObject::Create("Board");
  for (int row = 0; row < 10; ++row) {
    GameObject* rowObject = GameObject::Create("Row", &board->transform());
    rowObject->transform().SetLocalPosition({0.0f, float(row), 0.0f});
    for (int i = 0; i < 50; ++i) {
      GameObject* item = GameObject::Create("Item", &rowObject->transform());
      item->transform().SetLocalPosition({float(i), 0.0f, 0.0f});
      item->AddComponent<Bobber>()->phase = float(i) * 0.1f;
      if (i % 10 == 0) StartRoutine(item, pulse(&item->transform()));
    }
  }
  for (auto _ : state) {
    board->transform().Rotate({0.0f, 0.0f, 1.0f});
    runtime.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameOf500UpdatingObjects);

// Twenty clones of a small template made, woken and destroyed every frame, as effects come and go.
void BM_SpawnAndDestroyPerFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.SetFixedTimeStep(1.0f / 60.0f);
  GameObject* effectTemplate = GameObject::Create("Spark");
  GameObject::Create("Glow", &effectTemplate->transform());
  effectTemplate->AddComponent<Bobber>();
  effectTemplate->SetActive(false);
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      GameObject* spark = Instantiate(*effectTemplate);
      spark->SetActive(true);
      Destroy(spark);
    }
    runtime.Step(0.0f);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SpawnAndDestroyPerFrame);

}  // namespace
