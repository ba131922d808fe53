/*
 * Drives a scrolling list with simulated pointer input and checks where its content, buttons and
 * scrollbar end up. SetUp builds a masked view, a content column whose height follows from its
 * buttons, and a scrollbar linked to the view; listeners record clicks and bar values in the
 * fixture's vectors. Two scales run opposite ways: scrolled() grows from the top down, while the
 * normalized position and the bar's value fall from 1 at the top to 0 at the bottom. Where Drag is
 * given true, the finger stays down until Up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI::Testing {
namespace {

// A vertical list 800 high in the middle of the screen: 30 buttons of 100 with 20 between them, so
// 3580 of content, 2780 of it out of view; a scrollbar beside it.
class ScrollRectTest : public UIAppTest {
 protected:
  void SetUp() override {
    Start([this] {
      Transform& root = CreateCanvas("Canvas").transform();
      RectTransform& view = Place(CreateElement("Levels", &root), {0, 0}, {540, 960}, {600, 800});
      view.gameObject().AddComponent<Image>()->SetColor({1, 1, 1, 0.3f});
      view.gameObject().AddComponent<RectMask2D>();
      RectTransform& content = CreateElement("Content", &view.transform());
      content.SetAnchors({0, 1}, {1, 1});
      // With anchors and pivot on the view's top edge, the anchored y is exactly the distance
      // scrolled, and the fitted height grows downward.
      content.SetPivot({0.5f, 1});
      content.SetSizeDelta({0, 0});
      auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
      column->spacing = 20;
      column->childForceExpandHeight = false;
      content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
      for (int i = 0; i < 30; ++i) {
        RectTransform& item = CreateElement("Item", &content.transform());
        item.gameObject().AddComponent<LayoutElement>()->preferredHeight = 100;
        item.gameObject().AddComponent<Image>();
        // i is captured by value, so each button reports its own number, counted from 0 at the
        // top.
        item.gameObject().AddComponent<Button>()->onClick.Add([this, i] { clicked.push_back(i); });
      }
      RectTransform& bar = Place(CreateElement("Scrollbar", &root), {0, 0}, {880, 960}, {30, 800});
      bar.gameObject().AddComponent<Image>();
      RectTransform& handle = CreateElement("Handle", &bar.transform());
      handle.Stretch();
      handle.gameObject().AddComponent<Image>();
      scrollbar = bar.gameObject().AddComponent<Scrollbar>();
      scrollbar->handleRect = &handle;
      scrollbar->onValueChanged.Add([this](float v) { barValues.push_back(v); });

      scroll = view.gameObject().AddComponent<ScrollRect>();
      scroll->content = &content;
      scroll->horizontal = false;
      scroll->verticalScrollbar = scrollbar;
      // The local reference hides the member of the same name, hence the this.
      this->content = &content;
    });
  }
  // The listeners capture this and write to clicked and barValues, which are destroyed before the
  // members of the base class. Dropping the app here makes sure it goes while they still exist.
  void TearDown() override { app.reset(); }

  float scrolled() const { return content->AnchoredPosition().y; }  // 0 at the top, 2780 at the bottom

  ScrollRect* scroll = nullptr;
  Scrollbar* scrollbar = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> clicked;
  std::vector<float> barValues;
};

TEST_F(ScrollRectTest, AFlickCoastsOnAndComesToRestWithinTheEnds) {
  // 0.4 from the bottom is 0.6 of the way down, 1668 of 2780. After the 400 of the drag, 712 is
  // left before the end, near enough for the coasting to run past it.
  scroll->SetVerticalNormalizedPosition(0.4f);
  const float start = scrolled();
  EXPECT_NEAR(start, 0.6f * 2780, 0.5f);
  Drag({540, 700}, {540, 1100}, 4, true);  // 400 up in a fifteenth of a second
  EXPECT_NEAR(scrolled(), start + 400, 1) << "the content follows the finger";
  Up();
  Frames(10);
  EXPECT_GT(scrolled(), start + 400 + 200) << "it coasts on after the finger lifts";
  Frames(600);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0)) << "and stops";
  EXPECT_NEAR(scrolled(), 2780, 0.5f) << "pulled back to the end it ran past";
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRectTest, PulledPastTheTopItStretchesLikeARubberBandAndSpringsBack) {
  Drag({540, 1100}, {540, 700}, 20, true);  // 400 down, past the top
  // Negative, since the content was already at its top. The two checks hold the stretch between 50
  // and 250 for 400 of finger travel, without fixing the exact resistance.
  const float pulled = scrolled();
  EXPECT_LT(pulled, -50) << "it moves down";
  EXPECT_GT(pulled, -400 + 150) << "but less than the finger";
  Up();
  Frames(90);
  EXPECT_NEAR(scrolled(), 0, 0.5f) << "back at the top";
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, AButtonInTheListClicksOnATapAndLetsADragScroll) {
  Tap({540, 1070});  // the third item, centred 240 + 50 below the view's top at 1360
  EXPECT_EQ(clicked, std::vector<int>{2});
  clicked.clear();
  // The fifth item covers 780 to 880, so the press lands on it. It moves up with the finger, which
  // lifts at 1100 over that same button; it is the drag, not leaving the button, that must prevent
  // the click.
  Drag({540, 800}, {540, 1100}, 30, true);  // from the fifth item, up
  EXPECT_NEAR(scrolled(), 300, 0.5f);
  Up();
  Frames();
  EXPECT_TRUE(clicked.empty()) << "a drag over a button is no click";
}

TEST_F(ScrollRectTest, TheScrollbarFollowsTheListAndDrivesIt) {
  EXPECT_FLOAT_EQ(scrollbar->Value(), 1) << "at the top";
  EXPECT_NEAR(scrollbar->Size(), 800.0f / 3580.0f, 1e-4f);
  // Drops whatever was reported while the list was being set up, so the values checked below come
  // from the drag.
  barValues.clear();
  Drag({540, 700}, {540, 1000}, 30);
  ASSERT_FALSE(barValues.empty()) << "its listeners hear the list move";
  // 300 scrolled out of 2780 leaves the bar at about 0.892.
  EXPECT_NEAR(barValues.back(), 1 - 300.0f / 2780.0f, 0.01f);

  scrollbar->SetValue(0);
  Frames();
  EXPECT_NEAR(scrolled(), 2780, 0.5f) << "the bar at the bottom brings the list to its end";
  // Dragging the handle from the bottom up to the middle of the bar.
  const float handleCentre = 960 - 400 + 800 * scrollbar->Size() * 0.5f;
  // The handle is 800 x 800 / 3580, about 179 long, so its centre starts near 560 + 89 = 649 and
  // it has about 621 of travel. Half of that brings the centre to 960, the middle of the bar,
  // which must match the middle of the list.
  Drag({880, handleCentre}, {880, handleCentre + (800 - 800 * scrollbar->Size()) * 0.5f}, 10);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace Kestrune::Engine::UI::Testing
