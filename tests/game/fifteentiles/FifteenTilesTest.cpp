// Fifteen tiles through their scene: the shuffled labels, a finger pushing a tile, and two tiles sent into
// each other fast and slowly, with the others put away so nothing else is in the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../ToyTestKit.h"
#include "engine/components/TextMesh.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/fifteentiles/Quindici.h"

namespace Kestrune::Game::Testing {
namespace {

class FifteenTilesTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("FifteenTiles", 9));
    ASSERT_NE(Quindici::Inst(), nullptr);
  }
  static Engine::GameObject& tile(int i) { return Quindici::Inst()->cubeTexts[size_t(i)]->transform().Parent()->gameObject(); }
  static Engine::Rigidbody2D& body(int i) { return *tile(i).GetComponent<Engine::Rigidbody2D>(); }
  // Only tiles a and b stay in the box, side by side across its middle with a gap between them.
  void OnlyTwo(int a, int b) {
    for (int i = 0; i < 15; ++i)
      if (i != a && i != b) tile(i).SetActive(false);
    body(a).SetPosition({-1.2f, -0.45f});
    body(a).SetRotation(0.0f);
    body(b).SetPosition({0.3f, -0.45f});
    body(b).SetRotation(0.0f);
    Frames(2);
    sounds.clear();
    vibrations.clear();
  }
  int Clicks() const {
    return int(std::count_if(sounds.begin(), sounds.end(),
                             [](const std::string& s) { return s.rfind("Audio/FifteenTiles/Click", 0) == 0; }));
  }
};

TEST_F(FifteenTilesTest, TheLabelsHoldOneToFifteenOnceEachWithoutGravity) {
  std::vector<int> shown;
  for (const auto& text : Quindici::Inst()->cubeTexts) shown.push_back(std::stoi(text->text));
  ASSERT_EQ(shown.size(), 15u);
  std::vector<int> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(sorted[size_t(i)], i + 1);
  EXPECT_EQ(Engine::Physics2D::Gravity(), glm::vec2(0.0f));
}

TEST_F(FifteenTilesTest, TilesMeetingFasterThanTwoClickInTurnAndBuzz) {
  OnlyTwo(0, 1);
  body(0).SetVelocity({4.0f, 0.0f});
  Seconds(0.5f);
  ASSERT_GE(Clicks(), 1);
  EXPECT_EQ(sounds.front(), "Audio/FifteenTiles/Click1");
  EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), 15), Clicks());
  body(0).SetPosition({-1.2f, -0.45f});
  body(1).SetPosition({0.3f, -0.45f});
  body(1).SetVelocity({0.0f, 0.0f});
  Frames(2);
  body(0).SetVelocity({4.0f, 0.0f});
  Seconds(0.5f);
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), "Audio/FifteenTiles/Click2"), 1);  // each tile's next clip
}

TEST_F(FifteenTilesTest, SlowTouchesStaySilent) {
  OnlyTwo(0, 1);
  body(0).SetVelocity({1.5f, 0.0f});
  Seconds(1.0f);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(FifteenTilesTest, AFingerPushesATile) {
  OnlyTwo(0, 1);
  const glm::vec3 from = tile(0).transform().Position();
  DragWorld(from, from + glm::vec3(0.0f, -1.5f, 0.0f), 20, true);
  Seconds(0.3f);
  Up();
  EXPECT_LT(tile(0).transform().Position().y, from.y - 0.8f);
}

// Every active tile sits on a cell of its own, upright.
void ExpectOnTheGrid(const Quindici& quindici) {
  std::vector<int> cells;
  for (const auto& body : quindici.tiles) {
    if (!body->gameObject().ActiveInHierarchy()) continue;
    int cell = -1;
    for (int c = 0; c < 16; ++c)
      if (glm::distance(body->Position(), quindici.Cell(c)) < 0.02f) cell = c;
    EXPECT_GE(cell, 0) << body->gameObject().Name() << " at " << body->Position().x << ", " << body->Position().y;
    EXPECT_NEAR(std::remainder(body->Rotation(), 360.0f), 0.0f, 0.5f) << body->gameObject().Name();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 0) << "two tiles on cell " << cell;
    cells.push_back(cell);
  }
}

TEST_F(FifteenTilesTest, ATilePushedIntoTheGapSettlesThereAndTheGridStaysSquare) {
  const Quindici& quindici = *Quindici::Inst();
  ExpectOnTheGrid(quindici);  // laid out in rows from the start
  // Tile 14 sits left of the empty corner cell 15: pushed most of the way, it slides the rest by itself.
  const glm::vec3 from = tile(14).transform().Position();
  DragWorld(from, from + glm::vec3(0.8f, 0.0f, 0.0f), 20);
  Seconds(2.5f);
  EXPECT_LT(glm::distance(body(14).Position(), quindici.Cell(15)), 0.02f);
  ExpectOnTheGrid(quindici);
}

TEST_F(FifteenTilesTest, TilesKnockedAskewAndLooseComeBackUprightOnCellsOfTheirOwn) {
  body(5).SetRotation(35.0f);
  body(5).SetVelocity({3.0f, 2.0f});
  body(10).SetRotation(-50.0f);
  body(10).SetAngularVelocity(200.0f);
  Seconds(4.0f);
  ExpectOnTheGrid(*Quindici::Inst());
}

}  // namespace
}  // namespace Kestrune::Game::Testing
