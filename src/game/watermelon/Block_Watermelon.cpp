/*
 * Drives one physics fruit: contacts decide merges, and each frame checks whether the fruit stands
 * above the warning line. Init must follow the making of a copy, since it sets the kind, the
 * permission to merge and a body at rest. A merge removes both fruits here and hands their kind
 * and place to the manager, which creates the successor later. The line is watched only while the
 * manager's state is Playing.
 */
#include "game/watermelon/Block_Watermelon.h"

#include "audio/AudioClipPath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ToyKit.h"
#include "game/watermelon/WatermelonManager.h"

namespace Kestrune::Game {

void Block_Watermelon::Awake() {
  uiRect = Engine::UI::RectOf(transform());
  rigidbody2D = GetComponent<Engine::Rigidbody2D>();
  collider = GetComponent<Engine::CircleCollider2D>();
}

void Block_Watermelon::Init(int kind, float angle) {
  const WatermelonManager* manager = WatermelonManager::Inst();
  const int kinds = manager ? manager->BlockKindCount() : 0;
  blockType = kind;
  // The last kind has no successor and stays out of merges: with 11 kinds, 0 to 9 may merge and 10
  // may not. Without a manager none may.
  canCollision = kind >= 0 && kind < kinds - 1;
  isCollision = false;
  overTimer = 0.0f;
  if (Engine::Rigidbody2D* body = rigidbody2D.get()) {
    body->SetSimulated(true);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
  transform().SetLocalScale(glm::vec3(1.0f));
  transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void Block_Watermelon::Remove() {
  canCollision = false;
  gameObject().SetActive(false);
  Engine::Destroy(&gameObject());
}

void Block_Watermelon::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  Engine::GameObject& other = collision.gameObject();
  auto* partner = other.GetComponent<Block_Watermelon>();
  // Until this is set Update ignores the fruit, so one still falling past the line does not count.
  if (partner || other.Name() == "Bottom") isCollision = true;
  if (!partner || !canCollision || !partner->canCollision || blockType == -1 || partner->blockType != blockType) return;

  // Both receive this contact: the first to hear it does the merge, the partner then finds itself spent.
  canCollision = false;
  partner->canCollision = false;
  const glm::vec3 mine = transform().LocalPosition();
  const glm::vec3 theirs = other.transform().LocalPosition();
  // The new fruit takes the place of the lower of the two.
  const glm::vec3 point = mine.y > theirs.y ? theirs : mine;
  PlaySfx(Audio::AudioClipPath::Collision);
  hideWarning();
  const int kind = blockType;
  Remove();
  partner->Remove();
  if (WatermelonManager* manager = WatermelonManager::Inst()) manager->OnBlocksMerged(kind, point);
}

void Block_Watermelon::Update() {
  WatermelonManager* manager = WatermelonManager::Inst();
  if (!manager || manager->gameState != GameState::Playing || !isCollision) return;
  const Engine::GameObject* line = manager->objWarn.get();
  const Engine::UI::RectTransform* rect = uiRect.get();
  if (!line || !rect) return;

  // Tests the top edge: a fruit 100 high at y 200 reaches 250 and is over a line at 240. Both are
  // local positions, so the two parents must share a frame.
  const bool over = line->transform().LocalPosition().y < transform().LocalPosition().y + rect->Size().y * 0.5f;
  if (!over) {
    overTimer = 0.0f;
    hideWarning();
    return;
  }
  overTimer += Engine::Time::DeltaTime();
  // objWarn stays set while the rings exist, which keeps this to one set and one voice line per
  // stay above the line.
  if (overTimer > kRingSeconds && !objWarn && manager->preWarnRing) {
    Engine::GameObject* ring = Engine::Instantiate(*manager->preWarnRing, &transform());
    ring->transform().SetLocalPosition(glm::vec3(0.0f));
    ring->transform().SetLocalScale(glm::vec3(1.0f));
    objWarn = ring;
    PlayVoice(Audio::AudioClipPath::NoSpace);
  }
  if (overTimer > kOverSeconds) manager->GameOver();
}

void Block_Watermelon::hideWarning() {
  if (Engine::GameObject* ring = objWarn.get()) Engine::Destroy(ring);
  objWarn = nullptr;
}

}  // namespace Kestrune::Game
