// StretchBall: the finger's side of the stretchy ball. Held, the ball bends toward the finger; pulled past
// `stretchDistance` (squared) it looks stretched and screams; let go from there it shoots off against the
// pull, squishes on each bounce, and on the fourth one (or once it rests or leaves the screen) it comes
// back to the middle and sleeps until the next pull.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/components/Picking.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrune::Engine {
class CameraComponent;
class Rigidbody2D;
namespace UI {
class RectTransform;
}
}  // namespace Kestrune::Engine

namespace Kestrune::Game {

class StretchImage;

class StretchBall : public Engine::Copyable<StretchBall>,
                    public Engine::IPointerHandler,
                    public Engine::ContactHandler2D {
 public:
  Engine::Ref<Engine::CameraComponent> GameCamera;
  Engine::Ref<Engine::UI::RectTransform> CanvasRect;
  float stretchDistance = 100000.0f;  // squared pull length beyond which the ball is over-stretched
  float shootForce = 0.05f;
  std::shared_ptr<const Engine::Sprite> normal, stretched;
  std::string scream;
  std::vector<std::string> squishy;  // bounce sounds, at least four
  Engine::Ref<Engine::UI::RectTransform> shadow;  // a soft shadow drawn before the ball, following it

  bool Stretched() const { return stretched_; }
  bool Shot() const;
  int CollisionTimes() const { return _collisionTimes; }

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void setStretched(bool over);
  void release();
  void comeBack();
  bool screamPlaying() const;
  void stopScream();

  StretchImage* _stretchImage = nullptr;
  Engine::Rigidbody2D* _rigidbody2D = nullptr;
  bool _isClickSelf = false;
  int _collisionTimes = 0;
  bool stretched_ = false;
  float screamEnds_ = -1.0f;  // without a voice player: when the scream would be over
  float restingFor_ = 0.0f;   // seconds a shot ball has hardly moved
};

}  // namespace Kestrune::Game
