// Sections: [Motor] rumble and sound · [Chainsaw] · [Circular saw] · [Drill] · [Wood]
#include "game/electricsaw/ElectricSawTools.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ToyKit.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {

// ---- [Motor] ----

void ToolRumble::OnEnable() {
  // The rest position is taken afresh on each enable, so the shake centres on wherever the object
  // stands at that moment.
  rest_ = transform().LocalPosition();
  resting_ = false;
}

void ToolRumble::OnDisable() {
  // The flag keeps a disable with no enable before it from moving the object to the zero that
  // rest_ starts with.
  if (!resting_) transform().SetLocalPosition(rest_);
  resting_ = true;
}

void ToolRumble::Update() {
  const float t = Engine::Time::TimeSinceStart();
  // Each offset is added to rest_, not to the current position, so the shake cannot drift away.
  // With strength 3, x and y each stay within 3 units of rest.
  transform().SetLocalPosition(rest_ + glm::vec3(strength * std::sin(t * 97.0f), strength * std::cos(t * 83.0f), 0.0f));
}

void ToolSound::Play(const std::string& clipPath, bool loop) {
  clip_ = clipPath;
  playing_ = true;
  loop_ = loop;
  OnSound().Run(clipPath);
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  // The volume is read once per Play, so a later change of the effects volume reaches this source
  // with the next clip. Without a manager or player it is full volume.
  source_.SetVolume(audio && audio->SfxPlayer ? audio->SfxPlayer->Vol() : 1.0f);
  source_.SetClip(Engine::Audio::LoadClip(clipPath));
  source_.SetLoop(loop);
  source_.Play();
}

void ToolSound::Stop() {
  playing_ = false;
  source_.Stop();
}

// ---- [Chainsaw] ----

void ElectricSaw_DianJu::Start() { originPos = transform().Position(); }

void ElectricSaw_DianJu::OnBeginDrag() {
  dragging_ = true;
  const int mine = ++drag_;
  audioSource.Play(ac_1, false);
  // The running loop takes over only if this very drag is still going on: a quick second drag must not
  // inherit the first one's wait.
  Engine::Delay(this, kStartUpMs, [this, mine] {
    // For example, drag 1 ends at 400 ms and drag 2 begins at 600 ms. At 1000 ms the first wait
    // finds drag_ at 2 and gives up; the second starts the loop at 1600 ms.
    if (!dragging_ || drag_ != mine) return;
    audioSource.Stop();
    audioSource.Play(ac_2, true);
  });
  if (ani_1) ani_1->SetEnabled(true);
  Vibrate(15);
}

void ElectricSaw_DianJu::OnEndDrag() {
  // A start-up wait may still be pending. It is not cancelled; clearing this flag makes its
  // callback return without starting the loop.
  dragging_ = false;
  audioSource.Stop();
  if (ani_1) ani_1->SetEnabled(false);
  transform().SetPosition(originPos);
}

// ---- [Circular saw] ----

void ElectricSaw_DianYuanJu::Start() { originPos = transform().Position(); }

void ElectricSaw_DianYuanJu::OnBeginDrag() {
  isDrag = true;
  audioSource.Play(ac_1, true);
  // The spin-down of the previous release lasts two seconds and may still be running; it would
  // write the same blade angle as Update does.
  if (tsm_1) Engine::DOKill(*tsm_1);
  if (tsm_3)
    Engine::DOLocalRotate(*tsm_3, {0.0f, 0.0f, 15.0f}, 0.3f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear);
  Vibrate(15);
}

void ElectricSaw_DianYuanJu::Update() {
  if (!isDrag || !tsm_1) return;
  // The wrap keeps the angle below 360 however long the drag lasts: 350 plus a step of 20 (a 0.02
  // s frame) becomes 10.
  bladeAngle_ = std::fmod(bladeAngle_ + kBladeSpeed * Engine::Time::DeltaTime(), 360.0f);
  tsm_1->SetLocalEulerAngles({0.0f, 0.0f, bladeAngle_});
}

void ElectricSaw_DianYuanJu::OnEndDrag() {
  isDrag = false;
  audioSource.Play(ac_2, false);
  if (tsm_3) Engine::DOLocalRotate(*tsm_3, {0.0f, 0.0f, 0.0f}, 0.1f).SetEase(Engine::Ease::Linear);
  if (tsm_1) {
    // Spins down from where it stands to two full turns, the long way round.
    tsm_1->SetLocalEulerAngles({0.0f, 0.0f, bladeAngle_});
    // The duration is fixed, so the rate depends on the starting angle: from 90 the blade covers
    // 630 degrees in two seconds, from 0 it covers 720.
    Engine::DOLocalRotate(*tsm_1, {0.0f, 0.0f, 720.0f}, 2.0f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear);
    // Zero is the same pose as the tween's end at 720, so the next drag counts on from there.
    bladeAngle_ = 0.0f;
  }
  transform().SetPosition(originPos);
}

// ---- [Drill] ----

void ElectricSaw_DianZuan::Start() {
  originPos = transform().Position();
  // offsetPos1 shifts the zero mark that distance is measured from: with a y offset of 50, the
  // drill at home reads -50.
  originLocalPos = transform().LocalPosition() + offsetPos1;
}

void ElectricSaw_DianZuan::OnBeginDrag() {
  dragging_ = true;
  audioSource.Play(clip, true);
  if (tsm_3)
    Engine::DOLocalRotate(*tsm_3, {0.0f, 0.0f, 15.0f}, 0.3f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear);
  if (ani_1) ani_1->SetEnabled(true);
  Vibrate(15);
}

void ElectricSaw_DianZuan::LateUpdate() {
  if (!dragging_) return;
  glm::vec3 local = transform().LocalPosition();
  if (local.y > maxLimit) {
    local.y = 400.0f;
    transform().SetLocalPosition(local);
  }
  // ElectricSaw_WoodAndNail::Update reads this to push its nail. It keeps its last value after the
  // release unless the drill reached its limit.
  distance = local.y - originLocalPos.y;
}

void ElectricSaw_DianZuan::OnEndDrag() {
  dragging_ = false;
  audioSource.Stop();
  if (tsm_3) Engine::DOLocalRotate(*tsm_3, {0.0f, 0.0f, 0.0f}, 0.1f).SetEase(Engine::Ease::Linear);
  // The finger's last push decides, wherever the follower has put the drill back by now.
  if (originLocalPos.y + distance >= maxLimit) {
    // Cleared so that the fresh nail, which follows this same value, is not driven in by the
    // finished stroke.
    distance = 0.0f;
    if (woodAndNail) woodAndNail->InvokeMove();
  }
  if (ani_1) ani_1->SetEnabled(false);
  transform().SetPosition(originPos);
}

// ---- [Wood] ----

void WoodCounter::showCount() {
  if (textCount) textCount->SetText(std::to_string(count));
}

void WoodCounter::slide(std::function<void()> reset) {
  ++count;
  showCount();
  Engine::Transform& wood = transform();
  Engine::Ref<WoodCounter> self(this);
  // One second out, the caller's reset while the wood stands at x 1000, a jump to -1000, then one
  // second in to posX. isTrigger is released only at the end, so the wood cannot be triggered
  // again while it slides.
  Engine::NewSequence()
      .Append(Engine::DOLocalMoveX(wood, 1000.0f, 1.0f).SetEase(Engine::Ease::Linear))
      .AppendCallback([self, reset] {
        if (!self) return;
        reset();
        self->transform().SetLocalPosition({-1000.0f, 0.0f, 0.0f});
      })
      .Append(Engine::DOLocalMoveX(wood, posX, 1.0f).SetEase(Engine::Ease::Linear))
      .AppendCallback([self] {
        if (self) self->isTrigger = false;
      })
      .SetTarget(&wood);
}

void ElectricSaw_Wood::Start() {
  if (tsm_1) originPos = tsm_1->LocalPosition();
}

void ElectricSaw_Wood::OnTriggerEnter2D(Engine::Collider2D*) {
  if (isTrigger) return;  // once per piece of wood
  isTrigger = true;
  if (tsm_1)
    if (auto* body = tsm_1->gameObject().GetComponent<Engine::Rigidbody2D>()) {
      // From here physics moves the cut piece. Its old velocity is cleared first, and the spin
      // makes it tumble.
      body->SetSimulated(true);
      body->SetVelocity({0.0f, 0.0f});
      body->SetAngularVelocity(30.0f);
    }
  PlaySfx("Audio/ElectricSaw/Crack");
  Vibrate(15);
  // The pause gives the piece time to fall before the wood leaves. With the two-second slide, the
  // wood accepts its next cut about 3.5 seconds after this one.
  Engine::DelayedCall(kLeaveDelay, [self = Engine::Ref<ElectricSaw_Wood>(this)] {
    if (self) self->InvokeMove();
  }).SetTarget(this);
}

void ElectricSaw_Wood::InvokeMove() {
  slide([self = Engine::Ref<ElectricSaw_Wood>(this)] {
    if (!self || !self->tsm_1) return;
    if (auto* body = self->tsm_1->gameObject().GetComponent<Engine::Rigidbody2D>()) {
      // Simulation goes off before the piece is put back, or the body would carry it away from its
      // place again.
      body->SetSimulated(false);
      body->SetVelocity({0.0f, 0.0f});
      body->SetAngularVelocity(0.0f);
    }
    self->tsm_1->SetLocalPosition(self->originPos);
    self->tsm_1->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  });
}

void ElectricSaw_WoodAndNail::Start() {
  if (tsm_2) originPos = currentPos = tsm_2->LocalPosition();
}

void ElectricSaw_WoodAndNail::Update() {
  if (isTrigger || !tsm_2 || !dianZuan) return;
  const float target = originPos.y + dianZuan->distance;
  // The nail only ever goes deeper. With an origin of 100, a distance of 200 puts it at 300; when
  // the drill backs off to 150 the target is 250 and the nail stays.
  if (currentPos.y < target) {
    currentPos.y = std::min(target, maxLimit);
    tsm_2->SetLocalPosition(currentPos);
  }
}

void ElectricSaw_WoodAndNail::InvokeMove() {
  if (isTrigger) return;  // this wood is already on its way out: a second finish counts nothing
  isTrigger = true;
  // The drill's limit and the nail's are separate values, so the nail is set to its full depth
  // here, wherever following had left it.
  currentPos.y = maxLimit;
  if (tsm_2) tsm_2->SetLocalPosition(currentPos);
  PlaySfx("Audio/ElectricSaw/NailIn");
  slide([self = Engine::Ref<ElectricSaw_WoodAndNail>(this)] {
    if (!self) return;
    // currentPos must go back along with the transform: left at maxLimit, it would stop Update
    // from ever moving the new nail.
    self->currentPos = self->originPos;
    if (self->tsm_2) self->tsm_2->SetLocalPosition(self->originPos);
  });
}

}  // namespace Kestrune::Game
