/*
 * Turns a shake of the device into a roll: Update reads the acceleration, Roll throws the dice,
 * and each die then runs its own stopWatch routine until it lies still in the tray with a face up.
 * The watch reports that face through RollStopCallback, which Dices::Start points at OnRollStop;
 * once as many reports are in as diceList has entries, the sum is compared with the target, the
 * texts are refreshed and the sum pops up. IsRolling ties the parts together: it blocks a second
 * throw, keeps Roll shut while a die moves and limits the clack to a roll.
 */
#include "game/dice/Dices.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ToyKit.h"
#include "game/ToyScene3D.h"

namespace Kestrune::Game {
namespace {

constexpr float kFaceLimit = 0.9f;
constexpr float kSumFontSize = 300.0f;  // the sum is drawn once at this size and scaled
constexpr float kSumSmall = 10.0f / kSumFontSize;

bool sfxPlaying() {
  const Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio && audio->SfxPlayer && const_cast<Audio::AudioPlayer*>(audio->SfxPlayer)->Source()->IsPlaying();
}

// Draws points from a cube and keeps those inside the unit sphere, as the corner points would
// favour the diagonals. Very short vectors are drawn again so that the division stays well away
// from zero.
glm::vec3 randomUnitVector() {
  for (;;) {
    const glm::vec3 v(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                      Engine::Random::Range(-1.0f, 1.0f));
    const float length = glm::length(v);
    if (length > 0.05f && length <= 1.0f) return v / length;
  }
}

}  // namespace

// ---- [Dice] ----

int Dice::GetDiceCount(const glm::quat& rotation) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // An unturned die has localUp at (0, 1, 0), a dot product of 1, and shows 1; tipped by 45
  // degrees about x it has two axes at about 0.71 and shows 0.
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0), localUp = rotation * glm::vec3(0, 1, 0),
                  forward = rotation * glm::vec3(0, 0, 1);
  if (glm::dot(-right, up) > kFaceLimit) return 5;
  if (glm::dot(right, up) > kFaceLimit) return 2;
  if (glm::dot(-localUp, up) > kFaceLimit) return 6;
  if (glm::dot(localUp, up) > kFaceLimit) return 1;
  if (glm::dot(-forward, up) > kFaceLimit) return 4;
  if (glm::dot(forward, up) > kFaceLimit) return 3;
  return 0;
}

int Dice::GetDiceCount() const { return GetDiceCount(transform().Rotation()); }

void Dice::Awake() {
  _rig = gameObject().GetComponent<Engine::Rigidbody>();
  _lastRotation = transform().Rotation();
}

void Dice::Start() {
  // Dices::Start may have painted this die already, keeping clear of the other dice's colours; a
  // second draw would undo that.
  if (!painted_) PaintRandom({});
}

void Dice::PaintRandom(const std::vector<Engine::Color>& avoid) {
  std::vector<Engine::Color> free;
  for (const Engine::Color& c : colors)
    if (std::find(avoid.begin(), avoid.end(), c) == avoid.end()) free.push_back(c);
  const std::vector<Engine::Color>& from = free.empty() ? colors : free;
  if (from.empty()) return;
  Engine::Material* material = PieceMaterial(gameObject());
  if (!material) return;
  material->color = from[size_t(Engine::Random::Range(0, int(from.size())))];
  painted_ = true;
}

void Dice::LateUpdate() {
  if (!shadow) return;
  const glm::vec3 p = transform().Position();
  shadow->SetPosition({p.x, 0.02f, p.z});
  // Higher up, the spot grows a little and fades.
  const float lift = std::clamp(p.y - 0.45f, 0.0f, 6.0f);
  // Runs from 1.25 near the felt to 1.25 + 6 * 0.12 = 1.97 at a height of 6.45 and above.
  shadow->SetLocalScale(glm::vec3(1.25f + lift * 0.12f));
}

bool Dice::InTray() const {
  const glm::vec3 p = transform().Position();
  constexpr float kSlack = 0.6f;
  return std::abs(p.x) <= trayHalf.x + kSlack && std::abs(p.z) <= trayHalf.y + kSlack && p.y > -1.0f && p.y < 15.0f;
}

void Dice::Throw() {
  if (IsRolling || !_rig) return;
  IsRolling = true;
  const glm::vec3 p = transform().Position();
  const float r = Engine::Random::Range(-0.8f, 0.8f);
  // The centre lies half a unit below the die and up to 0.8 to one side, so the push goes upwards
  // and sideways. At most about 0.94 away, the die is well within the radius of 2.
  _rig->AddExplosionForce(float(Engine::Random::Range(50, 100)), {p.x - r, p.y - 0.5f, p.z}, 2.0f, 0.0f,
                          Engine::ForceMode::Impulse);
  _rig->AddTorque(randomUnitVector() * float(Engine::Random::Range(30, 50)), Engine::ForceMode::Impulse);
  Engine::StartRoutine(this, stopWatch());
}

void Dice::putBack() {
  // Out of the tray the die could never settle on a face and the roll would stay open for ever.
  transform().SetPosition(home + glm::vec3(Engine::Random::Range(-0.3f, 0.3f), 0.0f, Engine::Random::Range(-0.3f, 0.3f)));
  // Otherwise the speed that carried the die out would go on from the new place.
  _rig->SetVelocity(glm::vec3(0.0f));
  _rig->SetAngularVelocity(glm::vec3(0.0f));
  _rig->AddTorque(randomUnitVector() * float(Engine::Random::Range(30, 50)), Engine::ForceMode::Impulse);
}

// Throw starts this only with IsRolling clear and a body present, so _rig needs no check here or
// in putBack. The opening second lets the throw take hold before stillness means anything.
Engine::Routine Dice::stopWatch() {
  co_await Engine::Seconds(1.0f);
  for (;;) {
    if (!InTray()) {
      putBack();
      co_await Engine::Seconds(1.0f);
      continue;
    }
    const glm::vec3 v = _rig->Velocity();
    const glm::quat q = transform().Rotation();
    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle between the two, so the limit allows a turn of about 0.16 degrees since the stored
    // rotation.
    const bool turned = std::abs(glm::dot(q, _lastRotation)) <= 0.999999f;
    const int face = GetDiceCount(q);
    // Low speed alone is not enough, as a die can also be slow for a moment at the top of a
    // bounce.
    if (glm::dot(v, v) <= 0.001f && !turned && face != 0) {
      // Cleared before the callback, so AnyRolling no longer counts this die while the callback
      // runs.
      IsRolling = false;
      if (RollStopCallback) RollStopCallback(face);
      co_return;
    }
    _lastRotation = q;
    co_await Engine::Seconds(0.1f);
  }
}

void Dice::OnCollisionEnter(const Engine::Collision&) {
  if (IsRolling && !collision.empty() && !sfxPlaying()) PlaySfx(collision);
}

// ---- [Dices] ----

bool Dices::AnyRolling() const {
  for (const auto& die : diceList)
    if (die && die->IsRolling) return true;
  return false;
}

void Dices::Start() {
  Engine::Physics::SetGravity({0.0f, -15.0f, 0.0f});
  // Sounds are made when first loaded: before the first roll, not during it.
  if (!applause.empty()) Engine::Audio::LoadClip(applause);
  for (const auto& die : diceList)
    if (die && !die->collision.empty()) Engine::Audio::LoadClip(die->collision);
  _targetNum = 0;
  for (auto& die : diceList) {
    if (!die) continue;
    die->RollStopCallback = [ref = Engine::Ref<Dices>(this)](int point) {
      if (ref) ref->OnRollStop(point);
    };
    // The target comes from the faces as the dice lie before the first throw; a die with no face
    // clearly up adds 0.
    _targetNum += die->GetDiceCount();
  }
  separateColors();
  if (txtSum) {
    txtSum->SetFontSize(kSumFontSize);
    txtSum->gameObject().SetActive(false);
  }
  if (imgShakeIcon)
    _hintShake = Engine::DOShakePosition(*imgShakeIcon, 0.2f, {15.0f, 10.0f, 0.0f}, 30, 90.0f, true)
                     .SetLoops(-1, Engine::LoopType::Incremental)
                     .OnStepComplete([self = Engine::Ref<Dices>(this)] {
                       // A shake ends where the icon stands: resting there, it does not look cut off.
                       if (self && self->_untouched >= kHintRestAfter) self->_hintShake.Pause();
                     });
  refreshTexts();
}

void Dices::separateColors() {
  // A tray of look-alikes is dull: each die draws its colour among those the others have not taken.
  std::vector<Engine::Color> taken;
  for (auto& die : diceList) {
    if (!die) continue;
    // If three dice share a list of two colours, the third finds none left and draws from both
    // again.
    die->PaintRandom(taken);
    if (const Engine::Material* material = PieceMaterial(die->gameObject())) taken.push_back(material->color);
  }
}

void Dices::Update() {
  const bool touched = Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0);
  _untouched = touched ? 0.0f : _untouched + Engine::Time::UnscaledDeltaTime();
  // Resumes a hint that the step callback in Start has paused.
  if (_untouched < kHintRestAfter) _hintShake.Play();
  const glm::vec3 a = Engine::Input::Acceleration();
  if (a.x > 2.0f || a.y > 2.0f || a.z > 2.0f) Roll();
}

void Dices::Roll() {
  if (AnyRolling()) return;
  _sum = 0;
  _rolled = 0;
  ++_rolledTimes;
  for (auto& die : diceList)
    if (die) die->Throw();
  if (imgShakeIcon && imgShakeIcon->Parent()) imgShakeIcon->Parent()->gameObject().SetActive(false);
}

void Dices::OnRollStop(int point) {
  _sum += point;
  ++_rolled;
  // Say three dice report 2, 5 and 4: the first two calls return here, the sum then at 7, and the
  // third goes on with 11.
  if (_rolled < int(diceList.size())) return;
  if (_sum == _targetNum) {
    ++_successTimes;
    PlaySfx(applause);
  }
  refreshTexts();
  showSum();
}

void Dices::refreshTexts() {
  if (txtRolledTimes) txtRolledTimes->SetText(Engine::Format(Kit_Local("Try: {0}"), _rolledTimes));
  if (txtSuccessTimes) txtSuccessTimes->SetText(Engine::Format(Kit_Local("Win: {0}"), _successTimes));
}

void Dices::showSum() {
  if (!txtSum) return;
  Engine::Transform& t = txtSum->transform();
  // A pop-up still running from the last roll would shrink this sum and hide it. DOKill finds it
  // by the target set at the end of the sequence.
  Engine::DOKill(t);
  txtSum->SetText(std::to_string(_sum));
  t.SetLocalScale(glm::vec3(kSumSmall));
  txtSum->gameObject().SetActive(true);
  Engine::NewSequence()
      .Append(Engine::DOScale(t, 1.0f, 0.4f))
      .AppendInterval(1.0f)
      .Append(Engine::DOScale(t, kSumSmall, 0.4f))
      .AppendCallback([ref = Engine::Ref<Engine::UI::Text>(txtSum.get())] {
        if (ref) ref->gameObject().SetActive(false);
      })
      .SetTarget(&t);
}

}  // namespace Kestrune::Game
