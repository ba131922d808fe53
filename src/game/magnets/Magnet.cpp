#include "game/magnets/Magnet.h"

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/gestures/Selectable.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Magnet2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Magnet::Start() {
  PlaySfx(magnetSound);
  if (magnet) showFace(magnet->attract);
  selectable_ = Engine::Ref<Engine::Selectable>(gameObject().GetComponent<Engine::Selectable>());
  if (!selectable_) return;
  const Engine::Ref<Magnet> self(this);
  selectedHook_ = selectable_->OnSelected().Add([self](Engine::Finger*) {
    if (self) self->Flip();
  });
  deselectedHook_ = selectable_->OnDeselected().Add([self] {
    if (self) self->Flip();
  });
}

void Magnet::FixedUpdate() {
  // The field pulls the bearings but nothing pulls back; without the bearings' equal and opposite pull a
  // magnet with bearings clinging to one side is pushed along by them and creeps off across the board.
  // Other magnets pull back through their own field already.
  if (!magnet || !magnet->IsActiveAndEnabled()) return;
  auto* own = gameObject().GetComponent<Engine::Rigidbody2D>();
  if (!own) return;
  glm::vec2 reaction(0.0f);
  std::vector<const Engine::Rigidbody2D*> seen;
  for (Engine::Collider2D* collider :
       Engine::Physics2D::OverlapCircleAll(glm::vec2(transform().Position()), magnet->radius, magnet->layerMask)) {
    const Engine::Rigidbody2D* body = collider->AttachedRigidbody();
    if (!body || body == own || !body->IsAwake() || body->gameObject().GetComponent<Engine::Magnet2D>()) continue;
    if (std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
    seen.push_back(body);
    reaction -= magnet->ForceOn(*body);
  }
  if (reaction != glm::vec2(0.0f)) own->AddForce(reaction);
}

void Magnet::OnDestroy() {
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst(); audio && audio->SfxPlayer)
    audio->SfxPlayer->Source()->Stop();
  _sequence.Kill();
  if (selectable_) {
    selectable_->OnSelected().Remove(selectedHook_);
    selectable_->OnDeselected().Remove(deselectedHook_);
  }
}

void Magnet::showFace(bool pulling) {
  if (face) face->sprite = pulling ? pullFace : pushFace;
}

void Magnet::Flip() {
  if (_sequence.IsActive() || !target) return;
  PlaySfx(flipSound);
  Engine::Transform& body = target->transform();
  // Lifted toward the viewer and set down again while it turns over about x; the face swaps when it stands
  // edge-on, so the other side comes up.
  const float startAngle = body.LocalEulerAngles().x;
  const Engine::Ref<Magnet> self(this);
  const Engine::Ref<Engine::GameObject> turning = target;
  auto angle = std::make_shared<float>(0.0f);
  auto swapped = std::make_shared<bool>(false);
  const bool pullingAfter = magnet ? !magnet->attract : true;
  Engine::Tween turn = Engine::To<float>(
      [angle] { return *angle; },
      [angle, swapped, self, turning, startAngle, pullingAfter](float value) {
        *angle = value;
        if (!turning) return;
        turning->transform().SetLocalEulerAngles({startAngle + value, 0.0f, 0.0f});
        if (!*swapped && value >= 90.0f && self) {
          *swapped = true;
          self->showFace(pullingAfter);
        }
      },
      180.0f, kFlipSeconds);
  turn.SetEase(Engine::Ease::InOutSine);
  _sequence = Engine::NewSequence();
  _sequence.Append(Engine::DOLocalMove(body, {0.0f, 0.125f, -1.5f}, 0.2f).SetEase(Engine::Ease::OutQuad))
      .Append(Engine::DOLocalMove(body, {0.0f, 0.0f, 0.0f}, 0.15f).SetEase(Engine::Ease::InQuad))
      .Insert(0.0f, turn)
      .AppendCallback([self, turning, startAngle] {
        if (!self) return;
        // Turned over: the face stays swapped and the body lies flat again.
        if (turning) turning->transform().SetLocalEulerAngles({startAngle, 0.0f, 0.0f});
        if (self->magnet) self->magnet->attract = !self->magnet->attract;
        PlaySfx(self->magnetSound);
      });
  _sequence.SetTarget(this);
}

}  // namespace Kestrune::Game
