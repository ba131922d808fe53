// The X-ray scanner played through its scene: the start button, the bar held between its ends with the
// X-ray image standing still under the moving window, one finish at the top, a new scan, and a new picture
// chosen mid-scan putting everything back.
#include <gtest/gtest.h>

#include <string>

#include "../ToyTestKit.h"
#include "client/ModGame.h"
#include "engine/ui/Toggle.h"
#include "game/ToolSetBar.h"
#include "game/xray/Xray.h"

namespace Kestrune::Game::Testing {
namespace {

class XrayTest : public ToyTest {
 protected:
  void SetUp() override {
    // The record lives outside the scene, so a picture chosen in one test would carry over into
    // the next. It is cleared and given its three entries before the scene opens.
    ToolSetRecord(ToolSetKind::Xray) = {};
    ToolSetRecord(ToolSetKind::Xray).adList = {1, 1, 1};
    ASSERT_NO_FATAL_FAILURE(Open("Xray"));
  }
  static ScrollrectContentManager_Xray& xray() { return *ScrollrectContentManager_Xray::Inst(); }
  // Looked up afresh on each call, because choosing another picture replaces the current content
  // and its bar.
  static MaskMove_Xray& bar() { return *xray().currentContent->move->GetComponent<MaskMove_Xray>(); }
  // The bar dragged from where it is by `dy` canvas units.
  void DragBar(float dy, bool hold = false) {
    // The drag begins at the bar's present place, so calls in a row carry on from where the last
    // one left it.
    const glm::vec2 at = CanvasOf(bar().gameObject());
    Drag(at, at + glm::vec2(0.0f, dy), 12, hold);
  }
};

TEST_F(XrayTest, StartShowsTheBarAtTheBottomAndDraggingBelowItKeepsItThere) {
  EXPECT_TRUE(xray().startScanning->ActiveSelf());
  EXPECT_FALSE(xray().currentContent->move->ActiveSelf());
  Tap("BtnStartScanning");
  EXPECT_FALSE(xray().startScanning->ActiveSelf());
  EXPECT_FALSE(xray().continueScanning->ActiveSelf());
  EXPECT_EQ(Count(xray().ac_Xray), 1);
  ASSERT_TRUE(xray().currentContent->move->ActiveSelf());
  EXPECT_FLOAT_EQ(bar().LocalY(), MaskMove_Xray::kBottom);
  // Pulling down from the lowest place must change nothing; the bar is held at its bottom end.
  DragBar(-200.0f);
  EXPECT_FLOAT_EQ(bar().LocalY(), MaskMove_Xray::kBottom);
  DragBar(300.0f);
  const float y = bar().LocalY();
  EXPECT_GT(y, MaskMove_Xray::kBottom + 200.0f);
  EXPECT_FLOAT_EQ(bar().rect_Mask->transform().LocalPosition().y, y);
  // The window moves by y and the image inside it by -y, so the two cancel: with the window at 300
  // the image sits at -300 and seems to stand still.
  EXPECT_FLOAT_EQ(bar().rect_Xray->transform().LocalPosition().y, -y) << "the X-ray image stays put on screen";
  EXPECT_EQ(xray().finishes, 0);
}

TEST_F(XrayTest, TheTopFinishesOnceAndTheContinueButtonStartsANewScan) {
  Tap("BtnStartScanning");
  // The finger stays down after reaching the top and then moves 300 further, so a finish triggered
  // by every move past the end would be counted more than once.
  DragBar(1400.0f, true);
  Move(CanvasOf(bar().gameObject()) + glm::vec2(0.0f, 300.0f));
  Frames(3);
  Up();
  Frames();
  EXPECT_EQ(xray().finishes, 1);
  EXPECT_EQ(Count(xray().ac_Win), 1);
  EXPECT_FALSE(xray().currentContent->move->ActiveSelf()) << "the bar goes with the finish";
  EXPECT_FALSE(xray().currentContent->mask->ActiveSelf());
  ASSERT_TRUE(xray().continueScanning->ActiveSelf());
  Tap("BtnContinueScanning");
  EXPECT_FALSE(xray().continueScanning->ActiveSelf());
  EXPECT_FLOAT_EQ(bar().LocalY(), MaskMove_Xray::kBottom);
  // One scan sound for each of the two starts.
  EXPECT_EQ(Count(xray().ac_Xray), 2);
}

TEST_F(XrayTest, AnotherPictureChosenMidScanResetsTheScan) {
  Tap("BtnStartScanning");
  DragBar(400.0f);
  // Kept so that the old content can still be checked after the switch, when currentContent points
  // to another one.
  XrayContentManager* first = xray().currentContent.get();
  // Entry 2 is the last of the three set up above; switching its toggle on stands in for the
  // player's tap.
  xray().adContent->Entry(2)->Toggle()->SetIsOn(true);
  Frames(2);
  EXPECT_FALSE(first->move->ActiveSelf());
  EXPECT_FALSE(first->gameObject().ActiveSelf());
  EXPECT_NE(xray().currentContent.get(), first);
  EXPECT_TRUE(xray().currentContent->gameObject().ActiveSelf());
  EXPECT_FALSE(xray().currentContent->move->ActiveSelf());
  EXPECT_TRUE(xray().startScanning->ActiveSelf());
  EXPECT_FALSE(xray().continueScanning->ActiveSelf());
  // The choice is also written to the record, outside the scene.
  EXPECT_EQ(ToolSetRecord(ToolSetKind::Xray).index, 2);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
