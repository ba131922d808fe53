/*
 * Runs the stone pile as a loop between two components. Sassizen::AddStone hangs a stone under
 * StonePos, a tap's Drop hands it to physics, and the stone's own Update leads back to AddStone
 * through Sassizen::Inst(). The isAddStone flag lets a stone ask once, so one stone brings one
 * successor. Start sets the loop going, after the hint has faded if there is one.
 */
#include "game/zenstones/Sassizen.h"

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "game/LoopingSound.h"
#include "game/SideBoxCollider2D.h"
#include "game/ToyKit.h"
#include "game/musical/MusicalKit.h"

namespace Kestrune::Game {

// ---- [SassizenItem] ----

void SassizenItem::Drop() {
  if (dropped_ || !Rigidbody) return;
  dropped_ = true;
  Engine::DOKill(transform(), true);  // fully grown before it falls
  Rigidbody->SetIsKinematic(false);
}

void SassizenItem::ask() {
  if (isAddStone) return;
  isAddStone = true;
  if (Sassizen* zen = Sassizen::Inst()) zen->AddStone();
}

void SassizenItem::Update() {
  if (isAddStone) return;
  if (transform().Position().y < kAskBelowY) {
    ask();
    return;
  }
  // A stone that lands high on the pile and stays there asks too, or the pile would never grow again.
  if (!dropped_ || !Rigidbody) return;
  const glm::vec3 v = Rigidbody->Velocity();
  // The dot product is the squared speed, so 0.01 means 0.1 units a second. Moving again resets
  // the count. With gravity at 3, a fresh drop passes that speed in about 0.03 s, so the slow
  // start of a fall is not taken for rest.
  still_ = glm::dot(v, v) < 0.01f || Rigidbody->IsSleeping() ? still_ + Engine::Time::DeltaTime() : 0.0f;
  if (still_ >= kRestSeconds) ask();
}

void SassizenItem::OnCollisionEnter(const Engine::Collision& collision) {
  // A touch at 1 unit a second or less, or during another knock, makes no sound but still buzzes.
  if (glm::length(collision.relativeVelocity) > 1.0f && !SfxPlaying() && !AudioClips.empty())
    PlaySfx(AudioClips[size_t(Engine::Random::Range(0, int(AudioClips.size())))]);
  Vibrate(15);
}

// ---- [Sassizen] ----

void Sassizen::Start() {
  Engine::Physics::SetGravity({0.0f, -3.0f, 0.0f});
  FitSideWalls(WallLeft.get(), WallRight.get(), GameCamera.get());
  LoopingSound* ambience = gameObject().GetComponent<LoopingSound>();
  if (!ambience) ambience = gameObject().AddComponent<LoopingSound>();
  ambience->Play(AudioClip, 0.5f);
  for (const std::string& knock : KnockClips) Engine::Audio::LoadClip(knock);  // made now, not on a knock
  if (Tutorial) {
    Engine::UI::Image* hint = Tutorial.get();
    // Fades from the present alpha to 0 in 1 s after a 1 s delay, so the first stone comes about 2
    // s in.
    Engine::To([hint] { return hint->color().a; },
               [hint](float a) {
                 Engine::Color c = hint->color();
                 c.a = a;
                 hint->SetColor(c);
               },
               0.0f, 1.0f)
        .SetDelay(1.0f)
        .SetTarget(&Tutorial->gameObject())
        .OnComplete([ref = Engine::Ref<Sassizen>(this)] {
          if (!ref) return;
          if (ref->Tutorial) ref->Tutorial->gameObject().SetActive(false);
          ref->AddStone();
        });
  } else {
    AddStone();
  }
}

void Sassizen::AddStone() {
  if (Stones.empty() || !StonePos) return;
  Engine::GameObject* stone = Engine::Instantiate(Stones[size_t(Engine::Random::Range(0, int(Stones.size())))], &*StonePos);
  if (!stone) return;
  stone->transform().SetLocalPosition(glm::vec3(0.0f));
  stone->transform().SetLocalEulerAngles({0.0f, 0.0f, Engine::Random::Range(-12.0f, 12.0f)});
  stone->transform().SetLocalScale(glm::vec3(0.0f));
  Engine::DOScale(stone->transform(), 0.77f, 0.5f);
  auto* item = stone->GetComponent<SassizenItem>();
  if (item) {
    // Kinematic keeps gravity off it until Drop.
    if (item->Rigidbody) item->Rigidbody->SetIsKinematic(true);
    item->isAddStone = false;
    item->AudioClips = KnockClips;
  }
  stone->SetActive(true);
  // Null when the template has no SassizenItem. Drop leaves it set, so Hanging() still gives the
  // latest stone while that one falls.
  hanging_ = item;
  ++added_;
}

}  // namespace Kestrune::Game
