/*
 * Keeps enabled lights in the order they were enabled, so disabling the current one hands over to
 * the one before it.
 */
#include "engine/components/SceneLight.h"

#include <algorithm>
#include <vector>

namespace Kestrune::Engine {
namespace {

std::vector<SceneLight*>& lights() {
  static std::vector<SceneLight*> list;
  return list;
}

void forget(SceneLight* light) {
  auto& list = lights();
  list.erase(std::remove(list.begin(), list.end(), light), list.end());
}

}  // namespace

SceneLight::~SceneLight() { forget(this); }

SceneLight* SceneLight::Current() { return lights().empty() ? nullptr : lights().back(); }

void SceneLight::OnEnable() {
  // Keeps a light listed once, and moves it to the end.
  forget(this);
  lights().push_back(this);
}

void SceneLight::OnDisable() { forget(this); }

}  // namespace Kestrune::Engine
