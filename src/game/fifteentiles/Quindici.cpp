/*
 * Keeps a box of numbered tiles pulling itself into a grid. Start labels the tiles, then
 * FixedUpdate makes two passes per physics step: the first works out which cells are spoken for,
 * the second gives each settling tile a cell and steers it there by velocity. targets_ carries a
 * tile's cell from one step to the next and is what TargetOf reads. QuindiciItem works apart from
 * this and turns hard enough knocks into sound and vibration.
 */
#include "game/fifteentiles/Quindici.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/components/TextMesh.h"
#include "engine/gestures/FingerDragBody2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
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

// Cells count from the top left, row by row. With pitch 1, cell 0 lies at (-1.5, 1.5) from
// gridCentre and cell 6, column 2 of row 1, at (0.5, 0.5).
glm::vec2 Quindici::Cell(int cell) const {
  const float half = (kColumns - 1) / 2.0f;
  return gridCentre + glm::vec2((float(cell % kColumns) - half) * pitch, (half - float(cell / kColumns)) * pitch);
}

void Quindici::FixedUpdate() {
  if (!(pitch > 0.0f)) return;
  constexpr int kCells = kColumns * kColumns;
  constexpr float kRate = 6.0f;  // per second: the share of the way left covered, as an ease-out
  targets_.resize(tiles.size(), -1);

  // Held and sliding tiles take no cell, and none settles onto the cell one of them is over.
  bool taken[kCells] = {};
  auto loose = [&](size_t i) {
    const Engine::Rigidbody2D* body = tiles[i].get();
    if (!body || !body->gameObject().ActiveInHierarchy()) return false;
    const auto* drag = body->gameObject().GetComponent<Engine::FingerDragBody2D>();
    return !(drag && drag->Dragging()) && glm::length(body->Velocity()) < kSettleSpeed;
  };
  // This pass has to end before a cell is given out, or an early tile could take one that a later
  // tile already holds.
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!loose(i)) {
      targets_[i] = -1;
      if (const Engine::Rigidbody2D* body = tiles[i].get(); body && body->gameObject().ActiveInHierarchy())
        for (int c = 0; c < kCells; ++c)
          if (glm::distance(body->Position(), Cell(c)) < pitch * 0.5f) taken[c] = true;
    } else if (targets_[i] >= 0) {
      taken[targets_[i]] = true;
    }
  }

  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!loose(i)) continue;
    Engine::Rigidbody2D& body = *tiles[i];
    if (targets_[i] < 0) {
      int best = -1;
      for (int c = 0; c < kCells; ++c)
        if (!taken[c] && (best < 0 || glm::distance(body.Position(), Cell(c)) <
                                          glm::distance(body.Position(), Cell(best))))
          best = c;
      if (best < 0) continue;
      targets_[i] = best;
      taken[best] = true;
    }
    const glm::vec2 way = Cell(targets_[i]) - body.Position();
    // The remainder gives the short way round: 350 degrees becomes -10, so the tile turns at +60
    // degrees per second.
    const float tilt = std::remainder(body.Rotation(), 360.0f);
    if (glm::length(way) < 1e-3f && std::abs(tilt) < 0.1f) {
      if (body.Velocity() != glm::vec2(0.0f)) body.SetVelocity({0.0f, 0.0f});
      if (body.AngularVelocity() != 0.0f) body.SetAngularVelocity(0.0f);
      continue;
    }
    glm::vec2 velocity = way * kRate;
    // The cap acts beyond about 0.17 units. Staying under kSettleSpeed keeps a settling tile from
    // counting as sliding and losing its cell.
    if (glm::length(velocity) > kSnapSpeed) velocity *= kSnapSpeed / glm::length(velocity);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(std::clamp(-tilt * kRate, -180.0f, 180.0f));
  }
}

void QuindiciItem::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (audioClips.empty() || glm::length(collision.relativeVelocity) <= kClickSpeed) return;
  // enterCount is the clip's number from 1: three clips play 1, 2, 3, 1.
  enterCount = enterCount >= int(audioClips.size()) ? 1 : enterCount + 1;
  PlaySfx(audioClips[size_t(enterCount - 1)]);
  Vibrate(15);
}

}  // namespace Kestrune::Game
