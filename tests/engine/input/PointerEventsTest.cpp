/*
 * Drives PointerEventSystem with made-up touches, one call of Process per frame, and compares the
 * events it returns as a line of text. Process looks up what lies under each finger through the
 * registered raycasters, here plain rectangles. Between frames the system remembers what each
 * finger pressed and hovers, so the frames within a test build on each other and their order
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"

namespace Kestrune::Engine {
namespace {

// Rectangles on the screen, each an object with an id.
class FakeRaycaster : public PointerRaycaster {
 public:
  // A target counts as hit on its edges too. A smaller distance is nearer, and takesDrag is passed
  // on with the hit to say whether the target wants drags.
  struct Box {
    PointerTargetId target;
    glm::vec2 min, max;
    float distance = 1.0f;
    bool takesDrag = true;
  };

  explicit FakeRaycaster(std::vector<Box> boxes, int priority = 0) : boxes_(std::move(boxes)), priority_(priority) {}

  // Hits are appended in the order of the boxes, unsorted; putting them in order is left to the
  // system under test.
  void Raycast(glm::vec2 p, std::vector<PointerHit>& hits) const override {
    for (const Box& b : boxes_)
      if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y)
        hits.push_back({b.target, b.distance, b.takesDrag});
  }
  int Priority() const override { return priority_; }

 private:
  std::vector<Box> boxes_;
  int priority_;
};

Touch touch(TouchPhase phase, glm::vec2 at, glm::vec2 delta = glm::vec2(0.0f), int32_t id = 0) {
  return {.fingerId = id, .position = at, .deltaPosition = delta, .phase = phase};
}

// "Enter 1, Down 1, Over 1": what a frame sent, compactly.
std::string describe(const std::vector<PointerEvent>& events) {
  // The event type is used as the index, so this list must keep the order of the PointerEventType
  // values.
  static const char* const names[] = {"Enter", "Exit", "Over", "Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag"};
  std::string out;
  for (const PointerEvent& e : events) {
    if (!out.empty()) out += ", ";
    out += std::string(names[int(e.type)]) + " " + std::to_string(e.target);
  }
  return out;
}

class PointerEventsTest : public ::testing::Test {
 protected:
  // Two buttons side by side: 1 takes drags, 2 does not.
  std::shared_ptr<FakeRaycaster> world = std::make_shared<FakeRaycaster>(std::vector<FakeRaycaster::Box>{
      {1, {0, 0}, {100, 100}}, {2, {200, 0}, {300, 100}, 1.0f, false}});
  PointerEventSystem events;

  // The system does not keep a raycaster alive, as the last test shows, so the fixture's own
  // pointer has to hold this one.
  void SetUp() override { events.AddRaycaster(world); }

  std::string frame(std::vector<Touch> touches) { return describe(events.Process(touches)); }
};

TEST_F(PointerEventsTest, TapOnATargetEntersPressesClicksAndExits) {
  // A press sends Over in the same frame as Enter and Down. On release there is no Over; the
  // finger is gone, so Exit closes the hover instead.
  EXPECT_EQ(frame({touch(TouchPhase::Began, {50, 50})}), "Enter 1, Down 1, Over 1");
  EXPECT_EQ(frame({touch(TouchPhase::Stationary, {50, 50})}), "Over 1");
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {50, 50})}), "Up 1, Click 1, Exit 1");
  EXPECT_EQ(frame({}), "");
}

TEST_F(PointerEventsTest, DragPastTheThresholdBeginsADragAndLosesTheClick) {
  frame({touch(TouchPhase::Began, {50, 50})});
  // 5 pixels from the press is still within the threshold, so it remains a possible click.
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {55, 50}, {5, 0})}), "Over 1");
  // Now 12 pixels from the press. BeginDrag and the first Drag come in the same frame, so the
  // movement that started the drag is not lost.
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {62, 50}, {7, 0})}), "BeginDrag 1, Drag 1, Over 1");
  // Out of the target: the drag stays with the pressed target.
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {150, 50}, {88, 0})}), "Exit 1, Drag 1");
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {50, 50}, {-100, 0})}), "Enter 1, Drag 1, Over 1");
  // The finger is back over the pressed target, but the drag has used up the click.
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {50, 50})}), "Up 1, EndDrag 1, Exit 1");
}

TEST_F(PointerEventsTest, ATargetThatTakesNoDragStillClicksAfterMoving) {
  frame({touch(TouchPhase::Began, {210, 50})});
  // 80 pixels is far past the threshold, yet both points lie within target 2 (200 to 300). With no
  // drag to begin, the press keeps its click.
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {290, 50}, {80, 0})}), "Over 2");
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {290, 50})}), "Up 2, Click 2, Exit 2");
}

TEST_F(PointerEventsTest, ReleaseOverAnotherTargetIsNoClick) {
  frame({touch(TouchPhase::Began, {250, 50})});
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {50, 50}, {-200, 0})}), "Exit 2, Enter 1, Over 1");
  // Up goes to the target that was pressed, Exit to the one under the finger. They differ here, so
  // there is no Click.
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {50, 50})}), "Up 2, Exit 1");
}

TEST_F(PointerEventsTest, AFingerPressedOnNothingEntersTargetsItSlidesInto) {
  // x = 150 lies in the gap between the two buttons. No target holds the press, so target 1 later
  // gets hover events but no Down, Up or Click.
  EXPECT_EQ(frame({touch(TouchPhase::Began, {150, 50})}), "");
  EXPECT_EQ(frame({touch(TouchPhase::Moved, {50, 50}, {-100, 0})}), "Enter 1, Over 1");
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {50, 50})}), "Exit 1");
}

TEST_F(PointerEventsTest, ASwipeWithinTheReleaseFrameStillDrags) {
  frame({touch(TouchPhase::Began, {20, 50})});
  // The 40 pixels arrive together with the release. The drag has to be opened before Up, or the
  // swipe would be taken for a click.
  EXPECT_EQ(frame({touch(TouchPhase::Ended, {60, 50}, {40, 0})}), "BeginDrag 1, Drag 1, Up 1, EndDrag 1, Exit 1");
}

TEST_F(PointerEventsTest, EachFingerKeepsItsOwnPressAndHover) {
  // Events are grouped by finger in the order of the touches, not by type.
  EXPECT_EQ(frame({touch(TouchPhase::Began, {50, 50}, {}, 0), touch(TouchPhase::Began, {250, 50}, {}, 1)}),
            "Enter 1, Down 1, Over 1, Enter 2, Down 2, Over 2");
  EXPECT_EQ(frame({touch(TouchPhase::Stationary, {50, 50}, {}, 0), touch(TouchPhase::Ended, {250, 50}, {}, 1)}),
            "Over 1, Up 2, Click 2, Exit 2");
  // The events themselves are kept here, because the text leaves out which pointer sent them.
  const auto last = events.Process(std::vector{touch(TouchPhase::Ended, {50, 50}, {}, 0)});
  ASSERT_EQ(describe(last), "Up 1, Click 1, Exit 1");
  EXPECT_EQ(last[0].pointerId, 0);
}

TEST_F(PointerEventsTest, CancelledOrVanishedFingersReleaseWithoutAClick) {
  frame({touch(TouchPhase::Began, {50, 50})});
  EXPECT_EQ(frame({touch(TouchPhase::Canceled, {50, 50})}), "Up 1, Exit 1");
  frame({touch(TouchPhase::Began, {50, 50}, {}, 3)});
  // Finger 3 is missing from the list without having ended. The system notices this by itself and
  // releases the target under that finger's id.
  const auto gone = events.Process({});
  EXPECT_EQ(describe(gone), "Up 1, Exit 1");
  EXPECT_EQ(gone[0].pointerId, 3);
}

TEST_F(PointerEventsTest, HigherPriorityComesFirstThenTheNearest) {
  // Priority 10 wins although its distance of 9 is the largest. The other two share priority 0, so
  // 0.5 comes before the 1.0 of the fixture's box.
  auto ui = std::make_shared<FakeRaycaster>(std::vector<FakeRaycaster::Box>{{10, {0, 0}, {100, 100}, 9.0f}}, 10);
  auto near = std::make_shared<FakeRaycaster>(std::vector<FakeRaycaster::Box>{{20, {0, 0}, {100, 100}, 0.5f}});
  events.AddRaycaster(ui);
  events.AddRaycaster(near);
  auto ids = [&] {
    std::vector<PointerTargetId> out;
    for (const PointerHit& h : events.RaycastAll({50, 50})) out.push_back(h.target);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<PointerTargetId>{10, 20, 1}));
  ui.reset();  // a canvas that is gone is skipped
  EXPECT_EQ(ids(), (std::vector<PointerTargetId>{20, 1}));
  // Target 1 lies under the finger as well, but just the first hit receives events.
  EXPECT_EQ(frame({touch(TouchPhase::Began, {50, 50})}), "Enter 20, Down 20, Over 20");
}

}  // namespace
}  // namespace Kestrune::Engine
