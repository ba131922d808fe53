// The tissue box through its scene: drags in every direction, the pile and the box emptying over sixteen
// pulls, and the refill after the last one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../ToyTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boxtissues/BoxTissues.h"

namespace Kestrune::Game::Testing {
namespace {

constexpr glm::vec2 kMiddle{540.0f, 900.0f};
constexpr const char* kPull = "Audio/BoxTissues/Pull";

class BoxTissuesTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("BoxTissues", 4));
    ASSERT_NE(BoxTissues::Inst(), nullptr);
  }
  static BoxTissues& box() { return *BoxTissues::Inst(); }
  // Canvas y points up here, so a negative by.y is a downward drag.
  void DragBy(glm::vec2 by, int frames = 10) { Drag(kMiddle, kMiddle + by, frames); }
  // The 1.1 s outlast an ordinary pull, so the next drag is accepted. The sixteenth pull needs
  // longer, because the refill follows it.
  void PullOnce() {
    DragBy({0.0f, -300.0f});
    Seconds(1.1f);
  }
  // The pile stage shown (-1: none) and the box image shown.
  static int Stage() {
    int shown = -1;
    // A second active stage turns the result into -2, and it stays -2, so overlapping stages match
    // no expected value.
    for (size_t i = 0; i < box().objTissues.size(); ++i)
      if (box().objTissues[i]->ActiveSelf()) shown = shown == -1 ? int(i) : -2;
    return shown;
  }
  static int BoxImage() {
    for (size_t i = 0; i < box().sprList.size(); ++i)
      if (box().img_Tissues->sprite() == box().sprList[i]) return int(i);
    return -1;
  }
  static float SheetY() { return box().rect->AnchoredPosition().y; }
};

TEST_F(BoxTissuesTest, SidewaysAndUpwardDragsDoNothingAndADownwardOneThenPulls) {
  DragBy({300.0f, 0.0f});
  DragBy({0.0f, 300.0f});
  DragBy({-300.0f, 40.0f});
  Seconds(1.1f);
  EXPECT_EQ(box().count, 0);
  EXPECT_EQ(Count(kPull), 0);
  DragBy({0.0f, -300.0f});
  Seconds(0.5f);
  EXPECT_EQ(box().count, 1);
  EXPECT_EQ(Count(kPull), 1);
  EXPECT_LT(SheetY(), BoxTissues::kRestY - 100.0f);  // on its way down
}

TEST_F(BoxTissuesTest, ALongDragPullsOnceAndNoPullStartsDuringAPull) {
  // The drag covers 1200 units, four times what PullOnce uses, but is one gesture and so one pull.
  // Its 40 frames last about 0.67 s, so the drag after it still falls within the pull.
  Drag(kMiddle + glm::vec2(0.0f, 600.0f), kMiddle + glm::vec2(0.0f, -600.0f), 40);
  EXPECT_EQ(box().count, 1);
  DragBy({0.0f, -300.0f});  // still pulling
  Seconds(1.0f);
  EXPECT_EQ(box().count, 1);
  PullOnce();
  EXPECT_EQ(box().count, 2);
}

TEST_F(BoxTissuesTest, ThePulledSheetFadesAsTheNextPeeksOutAndTheBoxIsNeverLeftBare) {
  auto alpha = [] { return box().rect->gameObject().GetComponent<Engine::UI::Image>()->color().a; };
  ASSERT_TRUE(box().nextSheet);
  EXPECT_FALSE(box().nextSheet->gameObject().ActiveSelf()) << "at rest one sheet hangs from the mouth";
  DragBy({0.0f, -300.0f});
  Seconds(0.7f);
  EXPECT_TRUE(box().nextSheet->gameObject().ActiveSelf());
  EXPECT_GT(box().nextSheet->transform().LocalScale().y, 0.3f) << "the next sheet shows in the mouth";
  EXPECT_LT(alpha(), 0.8f) << "the pulled one fades on its way down";
  Seconds(0.5f);
  // The same rect serves for each sheet: after the pull it is back at rest, opaque and upright,
  // and nextSheet is hidden until the next pull.
  EXPECT_FLOAT_EQ(SheetY(), BoxTissues::kRestY);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_NEAR(box().rect->transform().LocalEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_FALSE(box().nextSheet->gameObject().ActiveSelf());
}

TEST_F(BoxTissuesTest, SixteenPullsShowThePileStagesAndTheLastIsSilentAndRefillsASecondLater) {
  // After pull n: (pile stage, box image).
  const std::vector<std::pair<int, int>> expected{{-1, 0}, {0, 1}, {0, 1}, {0, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3},
                                                  {2, 3},  {3, 4}, {3, 4}, {3, 4}, {4, 5}, {4, 5}, {5, 6}};
  // expected[n] belongs to pull n + 1: index 4, the fifth pull, shows stage 1 and box image 2. The
  // sixteenth is handled separately below because it refills the box.
  for (size_t n = 0; n < expected.size(); ++n) {
    PullOnce();
    ASSERT_EQ(box().count, int(n) + 1);
    EXPECT_EQ(Stage(), expected[n].first) << "after pull " << n + 1;
    EXPECT_EQ(BoxImage(), expected[n].second) << "after pull " << n + 1;
  }
  EXPECT_EQ(Count(kPull), 15);

  DragBy({0.0f, -300.0f});
  // This moment lies after the sheet's travel but before the refill, the only time its full
  // distance can be read.
  Seconds(1.02f);  // the last sheet has gone all the way
  EXPECT_EQ(box().count, 16);
  EXPECT_EQ(Count(kPull), 15);
  EXPECT_NEAR(SheetY(), BoxTissues::kRestY - BoxTissues::kLastPullDistance, 1.0f);
  DragBy({0.0f, -300.0f});  // during the refill second: ignored
  // With the 1.02 s above and about 0.17 s of dragging, this passes 2 s, by which time the refill
  // is done.
  Seconds(1.0f);
  EXPECT_EQ(box().count, 0);
  EXPECT_EQ(Stage(), -1);
  EXPECT_EQ(BoxImage(), 0);
  EXPECT_FLOAT_EQ(SheetY(), BoxTissues::kRestY);
  EXPECT_FLOAT_EQ(box().rect->gameObject().GetComponent<Engine::UI::Image>()->color().a, 1.0f) << "the new box's sheet shows";
  PullOnce();
  EXPECT_EQ(box().count, 1);
  // Fifteen audible pulls, a silent sixteenth and this one make 16 sounds.
  EXPECT_EQ(Count(kPull), 16);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
