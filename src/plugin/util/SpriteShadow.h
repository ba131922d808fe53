// SpriteShadow: a soft drop shadow for a sprite. When its object starts it adds a sibling "Shadow" drawing
// the same sprite tinted with ShadowColor one sorting order below, and after every frame's updates it puts
// the shadow at the sprite's place plus ShadowOffset, turned and scaled like it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Plugin::Util {

class SpriteShadow : public Engine::Copyable<SpriteShadow> {
 public:
  SpriteShadow() = default;
  // The settings only: a copy makes its own shadow when it starts.
  SpriteShadow(const SpriteShadow& other);

  Engine::Color ShadowColor{0.24f, 0.2f, 0.32f, 0.3f};
  glm::vec2 ShadowOffset{0.06f, -0.08f};

  // Null before the object started (or without a sprite renderer to copy).
  Engine::GameObject* Shadow() const { return shadow_.get(); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void follow();
  Engine::Ref<Engine::GameObject> shadow_;
};

}  // namespace Kestrune::Plugin::Util
