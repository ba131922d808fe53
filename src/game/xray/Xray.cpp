// Sections: [Picture] · [Scanner bar] · [Controller]
#include "game/xray/Xray.h"

#include "audio/AudioManager.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

// ---- [Picture] ----

void XrayContentManager::Awake() {
  // Parts are found by position, so a picture's children must keep their order: the mask second,
  // the bar third. A missing one is skipped in SetScanParts.
  if (Engine::Transform* m = transform().GetChild(1)) mask = &m->gameObject();
  if (Engine::Transform* b = transform().GetChild(2)) move = &b->gameObject();
}

void XrayContentManager::SetScanParts(bool on) {
  if (mask) mask->SetActive(on);
  if (move) move->SetActive(on);
}

// ---- [Scanner bar] ----

void MaskMove_Xray::OnEnable() {
  // Every enabling puts the bar back at the bottom, so a scan starts over instead of going on from
  // the last height.
  place(kBottom);
  if (recc_effect) {
    // Centred before the sequence is built, so the bob does not start from where an earlier one
    // was cut off.
    recc_effect->SetLocalPosition({0.0f, 0.0f, 0.0f});
    bob_ = Engine::NewSequence();
    bob_.Append(Engine::DOLocalMoveY(*recc_effect, 80.0f, 1.0f).SetEase(Engine::Ease::Linear))
        .Append(Engine::DOLocalMoveY(*recc_effect, -80.0f, 1.0f).SetEase(Engine::Ease::Linear))
        .SetLoops(-1);
    bob_.SetTarget(recc_effect.get());
  }
  // Set up on the first enabling only; later ones keep the same material.
  if (img_effect && !material_) {
    // The glow's texture repeats, so scrolling its offset runs the light along the bar.
    if (const auto& sprite = img_effect->sprite(); sprite && sprite->texture) sprite->texture->SetRepeat(true);
    material_ = std::make_shared<Engine::Material>();
    img_effect->material = material_;
  }
}

void MaskMove_Xray::OnDisable() {
  // The bob loops without end, so it has to be stopped here or it would keep running on a hidden
  // bar.
  bob_.Kill();
  if (recc_effect) Engine::DOKill(*recc_effect);
}

void MaskMove_Xray::Update() {
  matOffsetX += Engine::Time::DeltaTime();
  // Half a texture width per second, so the light repeats every two seconds.
  if (material_) material_->textureOffset = {matOffsetX * 0.5f, 0.0f};
}

float MaskMove_Xray::LocalY() const { return transform().LocalPosition().y; }

void MaskMove_Xray::place(float localY) {
  const glm::vec3 at = transform().LocalPosition();
  transform().SetLocalPosition({at.x, localY, at.z});
  if (rect_Mask) {
    const glm::vec3 m = rect_Mask->transform().LocalPosition();
    rect_Mask->transform().SetLocalPosition({m.x, localY, m.z});
  }
  // The image moves against the window, so it stays still on screen while the window passes over it.
  if (rect_Xray) {
    const glm::vec3 x = rect_Xray->transform().LocalPosition();
    // At localY 200 the window stands at 200 and the image at −200, which cancel out.
    rect_Xray->transform().SetLocalPosition({x.x, -localY, x.z});
  }
}

void MaskMove_Xray::MoveTo(float localY) {
  // Exactly 600 is still an ordinary position; only a point beyond it finishes the scan.
  if (localY < kBottom) {
    place(kBottom);
  } else if (localY > kTop) {
    place(kTop);
    if (auto* controller = ScrollrectContentManager_Xray::Inst()) controller->Finish();
  } else {
    place(localY);
  }
}

void MaskMove_Xray::follow(glm::vec2 screenPoint) {
  // The bar's local position is measured in its parent's space, so the finger is converted to
  // that. Without a parent rect or a converted point the bar stays put, and the sideways part is
  // ignored.
  auto* parent = transform().Parent() ? transform().Parent()->gameObject().GetComponent<Engine::UI::RectTransform>()
                                      : nullptr;
  if (!parent) return;
  if (const auto local = Engine::UI::ScreenPointToLocalPoint(*parent, screenPoint)) MoveTo(local->y);
}

void MaskMove_Xray::OnBeginDrag(const Engine::PointerEvent& event) { follow(event.position); }
void MaskMove_Xray::OnDrag(const Engine::PointerEvent& event) { follow(event.position); }

// ---- [Controller] ----

void ScrollrectContentManager_Xray::pauseMusic() {
  if (music) music->Pause();
}

void ScrollrectContentManager_Xray::OnDisable() { pauseMusic(); }

void ScrollrectContentManager_Xray::RefreshContent(int index) {
  if (!content) return;
  // The old picture loses its scan parts before currentContent is replaced; afterwards nothing
  // here would still point to it.
  if (currentContent) currentContent->SetScanParts(false);
  for (int i = 0; i < content->ChildCount(); ++i) content->GetChild(i)->gameObject().SetActive(i == index);
  Engine::Transform* chosen = content->GetChild(index);
  // Stays empty if the child or its component is missing; the scan parts are then skipped.
  currentContent = chosen ? chosen->gameObject().GetComponent<XrayContentManager>() : nullptr;
  if (currentContent) currentContent->SetScanParts(false);
  if (startScanning) startScanning->SetActive(true);
  if (continueScanning) continueScanning->SetActive(false);
  pauseMusic();
}

// Hides both buttons, so it suits a first scan as well as another one after Finish.
void ScrollrectContentManager_Xray::SetActiveMove() {
  OnSound().Run(ac_Xray);
  if (music) music->Play(ac_Xray, 0.7f);
  if (startScanning) startScanning->SetActive(false);
  if (continueScanning) continueScanning->SetActive(false);
  if (currentContent) currentContent->SetScanParts(true);
  Vibrate(15);
}

void ScrollrectContentManager_Xray::Finish() {
  ++finishes;
  PlaySfx(ac_Win);
  pauseMusic();
  // Only the continue button comes back; the start button returns when a picture is chosen in
  // RefreshContent.
  if (continueScanning) continueScanning->SetActive(true);
  if (currentContent) currentContent->SetScanParts(false);
}

}  // namespace Kestrune::Game
