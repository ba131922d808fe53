#include "game/carrot/Carota.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

constexpr glm::vec3 kKnifeUp{0.0f, 1.95f, -7.45f};
constexpr glm::vec3 kRaised{-85.0f, 90.0f, 90.0f};
constexpr glm::vec3 kLowered{-90.0f, 90.0f, 90.0f};

// Completing a tween runs its callback, which may start the next one in the same handle: end those too.
void finish(Engine::Tween& tween) {
  for (int i = 0; i < 4 && tween.IsActive(); ++i) {
    Engine::Tween running = tween;
    running.Complete();
    if (tween.IsActive() && tween.IsComplete()) break;
  }
  if (tween.IsActive()) tween.Kill(true);
}

}  // namespace

void Carota::Start() {
  if (!AudioClip.empty()) Engine::Audio::LoadClip(AudioClip);  // made now, not on the first cut
  AddCarota();
}

void Carota::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) Cut();
}

void Carota::Cut() {
  if (isAddCarotaing || !Coltello) return;
  finish(twColtelloMoveY);
  finish(twColtelloRotate);
  Coltello->SetPosition(kKnifeUp);
  Coltello->SetEulerAngles(kRaised);
  // The stroke just completed may have used the carrot up: no new stroke onto the one sliding in.
  if (isAddCarotaing) return;
  twColtelloMoveY = Engine::DOMoveY(*Coltello, 0.55f, 0.2f).OnComplete([ref = Engine::Ref<Carota>(this)] {
    if (ref) ref->strokeDown();
  });
  twColtelloRotate = Engine::DORotate(*Coltello, kLowered, 0.2f).OnComplete([ref = Engine::Ref<Carota>(this)] {
    if (ref) ref->turnDown();
  });
}

void Carota::strokeDown() {
  PlaySfx(AudioClip);
  twColtelloMoveY = Engine::DOMoveY(*Coltello, kKnifeUp.y, 0.2f);
  if (!CurrentCarota) return;
  std::vector<Engine::Ref<Engine::Rigidbody>>& clips = CurrentCarota->Clips;
  if (ClipCount < int(clips.size()) && clips[size_t(ClipCount)]) {
    Engine::Rigidbody& slice = *clips[size_t(ClipCount)];
    slice.SetIsKinematic(false);
    // A little push away from the blade, so the slice tips over instead of standing.
    slice.AddForce({0.0f, 0.0f, -0.8f}, Engine::ForceMode::VelocityChange);
    slice.AddTorque({-6.0f, 0.0f, 0.0f}, Engine::ForceMode::VelocityChange);
  }
  ++ClipCount;
  if (ClipCount < int(PlaneZ.size()) && Plane) Engine::DOMoveZ(*Plane, PlaneZ[size_t(ClipCount)], 0.2f);
  // The last slice never comes off alone: with one left the carrot is done.
  if (ClipCount >= int(clips.size()) - 1) {
    ClipCount = 0;
    AddCarota();
  }
}

void Carota::turnDown() { twColtelloRotate = Engine::DORotate(*Coltello, kRaised, 0.2f); }

void Carota::AddCarota() {
  isAddCarotaing = true;
  Engine::GameObject* made = Engine::Instantiate(CarotaItemTemplate, CarotaPos ? &*CarotaPos : nullptr);
  if (!made) {
    isAddCarotaing = false;
    return;
  }
  made->transform().SetLocalPosition(glm::vec3(0.0f));
  made->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  made->transform().SetLocalScale(glm::vec3(1.0f));
  made->SetActive(true);
  if (CurrentCarota) {
    ++Count;
    if (tmCount) tmCount->SetText(std::to_string(Count));
    Engine::GameObject* old = &CurrentCarota->gameObject();
    Engine::DOLocalMoveX(old->transform(), -20.0f, 0.5f).OnComplete([ref = Engine::Ref<Engine::GameObject>(old)] {
      if (ref) Engine::Destroy(ref.get());
    });
    made->transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    Engine::DOLocalMoveX(made->transform(), 0.0f, 0.5f).OnComplete([ref = Engine::Ref<Carota>(this)] {
      if (ref) ref->isAddCarotaing = false;
    });
    ClipCount = 0;
    if (Plane && !PlaneZ.empty()) Engine::DOMoveZ(*Plane, PlaneZ[0], 0.2f);
  } else {
    isAddCarotaing = false;
    if (Plane && !PlaneZ.empty()) Plane->SetPosition({Plane->Position().x, Plane->Position().y, PlaneZ[0]});
    if (tmCount) tmCount->SetText(std::to_string(Count));
  }
  CurrentCarota = made->GetComponent<CarotaItem>();
}

}  // namespace Kestrune::Game
