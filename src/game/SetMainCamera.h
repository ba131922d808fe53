// SetMainCamera: put on a toy's canvas, it has the canvas drawn by the scene's main camera (camera space)
// instead of as an overlay, so the toy's UI sits among its world sprites and the window manager's layers
// (the in-game bar) still draw above it.
#pragma once

#include "engine/scene/Component.h"

namespace Kestrune::Game {

class SetMainCamera : public Engine::Copyable<SetMainCamera> {
 protected:
  void Awake() override;
  // The camera may wake after the canvas in the same scene: try once more before the first frame.
  void Start() override;

 private:
  void apply();
};

}  // namespace Kestrune::Game
