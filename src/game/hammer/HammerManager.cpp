/*
 * Turns presses on the board into hammer blows and sinking nails. A press sets isClick and moves
 * the hammer, which swings and plays a hit or a miss; the strike itself comes from physics, when a
 * nail's trigger callback finds the hammer and uses up isClick. A nail that is fully in reports to
 * the manager, which counts it and, once the whole layout is in, fades the nails and calls Layout
 * again. The hit test, the finish check and the fades all read nailLists.
 */
#include "game/hammer/HammerManager.h"

#include <algorithm>

#include "engine/components/CameraComponent.h"
#include "engine/core/Random.h"
#include "engine/gestures/Fingers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

using Engine::GameObject;
using Engine::Ref;

// ---- [HammerEffect] ----

void HammerEffect::Play() {
  GameObject& object = gameObject();
  Engine::Transform& t = transform();
  // Both tweens of an earlier play have to go first: its fade could otherwise finish during this
  // one and switch the object off.
  Engine::DOKill(t);
  auto* image = object.GetComponent<Engine::UI::Image>();
  if (image) Engine::TweenManager::Instance().Kill(image);
  object.SetActive(true);
  t.SetLocalScale(glm::vec3(0.5f));
  Engine::DOScale(t, 1.15f, 0.3f).SetEase(Engine::Ease::OutQuad);
  if (image) {
    Engine::Color c = image->color();
    image->SetColor({c.r, c.g, c.b, 1.0f});
    Engine::UI::DOFade(*image, 0.0f, 0.3f).SetEase(Engine::Ease::InQuad).OnComplete([ref = Ref<GameObject>(&object)] {
      if (ref) ref->SetActive(false);
    });
  }
}

// ---- [Hammer] ----

void Hammer::show(size_t frame) {
  if (sprRender && frame < sprHammer.size()) sprRender->SetSprite(sprHammer[frame]);
}

void Hammer::PlaySwing() {
  // The swing takes 1 off z and gives it back at the end, so isPlay stays set for the whole 0.1 s
  // to keep two swings from overlapping.
  if (isPlay) return;
  isPlay = true;
  Engine::Transform& t = transform();
  const glm::vec3 p = t.LocalPosition();
  t.SetLocalPosition({p.x, p.y, p.z - 1.0f});
  show(0);
  Engine::NewSequence()
      .AppendInterval(kFrameSeconds)
      .AppendCallback([this] { show(1); })
      .AppendInterval(kFrameSeconds)
      .AppendCallback([this] {
        show(2);
        const glm::vec3 q = transform().LocalPosition();
        transform().SetLocalPosition({q.x, q.y, q.z + 1.0f});
        isPlay = false;
      })
      .SetTarget(this);
}

// ---- [Nail] ----

void Nail::Awake() {
  count = 1;
  if (sprRender && !sprNail.empty()) sprRender->SetSprite(sprNail[0]);
}

void Nail::Strike() {
  if (isFinish || count >= int(sprNail.size())) return;
  if (sprRender) sprRender->SetSprite(sprNail[size_t(count)]);
  // count is both the number of sprites shown and the index of the next: with four sprites it goes
  // 1, 2, 3, 4, and the third strike finishes the nail.
  ++count;
  if (count < int(sprNail.size())) return;
  // This has to be set before the manager is told, because OnNailFinished checks it on the nails,
  // this one included.
  isFinish = true;
  if (box) box->SetEnabled(false);
  if (HammerManager* manager = HammerManager::Inst()) manager->OnNailFinished();
}

// Called on enter and on stay, since a hammer pressed again on the same spot never leaves the nail
// and so causes no new enter.
void Nail::takePress(Engine::Collider2D* other) {
  HammerManager* manager = HammerManager::Inst();
  if (!manager || isFinish || !other || !manager->isClick || !manager->tsmHammer) return;
  if (&other->gameObject() != manager->tsmHammer.get()) return;
  // Clearing the flag before the strike holds one press to one step on one nail, however long the
  // hammer lies there or however many nails it touches.
  manager->isClick = false;
  Strike();
}

// ---- [HammerManager] ----

void HammerManager::Start() { Layout(); }

void HammerManager::Layout() {
  for (const auto& nail : nailLists)
    if (nail) Engine::Destroy(&nail->gameObject());
  nailLists.clear();
  if (!content || objTemplates.empty()) return;

  const float size = mainCamera ? mainCamera->camera.orthographicSize : float(Engine::kReferenceHeight) / 2.0f;
  const float aspect = float(Engine::kReferenceWidth) / float(Engine::kReferenceHeight);
  // cameraRange counts twice across and once up: at 0.75, nails reach 0.5625 of the half width and
  // 0.75 of the half height.
  const float halfWidth = size * aspect * cameraRange * cameraRange;
  const float halfHeight = size * cameraRange;
  for (int i = 0; i < kNails; ++i) {
    const std::string& path = objTemplates[size_t(Engine::Random::Range(0, int(objTemplates.size())))];
    GameObject* object = Engine::Instantiate(path, &content->transform());
    if (!object) continue;
    object->transform().SetLocalPosition({Engine::Random::Range(-halfWidth, halfWidth),
                                          Engine::Random::Range(-halfHeight, halfHeight), 0.0f});
    auto* nail = object->GetComponent<Nail>();
    if (nail && nail->sprRender) {
      Engine::Color c = nail->sprRender->color();
      nail->sprRender->SetColor({c.r, c.g, c.b, 0.0f});
    }
    object->SetActive(false);
    nailLists.emplace_back(nail);
  }
  // Nails lower on the board draw over those above them.
  std::vector<Ref<Nail>> byHeight = nailLists;
  std::sort(byHeight.begin(), byHeight.end(), [](const Ref<Nail>& a, const Ref<Nail>& b) {
    return a && b && a->transform().LocalPosition().y > b->transform().LocalPosition().y;
  });
  for (const auto& nail : byHeight)
    if (nail) nail->transform().SetAsLastSibling();
  if (tsmHammer) tsmHammer->transform().SetAsLastSibling();

  Engine::Delay(this, 500, [this] {
    for (const auto& nail : nailLists) {
      if (!nail) continue;
      nail->gameObject().SetActive(true);
      if (nail->sprRender) Engine::UI::DOFade(*nail->sprRender, 1.0f, 1.0f).SetEase(Engine::Ease::Linear);
    }
  });
}

void HammerManager::OnPointerDown(const Engine::PointerEvent& event) {
  isClick = true;
  const auto world = Engine::ScreenToPlane(event.position, glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, mainCamera.get());
  if (world) HammerDown(*world);
}

void HammerManager::HammerDown(glm::vec3 position) {
  if (!tsmHammer) return;
  // z is kept as it stands, because a swing in progress has shifted it and will add its 1 back.
  const float z = tsmHammer->transform().Position().z;
  tsmHammer->transform().SetPosition({position.x, position.y, z});
  auto* hammer = tsmHammer->GetComponent<Hammer>();
  if (hammer) hammer->PlaySwing();

  // This test chooses only the sound and the effect; the nail sinks through takePress.
  const bool onNail = std::any_of(nailLists.begin(), nailLists.end(), [&](const Ref<Nail>& nail) {
    return nail && nail->box && nail->box->IsActiveAndEnabled() && nail->box->OverlapPoint(glm::vec2(position));
  });
  if (onNail) {
    PlaySfx(acDing);
    if (hammer && hammer->anitor1) hammer->anitor1->Play();
  } else {
    if (!acLists.empty()) PlaySfx(acLists[size_t(Engine::Random::Range(0, int(acLists.size())))]);
    if (hammer && hammer->anitor2) hammer->anitor2->Play();
  }
}

void HammerManager::OnNailFinished() {
  ++score;
  if (countText) countText->SetText(std::to_string(score));
  const bool allIn = std::all_of(nailLists.begin(), nailLists.end(), [](const Ref<Nail>& n) { return !n || n->isFinish; });
  if (!allIn) return;
  for (const auto& nail : nailLists)
    if (nail && nail->sprRender) Engine::UI::DOFade(*nail->sprRender, 0.0f, 1.0f).SetEase(Engine::Ease::Linear);
  // The delay outlasts the one-second fade by half a second, so the nails have faded out before
  // Layout destroys them.
  Engine::Delay(this, 1500, [this] { Layout(); });
}

}  // namespace Kestrune::Game
