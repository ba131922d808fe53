/*
 * Opens pod sections under a held pointer and, when all are open, counts the pod and replaces it.
 * Each PiseelloClip polls the mouse and sets its own `IsOpen`; PiseelloItem polls those flags
 * through AllOpen() and runs one slide sequence, which closes the clips again through CloseClip().
 */
#include "game/peapod/PiseelloItem.h"

#include <charconv>

#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [PiseelloClip] ----

void PiseelloClip::Start() {
  if (Peas) {
    // Taken before any jump, since CloseClip() puts the peas back here.
    OriginPos = Peas->transform().LocalPosition();
    Peas->SetActive(false);
  }
}

void PiseelloClip::Update() {
  if (Engine::Input::GetMouseButtonDown(0)) isMouseDown = true;
  if (Engine::Input::GetMouseButtonUp(0)) isMouseDown = false;
  if (IsOpen || !isMouseDown || !Engine::Input::GetMouseButton(0)) return;
  const std::optional<glm::vec3> at = Engine::ScreenToPlane(Engine::Input::MousePosition(), glm::vec3(0.0f),
                                                            {0.0f, 0.0f, 1.0f}, GameCamera.get());
  const auto* collider = gameObject().GetComponent<Engine::Collider2D>();
  if (at && collider && collider->OverlapPoint(glm::vec2(*at))) OpenClip();
}

void PiseelloClip::OpenClip() {
  if (IsOpen) return;
  IsOpen = true;
  if (Clip && Open) Clip->sprite = Open;
  if (Peas) {
    Peas->SetActive(true);
    Engine::DOLocalMoveY(Peas->transform(), kPeasJump, kJumpSeconds).SetEase(Engine::Ease::OutQuad);
  }
  PlaySfx(acPeas);
}

void PiseelloClip::CloseClip() {
  IsOpen = false;
  if (Peas) {
    // A jump still running would go on moving the peas after they are put back.
    Engine::DOKill(Peas->transform());
    Peas->transform().SetLocalPosition(OriginPos);
    Peas->SetActive(false);
  }
  if (Clip && Close) Clip->sprite = Close;
}

// ---- [PiseelloItem] ----

int PiseelloItem::ReadCount(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits: "12" gives 12, while "12a", " 7" and an empty text
  // give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void PiseelloItem::Start() { OriginPos = transform().Position(); }

bool PiseelloItem::AllOpen() const {
  for (const auto& clip : Clips)
    if (clip && !clip->IsOpen) return false;
  return true;
}

void PiseelloItem::Update() {
  // The sections stay open until the pod is out of view, so without the flag every frame until
  // then would add to the count.
  if (!isResetting && AllOpen()) reset();
}

void PiseelloItem::reset() {
  isResetting = true;
  if (tmCount) tmCount->text = std::to_string(ReadCount(tmCount->text) + 1);
  const Engine::Ref<PiseelloItem> self(this);
  Engine::Transform& pod = transform();
  // Waits 0.5 s, drops for 0.5 s, closes the sections out of sight and jumps to the top, then
  // comes down for 0.5 s: 1.5 s in all.
  Engine::Sequence slide = Engine::NewSequence();
  slide.AppendInterval(kResetDelay);
  slide.Append(Engine::DOMoveY(pod, kBelow, kSlideSeconds).SetEase(Engine::Ease::InQuad));
  slide.AppendCallback([self] {
    if (!self) return;
    for (const auto& clip : self->Clips)
      if (clip) clip->CloseClip();
    self->transform().SetPosition({self->OriginPos.x, kAbove, self->OriginPos.z});
  });
  slide.Append(Engine::DOMoveY(pod, OriginPos.y, kSlideSeconds).SetEase(Engine::Ease::OutQuad));
  slide.OnComplete([self] {
    if (self) self->isResetting = false;
  });
  slide.SetTarget(&pod);
}

}  // namespace Kestrune::Game
