// The drink can shelf through its scene: cans tapped open, rows that fill up and close again.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/scene/Transform.h"
#include "game/drinkcans/DrinkCan.h"

namespace Kestrune::Game::Testing {
namespace {

// Each can carries two signs of its state that may disagree: isMouseDown flips at once, while the
// pictures take time to fade. The tests therefore check both.
class DrinkCansTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("DrinkCans", 9));
    ASSERT_NE(ShelfManager::Inst(), nullptr);
  }
  static ShelfManager& shelf() { return *ShelfManager::Inst(); }
  // Dereferenced unchecked, so the scene must hold objects named Row0, Row1 and so on.
  DrinkCanManager& row(int r) const { return *Find<DrinkCanManager>("Row" + std::to_string(r)); }
  DrinkCan& can(int r, int i) const { return *row(r).DrinkCans[size_t(i)]; }
  void TapCan(int r, int i) { TapWorld(can(r, i).transform().Position()); }
  // The last tap fills the row, so on return its cans already count as closed while their open
  // pictures still fade.
  void OpenRow(int r) {
    for (int i = 0; i < int(row(r).DrinkCans.size()); ++i) TapCan(r, i);
  }
  // Looks closed: the closed picture shown and the open one hidden.
  bool LooksClosed(int r, int i) const {
    return can(r, i).sprRenderOn->gameObject().ActiveSelf() && !can(r, i).sprRenderOff->gameObject().ActiveSelf();
  }
  // Full alpha is required, so a can halfway through its fade is neither open nor closed here.
  bool LooksOpen(int r, int i) const {
    return !can(r, i).sprRenderOn->gameObject().ActiveSelf() && can(r, i).sprRenderOff->gameObject().ActiveSelf() &&
           can(r, i).sprRenderOff->color.a == 1.0f;
  }
  // Summed over the three clips, so a test need not know which one a tap plays.
  int Fizzes() const { return Count("Audio/DrinkCans/Fizz0") + Count("Audio/DrinkCans/Fizz1") + Count("Audio/DrinkCans/Fizz2"); }
};

TEST_F(DrinkCansTest, ATapOpensAClosedCanWithAFizzAndTappingItAgainDoesNothing) {
  EXPECT_TRUE(LooksClosed(1, 2));
  TapCan(1, 2);
  EXPECT_TRUE(can(1, 2).isMouseDown);
  EXPECT_TRUE(LooksOpen(1, 2));
  EXPECT_EQ(shelf().score, 1);
  EXPECT_EQ(shelf().countText->text, "1");
  EXPECT_EQ(Fizzes(), 1);
  TapCan(1, 2);
  Seconds(2.0f);
  EXPECT_EQ(shelf().score, 1);
  EXPECT_EQ(Fizzes(), 1);
  EXPECT_TRUE(LooksOpen(1, 2));
}

TEST_F(DrinkCansTest, AFullRowHopsAndClosesAloneWhileOtherRowsKeepTheirOpenCans) {
  // A lone open can in another row, to show that closing is per row. It also gives the first
  // point: 1 + 4 taps in row 0 = 5.
  TapCan(2, 0);
  const float home = row(0).transform().Position().y;
  OpenRow(0);
  EXPECT_EQ(shelf().score, 5);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(can(0, i).isMouseDown);  // closed at once, fading out
  Seconds(DrinkCanManager::kHopDelay + DrinkCanManager::kHopUp);
  // The tolerance allows for whole frames not landing exactly on the peak of the hop.
  EXPECT_NEAR(row(0).transform().Position().y, home + DrinkCanManager::kHopHeight, 0.02f);
  Seconds(DrinkCanManager::kHopDown + 0.1f);
  EXPECT_FLOAT_EQ(row(0).transform().Position().y, home);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(LooksClosed(0, i)) << i;
  EXPECT_TRUE(LooksOpen(2, 0));
  EXPECT_FLOAT_EQ(row(2).transform().Position().y, row(2).oringin.y);
}

TEST_F(DrinkCansTest, ACanTappedWhileItFadesClosedStaysOpenAndItsRowStillRecovers) {
  OpenRow(1);
  Seconds(0.5f);  // halfway through the closing fade
  TapCan(1, 2);
  // Four taps filled the row and the fifth reopened a can; closing takes no points away.
  EXPECT_EQ(shelf().score, 5);
  Seconds(1.5f);
  EXPECT_TRUE(can(1, 2).isMouseDown);
  EXPECT_TRUE(LooksOpen(1, 2));
  for (int i : {0, 1, 3}) EXPECT_TRUE(LooksClosed(1, i)) << i;

  // Can 2 is still open, so three taps fill the row again: 5 + 3 = 8.
  for (int i : {0, 1, 3}) TapCan(1, i);
  Seconds(1.8f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(LooksClosed(1, i)) << i;
  EXPECT_EQ(shelf().score, 8);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
