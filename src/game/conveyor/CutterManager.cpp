#include "game/conveyor/CutterManager.h"

#include <algorithm>
#include <cmath>

#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void CutterManager::Start() {
  if (sprConveyor) {
    if (const auto& sprite = sprConveyor->sprite; sprite && sprite->texture) sprite->texture->SetRepeat(true);
    material_ = std::make_shared<Engine::Material>();
    // As many repeats along the belt as fit its length, so the rubber keeps its proportions.
    material_->textureScale = {1.0f, sprConveyor->transform().LocalScale().y};
    sprConveyor->material = material_;
  }
  LoopingSound* hum = gameObject().GetComponent<LoopingSound>();
  if (!hum) hum = gameObject().AddComponent<LoopingSound>();
  if (!acHum.empty()) hum->Play(acHum, 0.7f);
  // The belt opens already loaded.
  for (float y = beltTop - 1.2f; y > beltBottom + 0.8f; y -= 2.4f)
    Drop(Engine::Random::Range(-laneHalfWidth, laneHalfWidth), y);
  untilNext_ = spawnSeconds;
}

float CutterManager::BeltVelocity() const {
  // One texture repeat covers tileLength along the belt, so the parcels keep pace with the rubber.
  return -scrollSpeed * tileLength;
}

void CutterManager::Update() {
  const float dt = Engine::Time::DeltaTime();
  offset_ += dt * scrollSpeed;
  offset_ -= std::floor(offset_);  // [0, 1) either way the belt runs
  if (offset_ >= 1.0f) offset_ = 0.0f;  // a tiny negative rounds up to exactly 1
  if (material_) material_->textureOffset = {0.0f, offset_};

  const float step = BeltVelocity() * dt;
  std::erase_if(parcels_, [&](Engine::Ref<Engine::Transform>& parcel) {
    if (!parcel) return true;
    glm::vec3 at = parcel->Position();
    at.y += step;
    parcel->SetPosition(at);
    if (at.y > beltBottom && at.y < beltTop + 0.5f) return false;
    Engine::Destroy(&parcel->gameObject());
    return true;
  });

  untilNext_ -= dt;
  if (untilNext_ <= 0.0f) {
    untilNext_ = spawnSeconds * Engine::Random::Range(0.8f, 1.3f);
    Drop(Engine::Random::Range(-laneHalfWidth, laneHalfWidth), step < 0.0f ? beltTop : beltBottom);
  }
}

void CutterManager::Drop(float x, float y) {
  if (Goods.empty()) return;
  Engine::GameObject* parcel = Engine::GameObject::Create("Parcel", &transform());  // a tap on a parcel reaches the belt
  parcel->transform().SetPosition({std::clamp(x, -laneHalfWidth, laneHalfWidth), y, 0.0f});
  parcel->transform().SetLocalEulerAngles({0.0f, 0.0f, Engine::Random::Range(-12.0f, 12.0f)});
  auto* renderer = parcel->AddComponent<Engine::SpriteRenderer>(
      Goods[size_t(Engine::Random::Range(0, int(Goods.size())))]);
  renderer->sortingOrder = 5 + int(parcels_.size() % 5);
  parcels_.emplace_back(&parcel->transform());
}

void CutterManager::OnPointerDown(const Engine::PointerEvent& event) {
  Engine::CameraComponent* camera = Engine::CameraComponent::Main();
  if (!camera) return;
  const glm::vec3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0.0f});
  Drop(world.x, world.y);
  PlaySfx(acDrop);
  // A little bounce as it lands.
  if (parcels_.empty() || !parcels_.back()) return;
  Engine::Transform& parcel = *parcels_.back();
  parcel.SetLocalScale(glm::vec3(1.25f));
  Engine::DOScale(parcel, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetTarget(&parcel);
}

}  // namespace Kestrune::Game
