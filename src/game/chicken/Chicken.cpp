// Sections: [Manager] · [Hen] · [Egg] · [Chick]
#include "game/chicken/Chicken.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

// ---- [Manager] ----

void ChickenManager::SetChickenSkin(int index) {
  // An index outside the list leaves the hen's skin as it is.
  if (chickenControl && index >= 0 && size_t(index) < sprSkinLists.size())
    chickenControl->SetSkin(sprSkinLists[size_t(index)]);
}

void ChickenManager::GetScore() {
  ++count;
  if (textCount) textCount->SetText(std::to_string(count));
}

// ---- [Hen] ----

void ChickenControl::Start() {
  if (imgChicken && sprChicken) imgChicken->SetSprite(sprChicken);
  eaaSkin.clear();
  for (const SpritePtr& sprite : sprSkinLists) {
    if (!sprite) continue;
    // The skin is the part before the first underscore: "red_2" goes under "red". A name with no
    // underscore is used whole, as find() then returns npos.
    const std::string skin = sprite->name.substr(0, sprite->name.find('_'));
    // Kept apart because the map sorts its keys, so its first entry need not be the first skin
    // listed.
    if (firstSkin_.empty()) firstSkin_ = skin;
    eaaSkin[skin].push_back(sprite);
  }
}

// A null skin leaves the shown picture alone, and later eggs then use the first skin.
void ChickenControl::SetSkin(SpritePtr skin) {
  sprChicken = std::move(skin);
  if (imgChicken && sprChicken) imgChicken->SetSprite(sprChicken);
}

std::vector<SpritePtr> ChickenControl::EggsOf(const std::string& skin) const {
  const auto own = eaaSkin.find(skin);
  // The sprites come back in list order, which must be whole, cracked, open, since
  // ChickenEgg::SetSkin() assigns them by position.
  if (own != eaaSkin.end() && own->second.size() >= 3) return own->second;
  Engine::Log::Warning("[Chicken] The skin '" + skin + "' has no three egg sprites: its eggs look like the first skin's");
  const auto first = eaaSkin.find(firstSkin_);
  return first != eaaSkin.end() ? first->second : std::vector<SpritePtr>{};
}

void ChickenControl::OnPointerDown(const Engine::PointerEvent& event) {
  auto* rect = gameObject().GetComponent<Engine::UI::RectTransform>();
  if (!rect) return;
  // The tap goes from screen to this rect's local space and then to world space, which Lay()
  // expects; a tap that cannot be converted lays nothing.
  const auto local = Engine::UI::ScreenPointToLocalPoint(*rect, event.position);
  if (local) Lay(transform().TransformPoint({local->x, local->y, 0.0f}));
}

void ChickenControl::Lay(glm::vec3 worldPoint) {
  PlaySfx(ac_1);
  Vibrate(15);
  ++count;
  worldPoint.z = 0.0f;
  if (objChicken) {
    Engine::Transform& hen = objChicken->transform();
    // The running hop is ended first, so two jumps never pull the hen at once.
    Engine::DOKill(hen, true);
    // A little hop; the hen lands on the tapped point.
    Engine::DOJump(hen, worldPoint, 60.0f, 1, 0.2f).SetEase(Engine::Ease::OutQuad);
    // A target to the left shows the picture as drawn; otherwise x is mirrored.
    const glm::vec3 faces = worldPoint.x < hen.Position().x ? glm::vec3(1.0f) : glm::vec3(-1.0f, 1.0f, 1.0f);
    hen.SetLocalScale(faces);
  }
  // Without an egg template or a parent for it, the hen still hops and the lay is still counted.
  if (!objTemplate || !rect_eggPlace) return;
  Engine::GameObject* egg = Engine::Instantiate(*objTemplate, &rect_eggPlace->transform());
  if (!egg) return;
  egg->SetName(std::to_string(count));
  egg->transform().SetPosition(worldPoint);
  egg->SetActive(true);
  if (auto* laid = egg->GetComponent<ChickenEgg>()) {
    // The hen sprite's whole name is the key, so it must equal the prefix of its egg sprites: hen
    // "red" finds "red_1".
    const std::string skin = sprChicken ? sprChicken->name : firstSkin_;
    laid->SetSkin(EggsOf(skin), sprChicken);
  }
  // Every egg is removed after a fixed delay, hatched or not, along with whatever is parented
  // under it.
  Engine::Destroy(egg, 10.0f);

  auto foot = [](const Engine::Ref<Engine::UI::RectTransform>& f, float y) {
    if (f) f->SetAnchoredPosition({f->AnchoredPosition().x, y});
  };
  // The feet stand 20 up and 20 down while the egg rolls, and ease to 15 when it arrives.
  foot(rect_leftFoot, 20.0f);
  foot(rect_rightFoot, -20.0f);
  // With no nest set, the target is the tapped point and the egg stays where it was laid.
  const glm::vec3 nest = rect_chickenPlace ? rect_chickenPlace->transform().Position() : worldPoint;
  Engine::Ref<ChickenControl> self(this);
  Engine::DOMove(egg->transform(), nest, kRoll).SetEase(Engine::Ease::Linear).OnComplete([self, foot] {
    if (!self) return;
    foot(self->rect_leftFoot, 15.0f);
    foot(self->rect_rightFoot, -15.0f);
  });
}

// ---- [Egg] ----

void ChickenEgg::SetSkin(const std::vector<SpritePtr>& eggs, SpritePtr hen) {
  sprChicken = std::move(hen);
  const std::array<Engine::UI::Image*, 3> stages{imgEgg_1.get(), imgEgg_2.get(), imgEgg_3.get()};
  // Stops at the shorter list, so with fewer than three sprites the remaining stages keep the
  // template's pictures.
  for (size_t i = 0; i < stages.size() && i < eggs.size(); ++i)
    if (stages[i]) stages[i]->SetSprite(eggs[i]);
}

void ChickenEgg::Start() {
  if (!anHatch) return;
  Engine::Ref<ChickenEgg> self(this);
  hook_ = anHatch->OnEvent().Add([self](const std::string& name) {
    if (self && name == "Hatch") self->OnAnimationEvent();
  });
}

void ChickenEgg::OnDestroy() {
  // The handler is taken off by the handle kept in Start(), so the animator does not hold on to it
  // after the egg is gone.
  if (anHatch) anHatch->OnEvent().Remove(hook_);
}

// A copied egg starts with references into its template; these are turned to the copy's own parts.
// A new reference to a part of the egg has to be added here, or each copy would act on the
// template's part.
void ChickenEgg::RemapClonedRefs(const Engine::CloneMap& map) {
  map.Remap(imgEgg_1);
  map.Remap(imgEgg_2);
  map.Remap(imgEgg_3);
  map.Remap(chickTemplate);
  map.Remap(tsmBorn);
  map.Remap(anHatch);
}

void ChickenEgg::OnAnimationEvent() {
  // A repeated "Hatch" event must not bring out a second chick or count twice.
  if (hatched_) return;
  hatched_ = true;
  PlaySfx(ac_2);
  if (chickTemplate && tsmBorn) {
    if (Engine::GameObject* chick = Engine::Instantiate(*chickTemplate, tsmBorn.get())) {
      chick->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      chick->SetActive(true);
      auto* control = chick->GetComponent<ChickControl>();
      // The chick wears its hen's skin: the chick picture named after the hen's.
      if (control && control->imagChicken && sprChicken)
        if (auto sprite = GameUI::Theme::Art("Image/Chicken/" + sprChicken->name + "Chick"))
          control->imagChicken->SetSprite(sprite);
    }
  }
  // Outside the chick's block, so a hatch counts even when no chick could be made.
  if (ChickenManager* manager = ChickenManager::Inst()) manager->GetScore();
}

// ---- [Chick] ----

void ChickControl::RemapClonedRefs(const Engine::CloneMap& map) {
  map.Remap(ani);
  map.Remap(imagChicken);
}

void ChickControl::Start() {
  PlaySfx(ac_3);
  if (ani) ani->SetEnabled(true);
}

void ChickControl::Update() {
  // Movement follows the chick's own x axis, so a rotated chick walks the way it is turned.
  // Scaling by frame time keeps the pace even: at speed 1, half a second covers 50 units.
  transform().SetLocalPosition(transform().LocalPosition() +
                               transform().LocalRotation() * glm::vec3(speed * kStride * Engine::Time::DeltaTime(), 0.0f, 0.0f));
}

}  // namespace Kestrune::Game
