/*
 * Checks how anchors, pivot, size delta and anchored position turn into a size, a local position
 * and world corners, and how they read back after a change. gtest builds a new fixture for each
 * test, so each starts with its own runtime and one parent of known size, and compares the
 * children it hangs there with numbers worked out by hand. Corner 0 is the lower left, 1 the upper
 * left and 2 the upper right. The parent stands off the world's origin, so a result left in the
 * parent's units does not pass for a world one.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI {
namespace {

// A failure is reported at the lines in here, so `what` has to tell which check of which test it
// was. Both axes are checked even when the first one fails.
void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 1000 x 800 parent centred on (100, 50) in the world.
class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    // The runtime member is already constructed when this body runs. The fixture only borrows the
    // element and does not delete it.
    parent = &CreateElement("Parent");
    parent->SetSizeDelta({1000.0f, 800.0f});
    parent->transform().SetPosition({100.0f, 50.0f, 0.0f});
  }
  RectTransform& child(const char* name, Transform* under = nullptr) {
    return CreateElement(name, under ? under : &parent->transform());
  }

  Runtime runtime;
  RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 size, local, lowLeft;  // lowLeft in the parent's units
  };
  // Size is the anchors' span of the parent plus sizeDelta: with margins, 1000 - 40 by 800 - 20.
  // Local is the anchor point plus the anchored position: for the upper left, (-500, 400) + (10,
  // -20) = (-490, 380). The lower left then lies pivot * size away from it: 380 - 1 * 100 = 280.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {200, 100}, {0, 0}, {-100, -50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {960, 780}, {0, 0}, {-480, -390}},
      {"pinned to the upper left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {200, 100}, {-490, 380},
       {-490, 280}},
      {"a strip along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30}, {1000, 120}, {0, -370},
       {-500, -370}},
      {"hung from the right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 200}, {-20, 0}, {300, 200}, {480, 0},
       {180, -100}},
      {"anchors spanning the middle", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {50, 0}, {500, 400},
       {50, 0}, {-200, -200}},
  };
  for (const Case& c : cases) {
    RectTransform& r = child(c.what);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchored);
    expectNear(r.Size(), c.size, c.what);
    // The rect is measured from the pivot, so its lower-left corner is minus the pivot's share of
    // the size.
    expectNear({r.rect().x, r.rect().y}, -c.pivot * c.size, c.what);
    expectNear(glm::vec2(r.transform().LocalPosition()), c.local, c.what);
    const auto corners = r.GetWorldCorners();
    expectNear(glm::vec2(corners[0]), c.lowLeft + glm::vec2(100, 50), c.what);
    // The diagonal equals the size because nothing here is rotated or scaled.
    expectNear(glm::vec2(corners[2] - corners[0]), c.size, c.what);
  }
}

TEST_F(RectTransformTest, PlaceNewMakesANamedChildPinnedToItsAnchorByItsPivot) {
  RectTransform& badge = PlaceNew(parent->transform(), "Badge", {1.0f, 1.0f}, {-20.0f, -10.0f}, {200.0f, 100.0f},
                                  {1.0f, 1.0f});
  EXPECT_EQ(parent->transform().Find("Badge"), &badge.transform());
  EXPECT_EQ(badge.gameObject().Layer(), parent->gameObject().Layer());
  const auto corners = badge.GetWorldCorners();
  // The parent's upper right corner is (600, 450); the badge hangs from it, 20 in and 10 down.
  expectNear(glm::vec2(corners[2]), {580.0f, 440.0f}, "upper right");
  expectNear(glm::vec2(corners[0]), {380.0f, 340.0f}, "lower left");

  // The badge's centre is (480, 390), so a 40 x 40 icon pivoted at its own middle starts 20 lower
  // and 20 further left.
  RectTransform& centred = PlaceNew(badge.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
  expectNear(glm::vec2(centred.GetWorldCorners()[0]), {460.0f, 370.0f}, "centred by default");
}

TEST_F(RectTransformTest, AResizedParentKeepsAnchoredPositionsAndStretchesWhatIsAnchoredApart) {
  RectTransform& pinned = child("Pinned");
  pinned.SetAnchors({0, 1}, {0, 1});
  pinned.SetPivot({0, 1});
  pinned.SetSizeDelta({200, 100});
  pinned.SetAnchoredPosition({10, -20});
  RectTransform& stretched = child("Stretched");
  stretched.Stretch({20, 10, 20, 10});

  // The parent grows and shrinks around its centre, so its upper-left corner moves to (100 - 300,
  // 50 + 200) while the centre stays at (100, 50).
  parent->SetSizeDelta({600, 400});
  const auto pinnedCorners = pinned.GetWorldCorners();
  expectNear(glm::vec2(pinnedCorners[1]), glm::vec2(100 - 300 + 10, 50 + 200 - 20), "upper left of the pinned one");
  expectNear(pinned.AnchoredPosition(), {10, -20}, "its anchored position");
  expectNear(stretched.Size(), {560, 380}, "the stretched one");
  expectNear(stretched.OffsetMin(), {20, 10}, "its lower-left offset");
  expectNear(stretched.OffsetMax(), {-20, -10}, "its upper-right offset");
}

TEST_F(RectTransformTest, OffsetsEdgesAndInsetsAgree) {
  RectTransform& r = child("Box");
  r.SetAnchors({0, 0}, {1, 1});
  // The lopsided pivot shows that offsets are measured from the anchors to the edges: the size is
  // 1000 - 10 - 30 by 800 - 20 - 40 wherever the pivot lies.
  r.SetPivot({0.2f, 0.7f});
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  expectNear(r.Size(), {960, 740}, "size from offsets");
  expectNear(r.OffsetMin(), {10, 20}, "offset min read back");
  expectNear(r.OffsetMax(), {-30, -40}, "offset max read back");
  const auto c = r.GetWorldCorners();
  expectNear(glm::vec2(c[0]), {100 - 500 + 10, 50 - 400 + 20}, "lower left inside the parent");

  RectTransform& top = child("Top");
  // One call sets one axis, so the second must leave the height and the top inset of the first as
  // they were.
  top.SetInsetAndSizeFromParentEdge(Edge::Top, 50, 200);
  top.SetInsetAndSizeFromParentEdge(Edge::Left, 30, 120);
  const auto t = top.GetWorldCorners();
  expectNear(glm::vec2(t[1]), {100 - 500 + 30, 50 + 400 - 50}, "pinned 50 below the top, 30 from the left");
  expectNear(glm::vec2(t[2] - t[0]), {120, 200}, "its size");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& r = child("Moved");
  r.SetAnchors({0, 0}, {0, 0});
  r.SetSizeDelta({100, 100});
  r.SetAnchoredPosition({50, 60});
  // The anchors sit at the parent's corner, (-500, -400) in its units, so a pivot at (-400, -300)
  // reads back as (100, 100).
  r.transform().SetLocalPosition({-400, -300, 5});  // as a tween or game code would
  expectNear(r.AnchoredPosition(), {100, 100}, "read through the anchors");
  EXPECT_EQ(r.transform().LocalPosition().z, 5.0f);

  // Another parent, keeping the local placement: the anchored position holds in the new parent.
  RectTransform& other = CreateElement("Other");
  other.SetSizeDelta({200, 200});
  r.transform().SetParent(&other.transform(), false);
  expectNear(glm::vec2(r.GetWorldCorners()[0]), {-100 + 100 - 50, -100 + 100 - 50}, "lower left in the new parent");
  // Keeping the world placement instead: the anchored position follows from where it is.
  r.transform().SetParent(&parent->transform(), true);
  expectNear(glm::vec2(r.GetWorldCorners()[0]), {-50, -50}, "still where it was");
  // The 100 x 100 box is pivoted at its middle, now the world's origin, and the parent's
  // lower-left corner is (-400, -350), which gives (400, 350).
  expectNear(r.AnchoredPosition(), {-100 + 500, -50 + 400}, "anchored to the parent's corner");
}

TEST_F(RectTransformTest, ACloneUnderAnotherParentKeepsItsAnchoredLayout) {
  RectTransform& card = child("Card");
  card.SetAnchors({1, 1}, {1, 1});
  card.SetPivot({1, 1});
  card.SetSizeDelta({100, 50});
  card.SetAnchoredPosition({-10, -10});
  RectTransform& small = CreateElement("Small");
  small.SetSizeDelta({300, 200});

  // The copy has to be placed from the new parent's own upper-right corner, (150, 100); carrying
  // over the card's local or world position would put it elsewhere.
  GameObject* copy = Instantiate(card.gameObject(), &small.transform());
  ASSERT_NE(copy, nullptr);
  RectTransform* copied = RectOf(copy->transform());
  ASSERT_NE(copied, nullptr);
  expectNear(glm::vec2(copied->GetWorldCorners()[2]), {150 - 10, 100 - 10}, "upper right of the copy");
  expectNear(glm::vec2(card.GetWorldCorners()[2]), {100 + 500 - 10, 50 + 400 - 10}, "the original stays");
}

}  // namespace
}  // namespace Kestrune::Engine::UI
