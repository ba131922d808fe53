// What the 2D physics tests share: a runtime stepping one 0.02 s physics step per frame, a few builders for
// floors and balls, and a component that writes down the contacts it hears.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Kestrune::Engine::Testing {

struct Heard {
  std::string what;   // "enter", "stay", "exit", "trigger enter", …
  std::string other;  // the other object's name
  glm::vec2 relativeVelocity{0.0f};
  std::vector<ContactPoint2D> contacts;
  bool otherHasBody = false;
};

class ContactLog : public Copyable<ContactLog>, public ContactHandler2D {
 public:
  std::vector<Heard> heard;
  std::function<void(const Collision2D&)> onEnter;  // runs inside OnCollisionEnter2D

  int Count(const std::string& what) const {
    int n = 0;
    for (const Heard& h : heard) n += h.what == what;
    return n;
  }

  void OnCollisionEnter2D(const Collision2D& c) override {
    note("enter", c);
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { note("stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { note("exit", c); }
  void OnTriggerEnter2D(Collider2D* other) override { trigger("trigger enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { trigger("trigger stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { trigger("trigger exit", other); }

 private:
  void trigger(const char* what, Collider2D* other) {
    Heard h;
    h.what = what;
    h.other = other->gameObject().Name();
    heard.push_back(h);
  }
  void note(const char* what, const Collision2D& c) {
    heard.push_back({what, c.gameObject().Name(), c.relativeVelocity, c.contacts, c.rigidbody != nullptr});
  }
};

class Physics2DTest : public ::testing::Test {
 protected:
  Physics2DTest() { runtime.SetFixedTimeStep(0.02f); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }
  void Seconds(float seconds) { Frames(int(seconds / 0.02f + 0.5f)); }

  // A static box whose top is at y = top.
  static GameObject* Floor(float top = 0.0f, float width = 20.0f, Transform* parent = nullptr) {
    GameObject* floor = GameObject::Create("Floor", parent);
    floor->transform().SetLocalPosition({0.0f, top - 0.5f, 0.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize({width, 1.0f});
    return floor;
  }

  static GameObject* Ball(const std::string& name, glm::vec2 at, float radius = 0.5f, Transform* parent = nullptr) {
    GameObject* ball = GameObject::Create(name, parent);
    ball->transform().SetLocalPosition({at, 0.0f});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return ball;
  }

  Runtime runtime;
};

}  // namespace Kestrune::Engine::Testing
