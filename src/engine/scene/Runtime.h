// Runtime: the frame driver. It owns the scenes, the clocks, the routines and the end-of-frame work. One
// exists at a time, Runtime::Current(), and the static scene API (Time, Destroy, LoadScene, StartRoutine…)
// works on it. Step runs one frame:
//   module hooks → Update → fixed 0.02 s steps (FixedUpdate, then fixed-step hooks) → routines and delays →
//   tween hooks → LateUpdate → end of frame (destruction, then a scene load) → render hooks.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/HookList.h"

namespace Kestrune::Engine {

namespace detail { struct RuntimeState; }

class Runtime {
 public:
  Runtime();   // starts in "EmptyScene"; throws std::logic_error while another Runtime exists
  ~Runtime();  // destroys every object (OnDisable and OnDestroy run) and ends every routine
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  void Step(float realSeconds);
  // Every Step then advances exactly these seconds, whatever it is given (tests, --fixed-dt); nullopt = real.
  void SetFixedTimeStep(std::optional<float> seconds);

 private:
  std::unique_ptr<detail::RuntimeState> state_;
};

// Where other layers plug into the frame. Process-wide, so a layer can register from a static initialiser.
namespace FrameHooks {
HookList<>& OnModuleUpdate();  // first: Client and its modules
HookList<>& OnFixedStep();     // every fixed step, after FixedUpdate: physics worlds
HookList<>& OnTweenUpdate();   // after routines: tweens
HookList<>& OnRender();        // last: drawing
}  // namespace FrameHooks

}  // namespace Kestrune::Engine
