// What the tween tests share: a clean manager, a runtime for scene objects, and fixed-step frames driven
// straight through the manager (the runtime itself is never stepped).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweens.h"

namespace Kestrune::Engine::Testing {

// A float property behind a getter and a setter, for tweens that need no transform.
struct Box {
  float value = 0.0f;
  int writes = 0;
  Tween To(float end, float duration) {
    return Engine::To([this] { return value; },
                      [this](float v) {
                        value = v;
                        ++writes;
                      },
                      end, duration)
        .SetEase(Ease::Linear);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { Tweens().Reset(); }
  ~TweenTest() override { Tweens().Reset(); }  // before the captures of callbacks go out of scope

  static TweenManager& Tweens() { return TweenManager::Instance(); }

  // Frames of dt seconds on both clocks; clock counts the scaled time that passed.
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) Frame(dt, dt);
  }
  void Frame(float scaled, float unscaled) {
    clock += scaled;
    Tweens().Update(scaled, unscaled);
  }

  Transform& NewTransform(const std::string& name = "Object") { return GameObject::Create(name)->transform(); }

  Runtime runtime;
  double clock = 0;
  std::vector<std::string> log;
};

}  // namespace Kestrune::Engine::Testing
