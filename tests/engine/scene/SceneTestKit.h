// What the scene tests share: a runtime stepping a fixed 0.02 s per frame, and a component that writes its
// lifecycle into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace Kestrune::Engine::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Copyable<Recorder> {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override {
    ++updates;
    note("Update");
  }
  void FixedUpdate() override { note("FixedUpdate"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

 private:
  void note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  Journal* journal_;
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { runtime.SetFixedTimeStep(0.02f); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }

  Journal journal;  // before the runtime: its teardown still writes here
  Runtime runtime;
};

}  // namespace Kestrune::Engine::Testing
