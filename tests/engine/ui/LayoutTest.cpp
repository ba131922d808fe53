/*
 * Checks where layout groups put their children and what size a fitted container takes, without a
 * window or a picture. A test adds a group component, gives it children, calls layOut and only
 * then reads rectangles, since positions and sizes are written during the canvas pass. placedIn
 * turns world corners back into distances from the group's upper-left corner, so expected values
 * can be worked out by adding up padding, sizes and spacing. Several tests change a setting or a
 * child and lay out again, and the new pass must replace the old result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI {
namespace {

struct Placed {
  float left, top, width, height;  // from the group's upper-left corner, down and right
};

// The group's own origin is its pivot, so its corner has to be converted too and subtracted. With
// a centred pivot, a 400 x 1000 group has that corner at (-200, 500); a child's at (-190, 470)
// then gives left 10 and top 30. The vertical difference is turned round because y grows upward
// while top is counted downward.
Placed placedIn(const RectTransform& group, const RectTransform& child) {
  const glm::vec3 corner = group.GetWorldCorners()[1];
  const auto c = child.GetWorldCorners();
  // The canvas scales world units; measure in the group's own units.
  const glm::vec3 upperLeft = group.transform().InverseTransformPoint(c[1]);
  const glm::vec3 lowerRight = group.transform().InverseTransformPoint(c[3]);
  const glm::vec3 origin = group.transform().InverseTransformPoint(corner);
  return {upperLeft.x - origin.x, origin.y - upperLeft.y, lowerRight.x - upperLeft.x, upperLeft.y - lowerRight.y};
}

// The tolerance takes up the rounding of the trip through world units and back; the label tells
// which table case or child failed.
void expectPlaced(const Placed& actual, const Placed& expected, const std::string& what) {
  EXPECT_NEAR(actual.left, expected.left, 0.01f) << what << " left";
  EXPECT_NEAR(actual.top, expected.top, 0.01f) << what << " top";
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << " height";
}

// An overlay canvas (laid out by the canvas pass, no window needed) holding one group element.
class LayoutTest : public ::testing::Test {
 protected:
  // runtime is a member, so it is already constructed when this body creates the canvas and the
  // group.
  LayoutTest() {
    canvas = &CreateCanvas("Canvas");
    group = &Place(CreateElement("Group", &canvas->transform()), {0.5f, 0.5f}, {0, 0}, {400, 1000});
  }
  // Without a parent given, the child goes straight into the group. The preferred width is the
  // same 150 for each item; only the heights vary.
  RectTransform& item(const std::string& name, float minHeight, float preferredHeight, float flexibleHeight,
                      Transform* under = nullptr) {
    RectTransform& r = CreateElement(name, under ? under : &group->transform());
    auto* e = r.gameObject().AddComponent<LayoutElement>();
    e->minHeight = minHeight;
    e->preferredHeight = preferredHeight;
    e->flexibleHeight = flexibleHeight;
    e->preferredWidth = 150;
    return r;
  }
  // Call it once children and settings are in place; rectangles read earlier still show the
  // previous pass.
  void layOut() {
    runtime.Step(1.0f / 60.0f);  // wakes what was made, then the canvas pass lays out
    Canvas::ForceUpdateCanvases();
  }

  Runtime runtime;
  Canvas* canvas = nullptr;
  RectTransform* group = nullptr;
};

// In a height of 1000, 70 of padding and 10 of spacing leave 920 for a preferred total of 350. The
// spare 570 goes to B, the only flexible child, or 190 to each when expansion is forced. In 320
// only 240 is left, between the minimum total of 130 and the preferred 350: (240 - 130) / (350 -
// 130) = 0.5, so each child gets halfway between its two heights.
TEST_F(LayoutTest, AColumnPlacesItsChildrenByPaddingSpacingAndWhatTheyAskFor) {
  struct Case {
    const char* what;
    float groupHeight;
    bool controlHeight, expandHeight;
    TextAnchor alignment;
    std::vector<Placed> expected;
  };
  // Children ask for min/preferred/flexible heights (50/100/0), (60/200/1), (20/50/0); padding 10 left,
  // 20 right, 30 top, 40 bottom; spacing 5.
  const Case cases[] = {
      {"room to spare goes to the flexible child", 1000, true, false, TextAnchor::UpperLeft,
       {{10, 30, 370, 100}, {10, 135, 370, 200 + 570}, {10, 910, 370, 50}}},
      {"every child expands when forced", 1000, true, true, TextAnchor::UpperLeft,
       {{10, 30, 370, 100 + 190}, {10, 325, 370, 200 + 190}, {10, 720, 370, 50 + 190}}},
      {"too little room: halfway from min to preferred", 320, true, false, TextAnchor::UpperLeft,
       {{10, 30, 370, 50 + 50 * 0.5f}, {10, 110, 370, 60 + 140 * 0.5f}, {10, 245, 370, 20 + 30 * 0.5f}}},
      {"sizes left alone, the block centred", 1000, false, false, TextAnchor::MiddleCenter,
       {{120, 340, 150, 100}, {120, 445, 150, 100}, {120, 550, 150, 100}}},
  };
  auto* column = group->gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform* children[] = {&item("A", 50, 100, 0), &item("B", 60, 200, 1), &item("C", 20, 50, 0)};
  for (RectTransform* c : children) c->SetSizeDelta({150, 100});
  for (const Case& c : cases) {
    group->SetSizeDelta({400, c.groupHeight});
    // The order is left, right, top, bottom.
    column->padding = {10, 20, 30, 40};
    column->spacing = 5;
    column->childControlHeight = c.controlHeight;
    column->childForceExpandHeight = c.expandHeight;
    // Tied to the height flag, so the last case leaves both dimensions to the children, while the
    // others stretch them to 400 - 10 - 20 = 370 wide.
    column->childControlWidth = c.controlHeight;
    column->childForceExpandWidth = true;
    // Shows only in the last case, as the others fill the whole inner area. There three heights of
    // 100 and two gaps make 310 of the 930 available, so the block starts at 30 + 620 / 2 = 340,
    // and across at 10 + (370 - 150) / 2 = 120.
    column->childAlignment = c.alignment;
    // Earlier cases wrote their sizes into these same children, so the sizes are put back before a
    // case that must not touch them.
    if (!c.controlHeight)
      for (RectTransform* child : children) child->SetSizeDelta({150, 100});
    layOut();
    for (size_t i = 0; i < 3; ++i) expectPlaced(placedIn(*group, *children[i]), c.expected[i], c.what);
  }
}

TEST_F(LayoutTest, ARowSharesSpareRoomAndCanRunBackwards) {
  group->SetSizeDelta({400, 100});
  auto* row = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  // Keeps the children at their preferred height of 40 in a group 100 high.
  row->childForceExpandHeight = false;
  row->reverseArrangement = true;
  RectTransform& a = item("A", 0, 40, 0);
  RectTransform& b = item("B", 0, 40, 0);
  layOut();
  // Preferred widths 150 + 10 + 150 leave 90, split evenly by the forced expansion; B comes first.
  expectPlaced(placedIn(*group, b), {0, 0, 195, 40}, "B");
  // Each child gets 45 of the spare 90, so B takes 195 and A starts after the gap, at 205.
  expectPlaced(placedIn(*group, a), {205, 0, 195, 40}, "A");
}

// One step is a cell plus its spacing, 110 across and 55 down, starting from left 20 and top 15.
// Five cells in two columns make three rows, so the fifth cell is at 15 + 2 x 55 = 125.
TEST_F(LayoutTest, AGridFillsRowsFromItsStartCorner) {
  group->SetSizeDelta({300, 500});
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {20, 0, 15, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&CreateElement("Cell", &group->transform()));
  layOut();
  expectPlaced(placedIn(*group, *cells[0]), {20, 15, 100, 50}, "first");
  expectPlaced(placedIn(*group, *cells[1]), {130, 15, 100, 50}, "second, same row");
  expectPlaced(placedIn(*group, *cells[4]), {20, 125, 100, 50}, "fifth, third row");
  // No spacing follows the last row, hence the - 5. The result of 175 comes from the cells and
  // padding, not from the group's own height of 500.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*group, Axis::Vertical), 15 + 3 * 55 - 5);

  // Only the order of filling turns round. The block of cells stays at the upper left, so the
  // first cell takes the right column (20 + 110) of the third row (15 + 110), not the corner of
  // the 300 x 500 group.
  grid->startCorner = GridLayoutGroup::Corner::LowerRight;
  layOut();
  expectPlaced(placedIn(*group, *cells[0]), {130, 125, 100, 50}, "first from the lower right");
}

// The main window's list: one scrolled content with two sections, each a header and a grid of cards.
TEST_F(LayoutTest, AListWithTwoSectionsFitsItsContentAndFollowsItsCards) {
  RectTransform& content = CreateElement("Content", &group->transform());
  // Hangs from the group's top edge at its full width of 400; with the pivot on that edge too, a
  // fitted height grows downward.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {0, 0, 10, 10};
  column->spacing = 8;
  column->childForceExpandHeight = false;
  // The height comes from the column's preferred height, which rests on the number of rows in both
  // grids, so a change among the cards has to reach up through two levels.
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> quietCards;
  for (int s = 0; s < 2; ++s) {
    item(s == 0 ? "HeaderNomal" : "HeaderQuiet", 0, 80, 0, &content.transform());
    RectTransform& cards = CreateElement(s == 0 ? "Nomals" : "Quiets", &content.transform());
    auto* grid = cards.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {190, 100};
    grid->spacing = {20, 20};
    // constraintCount is left at its default. The expected heights rest on two columns, and 190 +
    // 20 + 190 just fills the 400.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    for (int i = 0; i < (s == 0 ? 5 : 3); ++i) {
      RectTransform& card = CreateElement("Card", &cards.transform());
      if (s == 1) quietCards.push_back(&card);
    }
  }
  layOut();
  // 10 + header 80 + 8 + three rows (340) + 8 + header 80 + 8 + two rows (220) + 10.
  EXPECT_FLOAT_EQ(content.Size().y, 764);
  RectTransform* quiets = RectOf(*content.transform().Find("Quiets"));
  expectPlaced(placedIn(content, *quiets), {0, 10 + 80 + 8 + 340 + 8 + 80 + 8, 400, 220}, "second grid");

  // One card fewer: the second grid loses a row and the content shrinks.
  quietCards.back()->gameObject().SetActive(false);
  layOut();
  // An inactive card takes no cell, so two cards need one row: 100 of cell and 20 of spacing go.
  EXPECT_FLOAT_EQ(content.Size().y, 764 - 120);

  // A changed setting lays out again too.
  column->spacing = 0;
  layOut();
  // The column's four children have three gaps between them, which leaves 620.
  EXPECT_FLOAT_EQ(content.Size().y, 764 - 120 - 3 * 8);
}

}  // namespace
}  // namespace Kestrune::Engine::UI
