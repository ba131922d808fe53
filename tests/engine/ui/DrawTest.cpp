/*
 * Checks what UI graphics put on screen by building small scenes in a running app, reading the
 * picture back and comparing single pixels with flat colours. Each test builds its scene in the
 * callback given to Start, then samples a Shot or compares counts of builds, culled graphics or
 * drawn frames. Pointers kept outside the callback let a test change a live element afterwards;
 * Frames must run before the effect is checked, since the canvas picks changes up in a frame.
 * Points are in canvas units with y upward.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Engine::UI::Testing {
namespace {

// Any two of these differ by more than ColorNear's default tolerance of 0.06 in at least one of
// red, green and blue, so a sample cannot match two of them. Keep that gap when changing a colour.
constexpr Color kBackground{0.2f, 0.4f, 0.9f, 1.0f};
constexpr Color kRed{1.0f, 0.2f, 0.2f, 1.0f};
constexpr Color kGreen{0.2f, 0.9f, 0.3f, 1.0f};
constexpr Color kYellow{1.0f, 0.9f, 0.2f, 1.0f};

// Stands at z -10, back from a sprite left at z 0, and returns a reference so that a test can
// change the background or hand the camera to a canvas.
CameraComponent& camera() {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0, 0, -10});
  auto* c = eye->AddComponent<CameraComponent>();
  c->camera.orthographicSize = 9.6f;
  c->camera.backgroundColor = kBackground;
  return *c;
}

// The centre is measured from the parent's lower-left corner, because the anchor passed to Place
// is {0, 0}: in a 400 x 400 parent, {200, 200} is the middle.
Image& paint(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size, Color color) {
  RectTransform& r = Place(CreateElement(name, &parent), {0, 0}, centre, size);
  auto* image = r.gameObject().AddComponent<Image>();
  image->SetColor(color);
  return *image;
}

class DrawTest : public UIAppTest {};

// The window spans 340 to 740 across and 760 to 1160 up. Its corner arcs have radius 80, so their
// centres lie 120 from the middle on both axes. The sample at 150 is 30 and 30 beyond such a
// centre, about 42 away and so inside; the one at 190 is 70 and 70 beyond, about 99 away and so
// cut off.
TEST_F(DrawTest, AMaskClipsToItsRoundedRectangle) {
  Canvas* canvas = nullptr;
  Start([&] {
    camera();
    canvas = &CreateCanvas("Canvas");
    RectTransform& window = Place(CreateElement("Window", &canvas->transform()), {0, 0}, {540, 960}, {400, 400});
    window.gameObject().AddComponent<RectMask2D>()->cornerRadius = 80;
    Image& big = paint("Big", window.transform(), {0, 0}, {800, 800}, kRed);
    // Moved to the window's middle, the 800-wide image reaches 200 past each side, so background
    // seen just outside the window is the mask's doing and not the image's edge.
    big.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    big.rectTransform().SetAnchoredPosition({0, 0});
    // Runs from 1150 to 1250 across in a window only 400 wide, so no part of it lies inside the
    // mask.
    paint("Away", window.transform(), {1200, 200}, {100, 100}, kGreen);
  });
  const Picture shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 960}), kRed)) << "inside";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 150, 960 + 150}), kRed)) << "inside the rounding";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 260, 960}), kBackground)) << "beyond the side";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 190, 960 + 190}), kBackground)) << "in the rounded-off corner";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 - 190, 960 - 190}), kBackground)) << "the opposite corner too";
  EXPECT_EQ(canvas->CulledGraphics(), 1) << "the one wholly outside is not drawn at all";
  // Only Big is left. Window carries the mask but no graphic of its own, so it adds to neither
  // count.
  EXPECT_EQ(canvas->DrawnGraphics(), 1);
}

TEST_F(DrawTest, FilledImagesShowTheirFraction) {
  Start([&] {
    camera();
    Transform& root = CreateCanvas("Canvas").transform();
    // The part that is not filled draws nothing, so a sample there sees the camera's background.
    const auto filled = [&](glm::vec2 at, FillMethod method, FillOrigin origin, float amount, bool clockwise) {
      Image& image = paint("Filled", root, at, {200, 200}, kYellow);
      image.SetType(ImageType::Filled);
      image.SetFillMethod(method);
      image.SetFillOrigin(origin);
      image.SetFillAmount(amount);
      image.SetFillClockwise(clockwise);
    };
    filled({300, 1500}, FillMethod::Horizontal, FillOrigin::Left, 0.5f, true);
    filled({780, 1500}, FillMethod::Vertical, FillOrigin::Top, 0.25f, true);
    filled({300, 600}, FillMethod::Radial360, FillOrigin::Top, 0.25f, true);
    filled({780, 600}, FillMethod::Radial360, FillOrigin::Top, 0.75f, false);
  });
  const Picture shot = Shot();
  struct Case {
    const char* what;
    glm::vec2 at;
    bool filled;
  };
  // Half of the horizontal image is 200 to 300 across; the top quarter of the vertical one is 1550
  // to 1600 up, so 1575 is filled and 1520 is not. The radial samples sit 50 from the centre on
  // both axes, in the middle of a quadrant and so well away from the edges of the fill.
  const Case cases[] = {
      {"left half from the left", {250, 1500}, true},
      {"not its right half", {350, 1500}, false},
      {"top quarter from the top", {780, 1575}, true},
      {"not below it", {780, 1520}, false},
      {"a clockwise quarter from the top: upper right", {350, 650}, true},
      {"not upper left", {250, 650}, false},
      {"not lower right", {350, 550}, false},
      {"three quarters anticlockwise from the top: upper left", {730, 650}, true},
      {"lower left", {730, 550}, true},
      {"lower right", {830, 550}, true},
      {"but not upper right", {830, 650}, false},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(ColorNear(ColorAt(shot, c.at), c.filled ? kYellow : kBackground)) << c.what;
}

TEST_F(DrawTest, CanvasesDrawInSortOrderOverTheWorldAndACameraCanvasAmongIt) {
  Canvas* low = nullptr;
  Canvas* high = nullptr;
  Start([&] {
    CameraComponent& eye = camera();
    GameObject* toy = GameObject::Create("Toy");
    toy->transform().SetLocalScale({3, 3, 1});
    toy->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite("Image/Common/Circle"))->color = {1, 1, 1, 1};
    // A toy's own canvas, drawn by its camera in front of its sprites.
    Canvas& toyCanvas = CreateCanvas("ToyCanvas");
    toyCanvas.renderMode = RenderMode::ScreenSpaceCamera;
    toyCanvas.worldCamera = &eye;
    // Puts the canvas between the camera at z -10 and the toy at z 0.
    toyCanvas.planeDistance = 5;
    toyCanvas.sortingOrder = 10;
    // Spans 1600 to 1800 in height while Wide ends at 1260, so the camera canvas is sampled clear
    // of the overlay ones.
    paint("Label", toyCanvas.transform(), {540, 1700}, {200, 200}, kYellow);

    low = &CreateCanvas("Low", 1);
    // Only 0.1 from the background in each channel, which is still beyond the 0.06 tolerance. At
    // 600 wide against Narrow's 400, it shows alone 250 to the right of the middle, while the
    // middle shows whichever canvas is on top.
    paint("Wide", low->transform(), {540, 960}, {600, 600}, {0.3f, 0.3f, 1.0f, 1.0f});
    high = &CreateCanvas("High", 5);
    paint("Narrow", high->transform(), {540, 960}, {400, 400}, kGreen);
  });
  Picture shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 960}), kGreen)) << "the higher order on top";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 250, 960}), {0.3f, 0.3f, 1.0f, 1.0f})) << "the lower one around it";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 1700}), kYellow)) << "the camera canvas";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {100, 200}), kBackground)) << "the world where no canvas is";

  // 0 is below Low's 1, so Wide, the larger of the two, now hides Narrow entirely.
  high->sortingOrder = 0;
  Frames();
  shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 960}), {0.3f, 0.3f, 1.0f, 1.0f})) << "orders swapped";
}

// Counts how often its fan is built.
class CountingFan : public Copyable<CountingFan, MeshGraphic> {
 public:
  int builds = 0;

 protected:
  // Leaves the mesh itself to the base, so the picture is that of a plain MeshGraphic.
  void OnPopulateMesh(UIMeshBuilder& mesh) override {
    ++builds;
    MeshGraphic::OnPopulateMesh(mesh);
  }
};

// The fan lists its centre first, then the rim, and repeats {200, 0} at the end to close the last
// quarter. A point is inside the diamond when its distances across and up sum to less than 200: 80
// + 80 is inside, 150 + 150 is not, though it still lies within the 400 x 400 rectangle.
TEST_F(DrawTest, AMeshGraphicDrawsItsFanAndIsBuiltOnlyWhenSomethingChanged) {
  CountingFan* fan = nullptr;
  Start([&] {
    camera();
    RectTransform& r = Place(CreateElement("Fan", &CreateCanvas("Canvas").transform()), {0, 0}, {540, 960},
                             {400, 400});
    fan = r.gameObject().AddComponent<CountingFan>();
    fan->SetColor(kRed);
    // A diamond round its centre.
    fan->SetFan({{{0, 0}, {0.5f, 0.5f}},
                 {{200, 0}, {1, 0.5f}},
                 {{0, 200}, {0.5f, 1}},
                 {{-200, 0}, {0, 0.5f}},
                 {{0, -200}, {0.5f, 0}},
                 {{200, 0}, {1, 0.5f}}});
  });
  const Picture shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 80, 960 + 80}), kRed)) << "inside the diamond";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540 + 150, 960 + 150}), kBackground)) << "outside it, in its rectangle";

  // Counting starts here, because the number of builds during the start does not matter; each
  // change below must add exactly one.
  const int built = fan->builds;
  Frames(5);
  EXPECT_EQ(fan->builds, built) << "nothing changed";
  fan->SetVerticesDirty();
  Frames();
  EXPECT_EQ(fan->builds, built + 1);
  fan->rectTransform().SetSizeDelta({300, 300});
  Frames();
  EXPECT_EQ(fan->builds, built + 2) << "its rectangle changed";
  fan->SetColor(kGreen);
  Frames();
  EXPECT_EQ(fan->builds, built + 3) << "its vertices carry the colour";
}

TEST_F(DrawTest, AStillCanvasLetsTheAppSkipFramesUntilSomethingChanges) {
  Image* panel = nullptr;
  Start([&] {
    camera();
    panel = &paint("Panel", CreateCanvas("Canvas").transform(), {540, 960}, {400, 400}, kRed);
  });
  // Lets the start settle, so that the count taken next belongs to a canvas at rest.
  Frames(3);
  const int64_t drawn = app->FramesDrawn();
  Frames(5);
  EXPECT_EQ(app->FramesDrawn(), drawn) << "the same picture is not drawn again";
  panel->SetColor(kGreen);
  Frames();
  EXPECT_EQ(app->FramesDrawn(), drawn + 1);
  // Goes to the transform and not to a setter of the graphic, so the move has to be noticed
  // without the image being told.
  panel->transform().SetLocalPosition({10, 0, 0});
  Frames();
  EXPECT_EQ(app->FramesDrawn(), drawn + 2) << "nor does a move go unseen";
}


TEST_F(DrawTest, NestedCanvasGroupsMultiplyTheirAlpha) {
  Start([&] {
    // On black, the channels of a white image equal its effective alpha, so 0.5 x 0.5 can be read
    // off directly as 0.25.
    camera().camera.backgroundColor = {0, 0, 0, 1};
    Transform& root = CreateCanvas("Canvas").transform();
    RectTransform& outer = Place(CreateElement("Outer", &root), {0, 0}, {540, 960}, {600, 600});
    outer.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform& inner = Place(CreateElement("Inner", &outer.transform()), {0.5f, 0.5f}, {0, 0}, {600, 600});
    inner.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The middle of Inner, which lands on {540, 960}. The image ends at 1160, below the second
    // sample at 1210, so that one sees Opaque straight on black.
    paint("White", inner.transform(), {300, 300}, {400, 400}, {1, 1, 1, 1});
    RectTransform& alone = Place(CreateElement("Alone", &inner.transform()), {0.5f, 0.5f}, {0, 250}, {100, 60});
    // Cuts the chain of factors. With this unset, Opaque would come out at 0.25 like White.
    alone.gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    paint("Opaque", alone.transform(), {50, 30}, {100, 60}, {1, 1, 1, 1});
  });
  const Picture shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 960}), {0.25f, 0.25f, 0.25f, 1}));
  EXPECT_TRUE(ColorNear(ColorAt(shot, {540, 960 + 250}), {1, 1, 1, 1})) << "a group that ignores its parents";
}

}  // namespace
}  // namespace Kestrune::Engine::UI::Testing
