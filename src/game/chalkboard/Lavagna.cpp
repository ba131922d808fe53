/*
 * Connects touches on the chalk box to what the hand holds, how the board is painted and what is
 * heard. The stick and sponge items pass their selection to the Lavagna instance, which updates
 * the hand, the raised item and the paint canvas together. Start() chooses the first stick and
 * sets the scratch loop going; after that Update() only changes the loop's volume, from the
 * pointer's speed.
 */
#include "game/chalkboard/Lavagna.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/gestures/Selectable.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [Sticks and sponge] ----

void GessoItem::Start() {
  if (!srGesso) srGesso = gameObject().GetComponent<Engine::SpriteRenderer>();
  if (auto* selectable = gameObject().GetComponent<Engine::Selectable>()) {
    Engine::Ref<GessoItem> self(this);
    selectable->OnSelected().Add([self](Engine::Finger*) {
      // The item or the board may be gone when the event fires, so both are checked.
      if (Lavagna* board = Lavagna::Inst(); board && self) board->SelectGesso(*self);
    });
  }
}

void EraserItem::Start() {
  if (auto* selectable = gameObject().GetComponent<Engine::Selectable>())
    selectable->OnSelected().Add([](Engine::Finger*) {
      if (Lavagna* board = Lavagna::Inst()) board->SelectEraser();
    });
}

// ---- [Lavagna] ----

LoopingSound* Lavagna::scratch() const { return gameObject().GetComponent<LoopingSound>(); }

float Lavagna::ScratchVolume() const {
  const LoopingSound* loop = scratch();
  return loop ? loop->Volume() : 0.0f;
}

void Lavagna::Start() {
  if (paint) {
    Engine::Ref<Lavagna> self(this);
    paint->onPress = [self](glm::vec3) {
      if (self) self->OnBoardDown();
    };
  }
  if (!Gessos.empty() && Gessos.front()) {
    if (auto* selectable = Gessos.front()->gameObject().GetComponent<Engine::Selectable>()) selectable->Select();
    // If Select() has already led here through the item's handler, the early return in
    // SelectGesso() makes this second call harmless.
    SelectGesso(*Gessos.front());  // also when the stick has no Selectable
  }
  if (LoopingSound* loop = scratch()) {
    // With moveSpeed still at its initial 0 the loop starts silent.
    loop->Play(acGessoScritta, moveSpeed / kSpeedPerVolume);
    loop->SetVolume(moveSpeed / kSpeedPerVolume);  // kept as the toy's level even with no music player to play on
  }
}

void Lavagna::raise(Engine::Transform& item, bool up) {
  Engine::DOLocalMoveY(item, up ? kRaised : 0.0f, kMoveSeconds).SetEase(Engine::Ease::OutQuad);
}

void Lavagna::SelectGesso(GessoItem& gesso) {
  // holdsChalk_ is true from the start while chosen_ is empty, so the first stick still gets
  // through; tapping the held stick again changes nothing.
  if (chosen_.get() == &gesso && holdsChalk_) return;
  holdsChalk_ = true;
  chosen_ = Engine::Ref<GessoItem>(&gesso);
  if (objFightGesso) objFightGesso->SetActive(true);
  if (objFightEraser) objFightEraser->SetActive(false);
  for (const auto& stick : Gessos)
    if (stick) raise(stick->transform(), stick.get() == &gesso);
  if (Eraser) raise(Eraser->transform(), false);
  const Engine::Color colour = gesso.srGesso ? gesso.srGesso->color : Engine::Color(1.0f);
  if (srFightGesso) srFightGesso->color = colour;
  if (paint && paint->Canvas()) {
    paint->Canvas()->color = colour;
    paint->Canvas()->mode = Engine::PaintMode::Brush;
  }
}

void Lavagna::SelectEraser() {
  if (!holdsChalk_) return;
  holdsChalk_ = false;
  // Chosen() gives null while the sponge is held.
  chosen_ = {};
  if (objFightGesso) objFightGesso->SetActive(false);
  if (objFightEraser) objFightEraser->SetActive(true);
  for (const auto& stick : Gessos)
    if (stick) raise(stick->transform(), false);
  if (Eraser) raise(Eraser->transform(), true);
  if (paint && paint->Canvas()) paint->Canvas()->mode = Engine::PaintMode::Erase;
}

void Lavagna::OnBoardDown() {
  isMouseDown = true;
  if (holdsChalk_ && !acGessoToccos.empty())
    PlaySfx(acGessoToccos[size_t(Engine::Random::Range(0, int(acGessoToccos.size()) - 1))]);
  // Speed is measured from the point of the press, so the jump from the last stroke's end does not
  // count.
  MousePos = Engine::Input::MousePosition();
}

void Lavagna::Update() {
  LoopingSound* loop = scratch();
  if (Engine::Input::GetMouseButtonUp(0) && loop) loop->SetVolume(0.0f);
  if (Engine::Input::GetMouseButton(0) && isMouseDown) {
    const glm::vec2 pointer = Engine::Input::MousePosition();
    const float dt = Engine::Time::DeltaTime();
    // A frame with no time (the game paused) says nothing about speed: the last one stands.
    if (dt > 0.0f) {
      // Pixels per millisecond: 80 pixels in 0.016 s is 5, which gives half volume.
      const float speed = glm::length(pointer - MousePos) / (dt * 1000.0f);
      // std::clamp would let a NaN through to the volume, so such a speed is dropped here.
      if (std::isfinite(speed)) moveSpeed = speed;
    }
    MousePos = pointer;
    if (loop) loop->SetVolume(std::clamp(moveSpeed / kSpeedPerVolume, 0.0f, 1.0f));
  }
}

}  // namespace Kestrune::Game
