// What the effect tests share: a headless App stepping fixed 0.01 s frames, a client whose only module is
// the system module (for the render-on-demand requests), the effect manager, and a plain pooled template.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "client/Client.h"
#include "client/ModSystem.h"
#include "effect/EffectManager.h"
#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Kestrune::Effect::Testing {

using Engine::GameObject;
using Engine::Transform;

class EffectTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.01f;

  EffectTest() {
    Engine::Random::Seed(7);
    Engine::LaunchOptions options;
    options.headless = true;
    options.fixedDt = kStep;
    app = std::make_unique<Engine::App>(options);
    clientObject = GameObject::Create("Client");
    client = clientObject->AddComponent<GameClient::Client>();
    client->System = &system;
    manager = &EffectManager::Create();
  }
  ~EffectTest() override {
    Engine::Time::SetTimeScale(1.0f);
    app.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app->RunFrame();
  }
  void Run(float seconds) { Frames(int(std::lround(seconds / kStep))); }

  Transform& NewObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    Transform& t = GameObject::Create(name)->transform();
    t.SetPosition(position);
    return t;
  }

  GameObject spark{"Spark"};  // a detached template; outlives the App, whose pool refers to it
  GameClient::ModSystem system;
  std::unique_ptr<Engine::App> app;
  GameObject* clientObject = nullptr;
  GameClient::Client* client = nullptr;
  EffectManager* manager = nullptr;
};

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not near (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

}  // namespace Kestrune::Effect::Testing
