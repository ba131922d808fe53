/*
 * Runs a one-button throwing game as a loop between knife and controller: a press pushes the
 * waiting knife upward, the knife reports its first contact or its leaving the view, and the
 * controller either scores and makes the next knife or fails the attempt. `obj` is the knife that
 * waits and is null while one flies, so a second press finds nothing to throw. isFail shuts out
 * throws from a failure until nextAttempt, while isDestory marks the fly-off.
 */
#include "game/knifethrowing/KnifeContent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/ToyKit.h"
#include "game/ToyScene.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {

using Engine::GameObject;
using Engine::Ref;

// ---- [FruitKnife] ----

void FruitKnife::Update() {
  timeVal += Engine::Time::DeltaTime();
  if (timeVal > kChangeSeconds) {
    // Range leaves out its upper bound, so the draw runs from -3 to 3. A 0 would stop the fruit
    // and becomes 1; a -2 turns it at 200 degrees per second in the negative direction.
    const int speed = Engine::Random::Range(-3, 4);
    rotationSpeed = speed == 0 ? 1.0f : float(speed);
    timeVal = 0.0f;
  }
  if (tsmFruit) tsmFruit->transform().Rotate({0.0f, 0.0f, rotationSpeed * 100.0f * Engine::Time::DeltaTime()});
}

// ---- [Knife_ThrowingKnife] ----

bool Knife_ThrowingKnife::InFlight() const { return rigid && rigid->Simulated() && !isCollision; }

// Freezes the body but leaves it simulated, so a stuck knife can still be struck by a later one,
// which is one way an attempt is lost.
void Knife_ThrowingKnife::Stop() {
  if (!rigid) return;
  rigid->SetVelocity({0.0f, 0.0f});
  rigid->SetAngularVelocity(0.0f);
  rigid->SetConstraints(Engine::RigidbodyConstraints2D::FreezeAll);
}

void Knife_ThrowingKnife::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  KnifeContent* content = KnifeContent::Inst();
  if (!content) return;
  const bool fruit = collision.gameObject().Name() == KnifeContent::kFruitName;
  // A stuck knife sits inside its fruit: the fruit brushing it again (a shake, a turn) is no new hit.
  if (isCollision && fruit) return;
  if (!isCollision && fruit) {
    content->OnKnifeHitFruit(*this, collision.gameObject());
    return;
  }
  isCollision = true;
  Stop();
  content->Fail();
}

void Knife_ThrowingKnife::Update() {
  // A knife that flew past everything ends the attempt, so play never waits on it.
  KnifeContent* content = KnifeContent::Inst();
  if (content && InFlight() && transform().Position().y > content->viewTop) {
    isCollision = true;
    Stop();
    content->Fail();
  }
}

// ---- [KnifeContent] ----

void KnifeContent::Start() {
  fruitIndex = fruitsList.empty() ? 0 : Engine::Random::Range(0, int(fruitsList.size()));
  showFruit(fruitIndex);
  makeKnife();
  isFail = false;
}

void KnifeContent::Update() {
  if (!Engine::Input::GetMouseButtonDown(0)) return;
  // Presses on the in-game bar are the bar's.
  const float barBottom = float(Engine::Input::ScreenHeight()) * (1.0f - kTopBarSpace / 1920.0f);
  if (Engine::Input::MousePosition().y > barBottom) return;
  Throw();
}

GameObject* KnifeContent::makeKnife() {
  GameObject* knife = Engine::Instantiate(knifeTemplate, &transform());
  if (!knife) return nullptr;
  // Knives are named by number, so OnCollisionEnter2D cannot take one for the fruit, which it
  // knows by name.
  knife->SetName(std::to_string(Index++));
  knife->transform().SetLocalPosition({0.0f, kWaitingY, 0.0f});
  objList.emplace_back(knife);
  obj = knife;
  return knife;
}

void KnifeContent::Throw() {
  if (isFail || !obj) return;
  auto* knife = obj->GetComponent<Knife_ThrowingKnife>();
  obj = nullptr;
  if (!knife || !knife->rigid) return;
  knife->rigid->SetSimulated(true);
  knife->rigid->AddForce({0.0f, kThrowImpulse}, Engine::ForceMode2D::Impulse);
}

void KnifeContent::OnKnifeHitFruit(Knife_ThrowingKnife& knife, GameObject& fruit) {
  PlaySfx(knife.ac_fruit);
  knife.Stop();
  Engine::Transform& t = knife.transform();
  const glm::vec3 local = t.LocalPosition();
  // The height is in the controller's space, so it must be set before the knife moves under the
  // turning holder. Knives then stick at the same height, however far the physics step carried
  // them.
  t.SetLocalPosition({local.x, kStuckY, local.z});
  if (Engine::Transform* holder = fruit.transform().GetChild(0)) {
    t.SetParent(holder, true);
    t.SetAsFirstSibling();  // behind the fruit's face, so the blade goes in
  }
  t.SetLocalScale(glm::vec3(1.0f));
  knife.isCollision = true;

  Engine::Transform& shaken = fruit.transform();
  Engine::DOKill(shaken);
  // The shake moves the whole fruit while FruitKnife turns only its child, so the two do not fight
  // over one transform; the end puts the fruit back at its resting spot.
  Engine::DOShakePosition(shaken, 0.3f, {0.0f, 50.0f, 0.0f}, 3, 30.0f, true).OnComplete([ref = Ref<GameObject>(&fruit)] {
    if (ref) ref->transform().SetLocalPosition(glm::vec3(0.0f));
  });

  ++count;
  if (txtScore) txtScore->SetText(std::to_string(count));
  if (!obj) {
    GameObject* next = makeKnife();
    if (next && !spr.empty())
      if (auto* image = next->GetComponent<Engine::UI::Image>()) {
        image->SetSprite(spr[size_t(Engine::Random::Range(0, int(spr.size())))]);
        image->SetNativeSize();
      }
  }
}

void KnifeContent::Fail() {
  if (isFail) return;
  isFail = true;
  PlaySfx(ac_knife);
  // This must come before the fruits are hidden: stuck knives are still children of the fruit and
  // would vanish with it.
  flyOff();
  for (const auto& fruit : fruitsList)
    if (fruit) fruit->SetActive(false);
  Engine::DelayedCall(kNextFruitSeconds, [self = Ref<KnifeContent>(this)] {
    if (self) self->nextAttempt();
  }).SetTarget(this);
}

void KnifeContent::flyOff() {
  if (isDestory) return;
  isDestory = true;
  std::vector<Ref<GameObject>> anchors = animList;
  Plugin::Util::Utility::Shuffle(anchors);
  if (obj) Engine::Destroy(obj.get());
  size_t next = 0;
  for (const auto& ref : objList) {
    GameObject* knife = ref.get();
    // The waiting knife has just been destroyed and does not fly; obj is cleared only after the
    // loop because this test needs it.
    if (!knife || ref == obj) continue;
    Engine::Transform& t = knife->transform();
    if (auto* k = knife->GetComponent<Knife_ThrowingKnife>(); k && k->rigid) k->rigid->SetSimulated(false);
    auto* image = knife->GetComponent<Engine::UI::Image>();
    Engine::DOKill(t);
    Engine::Sequence flight = Engine::NewSequence();
    if (next < anchors.size() && anchors[next]) {
      t.SetParent(&anchors[next]->transform(), true);
      ++next;
      t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      t.SetLocalScale(glm::vec3(1.0f));
      flight.Append(Engine::DOLocalMove(t, glm::vec3(0.0f), 0.3f).SetEase(Engine::Ease::OutQuad));
      flight.Join(Engine::DOLocalRotate(t, {0.0f, 0.0f, 540.0f}, 0.3f, Engine::RotateMode::FastBeyond360)
                      .SetEase(Engine::Ease::Linear));
      flight.Append(Engine::DOLocalMoveY(t, -200.0f, 0.2f).SetEase(Engine::Ease::InQuad));
    } else {
      // More knives than anchors: the rest drop and fade where they are.
      t.SetParent(&transform(), true);
      flight.AppendInterval(0.3f);
      flight.Append(Engine::DOLocalMoveY(t, t.LocalPosition().y - 200.0f, 0.2f).SetEase(Engine::Ease::InQuad));
    }
    // Move and drop end at 0.5 s; the fade runs from 0.4 to 0.6 s, the same moment isDestory is
    // cleared below.
    if (image) flight.Insert(0.4f, Engine::UI::DOFade(*image, 0.0f, 0.2f).SetEase(Engine::Ease::Linear));
    flight.AppendCallback([ref] {
      if (ref) Engine::Destroy(ref.get());
    });
    flight.SetTarget(knife);
  }
  // The knives are still in flight, but each sequence holds its own Ref and destroys its knife, so
  // the list can start empty for the next attempt.
  objList.clear();
  obj = nullptr;
  Engine::DelayedCall(0.6f, [self = Ref<KnifeContent>(this)] {
    if (self) self->isDestory = false;
  }).SetTarget(this);
}

void KnifeContent::showFruit(int index) {
  for (size_t i = 0; i < fruitsList.size(); ++i) {
    if (!fruitsList[i]) continue;
    GameObject& fruit = *fruitsList[i];
    // A failure can hide the fruit in mid-shake, so any leftover shake is ended and the offset
    // removed.
    Engine::DOKill(fruit.transform());
    fruit.transform().SetLocalPosition(glm::vec3(0.0f));
    fruit.SetActive(int(i) == index);
  }
}

void KnifeContent::nextAttempt() {
  // Wraps round: with five fruits, index 4 gives 5 % 5 = 0.
  if (!fruitsList.empty()) fruitIndex = (fruitIndex + 1) % int(fruitsList.size());
  showFruit(fruitIndex);
  isFail = false;
  makeKnife();
}

}  // namespace Kestrune::Game
