/*
 * Links finger selections and pointer drags to the drawing. Swatches, petals and the undo button
 * hook their Selectable in Awake and pass each selection to the current Mandala, which recolours
 * petals and records the colour replaced. Mandala and MandalaScale also poll the pointer in
 * Update, one to move goFlower and the other to scale it; they share CanMove, which the thumb
 * clears while pressed so that one drag does not do both.
 */
#include "game/mandala/Mandala.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/gestures/Fingers.h"
#include "engine/gestures/Selectable.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

// Projects the pointer onto the plane z = 0; callers leave things as they are when there is no
// point on it.
std::optional<glm::vec2> worldOfPointer(const Engine::CameraComponent* camera) {
  const std::optional<glm::vec3> at =
      Engine::ScreenToPlane(Engine::Input::MousePosition(), glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, camera);
  if (!at) return std::nullopt;
  return glm::vec2(*at);
}

// Calls `then` on the controller whenever the selectable on `owner`'s object is picked by a finger.
template <typename T, typename Then>
void onSelected(T& owner, Then then) {
  auto* selectable = owner.gameObject().template GetComponent<Engine::Selectable>();
  if (!selectable) return;
  // The hook holds a Ref and tests it, so a selection arriving after the owner is gone does
  // nothing.
  const Engine::Ref<T> self(&owner);
  selectable->OnSelected().Add([self, then](Engine::Finger*) {
    // Looked up at each selection, not when hooking, so the pieces may wake before the controller
    // exists.
    Mandala* mandala = Mandala::Inst();
    if (self && mandala) then(*mandala, *self);
  });
}

}  // namespace

// ---- [Mandala] ----

void Mandala::Start() {
  if (!Colors.empty() && Colors.front()) SelectColor(*Colors.front());
  history_.Clear();
  showUndo();
  if (!Flowers.empty()) {
    shown_ = Engine::Random::Range(0, int(Flowers.size()));
    for (size_t i = 0; i < Flowers.size(); ++i)
      if (Flowers[i]) Flowers[i]->SetActive(int(i) == shown_);
  }
  CanMove = true;
}

void Mandala::SelectColor(MandalaColorItem& swatch) {
  for (const auto& other : Colors)
    if (other && other->goSelect) other->goSelect->SetActive(other.get() == &swatch);
  CurrentColor = &swatch;
  Vibrate(15);
}

void Mandala::Paint(MandalaItem& petal) {
  if (!petal.srColor) return;
  // Must come before the recolouring, as it saves the colour about to be lost. A petal painted
  // red, then blue, goes back to red on undo.
  history_.Push({&petal, petal.srColor->color});
  if (CurrentColor && CurrentColor->srColor) petal.srColor->color = CurrentColor->srColor->color;
  showUndo();
  Vibrate(15);
}

void Mandala::Undo() {
  // The petal is held by Ref and may be gone by now; the step is then used up without effect.
  if (std::optional<Step> step = history_.Pop(); step && step->petal && step->petal->srColor)
    step->petal->srColor->color = step->color;
  history_.Clear();
  showUndo();
}

// Null once the step has been undone or before anything is painted.
MandalaItem* Mandala::CurrentItem() const { return history_.empty() ? nullptr : history_.back().petal.get(); }

std::optional<Engine::Color> Mandala::LastColor() const {
  if (history_.empty()) return std::nullopt;
  return history_.back().color;
}

void Mandala::showUndo() {
  if (goUndo) goUndo->SetActive(history_.CanUndo());
}

std::optional<glm::vec2> Mandala::pointerWorld() const { return worldOfPointer(GameCamera.get()); }

void Mandala::Update() {
  if (!CanMove || !goFlower) return;
  if (Engine::Input::GetMouseButtonDown(0)) {
    // The press only sets the reference point, so the drawing does not jump to the finger.
    if (const auto at = pointerWorld()) MousePos = *at;
    return;
  }
  if (!Engine::Input::GetMouseButton(0)) return;
  const auto at = pointerWorld();
  // MousePos stays put here, so the next point found makes up the whole distance missed.
  if (!at) return;
  Engine::Transform& flower = goFlower->transform();
  // Moves by the change since the last point: from (1, 0) to (1.5, 0.2) shifts the drawing by
  // (0.5, 0.2), wherever it was gripped.
  flower.SetPosition(flower.Position() + glm::vec3(*at - MousePos, 0.0f));
  MousePos = *at;
}

// ---- [Pieces] ----

void MandalaColorItem::Awake() {
  if (!srColor) srColor = gameObject().GetComponent<Engine::SpriteRenderer>();
  onSelected(*this, [](Mandala& mandala, MandalaColorItem& self) { mandala.SelectColor(self); });
}

void MandalaItem::Awake() {
  if (!srColor) srColor = gameObject().GetComponent<Engine::SpriteRenderer>();
  // Found by its outline's collider alone, which the pointer events reach only once it is a known target.
  Engine::PointerTargets::Of(gameObject());
  onSelected(*this, [](Mandala& mandala, MandalaItem& self) { mandala.Paint(self); });
}

void MandalaUndo::Awake() {
  onSelected(*this, [](Mandala& mandala, MandalaUndo&) { mandala.Undo(); });
}

// ---- [MandalaScale] ----

void MandalaScale::Awake() {
  if (!trmThumb) trmThumb = &transform();
  // The height at waking is kept, so dragging slides the thumb along x only.
  FreezeY = trmThumb->Position().y;
}

float MandalaScale::ScaleAt(float x) const {
  // Written as a negation so that equal ends, which would divide by zero, and NaN ends also give
  // 1.
  if (!(MaxX > MinX)) return 1.0f;
  // With ends -2 and 2, x = 0 gives 2 / 4 + 0.7 = 1.2; x = 5 is first clamped to 2 and gives 1.7.
  return std::abs(std::clamp(x, MinX, MaxX) - MinX) / (MaxX - MinX) + kSmallest;
}

void MandalaScale::OnPointerDown(const Engine::PointerEvent&) {
  isMouseDown = true;
  if (Mandala* mandala = Mandala::Inst()) mandala->CanMove = false;
}

void MandalaScale::OnPointerUp(const Engine::PointerEvent&) {
  isMouseDown = false;
  if (Mandala* mandala = Mandala::Inst()) mandala->CanMove = true;
}

void MandalaScale::Update() {
  // Follows the pointer from the press on the thumb until its release, even when it strays off the
  // thumb or past the ends.
  if (!isMouseDown || !trmThumb) return;
  const auto at = worldOfPointer(GameCamera.get());
  if (!at) return;
  const float x = std::clamp(at->x, MinX, MaxX);
  trmThumb->SetPosition({x, FreezeY, trmThumb->Position().z});
  Mandala* mandala = Mandala::Inst();
  if (mandala && mandala->goFlower) mandala->goFlower->transform().SetLocalScale(glm::vec3(ScaleAt(x)));
}

}  // namespace Kestrune::Game
