#include "game/fifteentiles/Quindici.h"

#include <glm/geometric.hpp>

#include "engine/components/TextMesh.h"
#include "engine/physics2d/Physics2D.h"
#include "game/ToyKit.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {

Quindici::Quindici() {
  for (int n = 1; n <= 15; ++n) cubeNums.push_back(n);
}

void Quindici::Start() {
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  cubeNums = Plugin::Util::Utility::RandomSortList(cubeNums);
  for (size_t i = 0; i < cubeTexts.size() && i < cubeNums.size(); ++i)
    if (cubeTexts[i]) cubeTexts[i]->text = std::to_string(cubeNums[i]);
}

void QuindiciItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (audioClips.empty() || glm::length(collision.relativeVelocity) <= kClickSpeed) return;
  enterCount = enterCount >= int(audioClips.size()) ? 1 : enterCount + 1;
  PlaySfx(audioClips[size_t(enterCount - 1)]);
  Vibrate(15);
}

}  // namespace Kestrune::Game
