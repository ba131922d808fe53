/*
 * A press only starts the 0.2 s lever tween; the tween's completion calls flipped(), which toggles
 * isOff, starts the colour fades, sets the cricket volume and updates the count. isMoving is held
 * from the press until flipped() ends, so each accepted press gives one toggle and one count.
 */
#include "game/lightswitch/Rompitratta.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Text.h"
#include "game/LoopingSound.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {

void Rompitratta::Start() {
  LoopingSound* crickets = gameObject().GetComponent<LoopingSound>();
  if (!crickets) crickets = gameObject().AddComponent<LoopingSound>();
  crickets_ = crickets;
  // Starts silent, so flipped() only has to change the volume.
  crickets->Play(acCricket, 0.0f);
  if (!acSwitch.empty()) Engine::Audio::LoadClip(acSwitch);  // made now, not on the first flip
  for (auto& mesh : Meshs)
    if (mesh && mesh->material) mesh->material->color = DayColor;
  if (tmCount) tmCount->SetText(std::to_string(Count));
}

void Rompitratta::Press() {
  if (isMoving) return;
  isMoving = true;
  PlaySfx(acSwitch);
  // isOff still holds the state being left: by day (false) the lever turns to 0 degrees, by night
  // to 15.
  Engine::DOLocalRotate(transform(), {isOff ? 15.0f : 0.0f, 0.0f, 0.0f}, 0.2f)
      .OnComplete([ref = Engine::Ref<Rompitratta>(this)] {
        if (ref) ref->flipped();
      });
}

void Rompitratta::flipped() {
  isOff = !isOff;
  const Engine::Color to = isOff ? NightColor : DayColor;
  for (auto& mesh : Meshs) {
    if (!mesh || !mesh->material) continue;
    // The tween's callbacks share ownership, so the material outlives the mesh if need be.
    std::shared_ptr<Engine::Material> material = mesh->material;
    Engine::To([material] { return material->color; }, [material](glm::vec4 c) { material->color = c; }, to, 0.2f)
        .SetTarget(&mesh->gameObject());
  }
  if (crickets_) crickets_->SetVolume(isOff ? 1.0f : 0.0f);
  ++Count;
  if (tmCount) tmCount->SetText(std::to_string(Count));
  isMoving = false;
}

}  // namespace Kestrune::Game
