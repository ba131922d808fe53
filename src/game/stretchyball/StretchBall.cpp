/*
 * Turns a drag on the ball into a stretch, a shot and a return to the middle. A press arms the
 * pull, Update bends the image while the button is held, and letting go either relaxes the ball or
 * switches its rigidbody on with an impulse. From then on bounces, slowness and the canvas edge
 * are watched until one of them calls comeBack, which switches the body off again. That simulated
 * flag is the only record of whether the ball is in flight.
 */
#include "game/stretchyball/StretchBall.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ToyKit.h"
#include "game/stretchyball/StretchImage.h"

namespace Kestrune::Game {
namespace {

constexpr float kRestSpeed = 30.0f;     // canvas units a second: a shot ball this slow has stopped
constexpr float kRestSeconds = 0.6f;

// Null without an audio manager or voice player; the scream is then timed by the clock in
// screamEnds_.
Engine::AudioSource* voiceSource() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio && audio->VoicePlayer ? audio->VoicePlayer->Source() : nullptr;
}

}  // namespace

void StretchBall::Awake() {
  _stretchImage = gameObject().GetComponent<StretchImage>();
  _rigidbody2D = gameObject().GetComponent<Engine::Rigidbody2D>();
}

bool StretchBall::Shot() const { return _rigidbody2D && _rigidbody2D->Simulated(); }

void StretchBall::OnPointerDown(const Engine::PointerEvent&) {
  // A ball in flight is not caught: its pull would be measured from the middle, where it no longer is.
  if (!Shot()) _isClickSelf = true;
}

bool StretchBall::screamPlaying() const {
  if (Engine::AudioSource* voice = voiceSource()) return voice->IsPlaying();
  return Engine::Time::TimeSinceStart() < screamEnds_;
}

void StretchBall::stopScream() {
  if (Engine::AudioSource* voice = voiceSource(); voice && voice->IsPlaying()) voice->Stop();
  screamEnds_ = -1.0f;
}

// Runs on every held frame, so the scream isn't restarted while it plays, but starts over if it
// ends with the ball still overstretched.
void StretchBall::setStretched(bool over) {
  stretched_ = over;
  if (_stretchImage) _stretchImage->SetSprite(over ? stretched : normal);
  if (over) {
    if (screamPlaying()) return;
    PlayVoice(scream);
    const Engine::AudioClipPtr clip = Engine::Audio::LoadClip(scream);
    screamEnds_ = Engine::Time::TimeSinceStart() + (clip ? float(clip->Length()) : 0.0f);
  } else if (screamPlaying()) {
    stopScream();
  }
}

void StretchBall::Update() {
  if (_isClickSelf && CanvasRect && _stretchImage) {
    if (Engine::Input::GetMouseButton(0)) {
      if (const auto local = Engine::UI::ScreenPointToLocalPoint(*CanvasRect, Engine::Input::MousePosition())) {
        _stretchImage->SetDeformPos(*local);
        // Both sides are squared, which saves a root: at the default 100000 a pull of (300, 100)
        // just qualifies, 90000 + 10000, a length of about 316.
        setStretched(glm::dot(*local, *local) >= stretchDistance);
      }
    } else {
      release();
    }
  }

  if (!Shot()) return;
  // A shot that dies down or flies off before its fourth bounce still brings the ball home.
  restingFor_ = glm::length(_rigidbody2D->Velocity()) < kRestSpeed ? restingFor_ + Engine::Time::DeltaTime() : 0.0f;
  bool outside = false;
  if (CanvasRect) {
    const glm::vec2 half = CanvasRect->Size() / 2.0f;
    const glm::vec2 at(transform().LocalPosition());
    // Tests the ball's centre: on a canvas 1080 wide it is out once x passes 540 either way.
    outside = std::abs(at.x) > half.x || std::abs(at.y) > half.y;
  }
  if (restingFor_ >= kRestSeconds || outside) comeBack();
}

void StretchBall::LateUpdate() {
  if (shadow) shadow->transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(12.0f, -40.0f, 0.0f));
}

void StretchBall::release() {
  _isClickSelf = false;
  if (!_stretchImage) return;
  // Read before the reset below, which would wipe out the pull the shot is computed from.
  const glm::vec2 deform = _stretchImage->DeformPos();
  if (glm::dot(deform, deform) >= stretchDistance && _rigidbody2D) {
    _rigidbody2D->SetSimulated(true);
    _rigidbody2D->WakeUp();
    // With the default force, a pull of (0, -400) gives an impulse of (0, 20). The scream and
    // stretched look last until comeBack, since nothing here ends them.
    _rigidbody2D->AddForce(-deform * shootForce, Engine::ForceMode2D::Impulse);
    restingFor_ = 0.0f;
  }
  _stretchImage->SetDeformPos({0.0f, 0.0f});
}

void StretchBall::OnCollisionEnter2D(const Engine::Collision2D&) {
  if (!Shot()) return;
  if (_collisionTimes < int(squishy.size())) PlaySfx(squishy[std::size_t(_collisionTimes)]);
  // The count is compared before it is raised, so 3 means the fourth bounce. It is raised before
  // comeBack runs, so the zero set there stands.
  if (_collisionTimes++ == 3) comeBack();
}

void StretchBall::comeBack() {
  _collisionTimes = 0;
  restingFor_ = 0.0f;
  if (_rigidbody2D) {
    _rigidbody2D->SetVelocity({0.0f, 0.0f});
    _rigidbody2D->SetAngularVelocity(0.0f);
    _rigidbody2D->Sleep();
    _rigidbody2D->SetSimulated(false);
  }
  stretched_ = false;
  if (_stretchImage) _stretchImage->SetSprite(normal);
  stopScream();
  // Physics is already off by now, so only the tween moves the ball. Shot() is false too, which
  // means a new press is accepted during the half-second glide.
  Engine::DOLocalMove(transform(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(Engine::Ease::OutQuad);
  Engine::DOLocalRotate(transform(), {0.0f, 0.0f, 0.0f}, 0.1f);
}

}  // namespace Kestrune::Game
