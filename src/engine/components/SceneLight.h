// The light a scene sets for its meshes: direction, colour and ambient of the frame's one directional
// light. The last enabled SceneLight lights the frame; without one the renderer's default soft light does.
// It lives on an object of the scene, so the light goes back to the default when the scene goes.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class SceneLight : public Copyable<SceneLight> {
 public:
  ~SceneLight() override;
  Lighting lighting;

  // The enabled light that lights the frame; nullptr when none is.
  static SceneLight* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Kestrune::Engine
