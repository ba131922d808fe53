// Mandala colouring played through its scene: swatches and petals tapped, the last step undone, the drawing
// panned and zoomed.
#include <gtest/gtest.h>

#include <vector>

#include "../ToyTestKit.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Transform.h"
#include "game/mandala/Mandala.h"

namespace Kestrune::Game::Testing {
namespace {

constexpr Engine::Color kWhite{1.0f};

// Opens the scene for each test and wraps the Mandala instance in short lookups. A fatal failure
// in SetUp keeps the test body from running, so the helpers dereference Inst() unchecked. Flower,
// petals and colours are fetched anew on each call, so they reflect the scene as it is then.
class MandalaTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("Mandala", 4));
    ASSERT_NE(Mandala::Inst(), nullptr);
  }
  static Mandala& mandala() { return *Mandala::Inst(); }
  static Engine::GameObject& flower() { return *mandala().Flowers[size_t(mandala().ShownFlower())]; }
  static std::vector<MandalaItem*> Petals() { return flower().GetComponentsInChildren<MandalaItem>(); }
  static Engine::Color ColorOf(const MandalaItem& petal) { return petal.srColor->color; }
  static Engine::Color Paint(int swatch) { return mandala().Colors[size_t(swatch)]->srColor->color; }
  void TapSwatch(int swatch) { TapWorld(mandala().Colors[size_t(swatch)]->transform().Position()); }
  void TapPetal(const MandalaItem& petal) { TapWorld(petal.transform().Position()); }
  // The petal a finger at `world` should paint: of the outlines there, the one drawn on top.
  static MandalaItem* TopPetalAt(glm::vec2 world) {
    // Sorting order decides, not the order in which the colliders come back; on a tie the first
    // one found stays. Null means that no petal lies at the point.
    MandalaItem* top = nullptr;
    for (Engine::Collider2D* c : Engine::Physics2D::OverlapPointAll(world))
      if (auto* petal = c->gameObject().GetComponent<MandalaItem>())
        if (!top || petal->srColor->sortingOrder > top->srColor->sortingOrder) top = petal;
    return top;
  }
};

TEST_F(MandalaTest, ItOpensOnOneDrawingWithTheFirstSwatchChosenAndNothingToUndo) {
  int shown = 0;
  for (const auto& f : mandala().Flowers) shown += f->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(mandala().CurrentColor.get(), mandala().Colors.front().get());
  for (size_t i = 0; i < mandala().Colors.size(); ++i)
    EXPECT_EQ(mandala().Colors[i]->goSelect->ActiveSelf(), i == 0);
  EXPECT_FALSE(mandala().goUndo->ActiveSelf());
  EXPECT_EQ(vibrations, std::vector<int>{15});
  for (const MandalaItem* petal : Petals()) EXPECT_EQ(ColorOf(*petal), kWhite);
}

TEST_F(MandalaTest, TwoPetalsThenUndoRestoresOnlyTheSecondAndASecondUndoChangesNothing) {
  const std::vector<MandalaItem*> petals = Petals();
  MandalaItem& first = *petals.front();   // outer ring: nothing lies over its tip half
  MandalaItem& second = *petals[petals.size() / 2];
  TapSwatch(3);
  EXPECT_TRUE(mandala().Colors[3]->goSelect->ActiveSelf());
  EXPECT_FALSE(mandala().Colors[0]->goSelect->ActiveSelf());
  TapWorld(first.transform().Position() + first.transform().Up() * 0.3f);
  ASSERT_EQ(ColorOf(first), Paint(3));
  EXPECT_TRUE(mandala().goUndo->ActiveSelf());
  TapSwatch(5);
  // The middle petal may lie under another at its centre, so the one that should take the paint is
  // worked out before the tap and checked in its place.
  MandalaItem* top = TopPetalAt(glm::vec2(second.transform().Position()));
  ASSERT_NE(top, nullptr);
  TapPetal(second);
  ASSERT_EQ(ColorOf(*top), Paint(5));

  TapWorld(mandala().goUndo->transform().Position());
  // Undo goes one step back: the last petal turns white, the first keeps swatch 3, and the button
  // hides because no older step is kept.
  EXPECT_EQ(ColorOf(*top), kWhite);
  EXPECT_EQ(ColorOf(first), Paint(3));
  EXPECT_FALSE(mandala().goUndo->ActiveSelf());
  EXPECT_EQ(mandala().CurrentItem(), nullptr);

  mandala().Undo();  // nothing left to take back
  EXPECT_EQ(ColorOf(first), Paint(3));
  EXPECT_FALSE(mandala().goUndo->ActiveSelf());
  // Neither the tap on undo nor the direct call adds a buzz.
  EXPECT_EQ(vibrations, std::vector<int>(5, 15));  // start, two swatches, two petals
}

TEST_F(MandalaTest, WherePetalsOverlapTheOneDrawnOnTopIsPainted) {
  TapSwatch(7);
  int overlaps = 0;
  for (MandalaItem* petal : Petals()) {
    // Just outside each petal's base, where the ring inside it lies over it.
    const glm::vec2 at = glm::vec2(petal->transform().Position() - petal->transform().Up() * 0.25f);
    int under = 0;
    for (Engine::Collider2D* c : Engine::Physics2D::OverlapPointAll(at)) under += c->gameObject().GetComponent<MandalaItem>() ? 1 : 0;
    // One outline alone proves nothing about drawing order, so only points shared by two or more
    // petals count.
    if (under < 2) continue;
    MandalaItem* top = TopPetalAt(at);
    // An earlier round may have painted this same petal; whitening it first means that only the
    // coming tap can give it swatch 7.
    top->srColor->color = kWhite;
    TapWorld({at, 0.0f});
    EXPECT_EQ(ColorOf(*top), Paint(7)) << top->transform().Parent()->gameObject().Name();
    if (++overlaps == 6) break;
  }
  // Without this, a drawing with too few overlaps would pass having checked little or nothing.
  EXPECT_EQ(overlaps, 6);
}

TEST_F(MandalaTest, AFingerPansTheDrawingButNotWhileTheZoomThumbIsHeld) {
  Engine::Transform& drawing = mandala().goFlower->transform();
  const glm::vec3 start = drawing.Position();
  const glm::vec3 paper = start + glm::vec3(2.3f, -1.2f, 0.0f);  // on the paper, off the petals
  DragWorld(paper, paper + glm::vec3(-0.6f, 0.8f, 0.0f), 20);
  EXPECT_NEAR(drawing.Position().x - start.x, -0.6f, 0.05f);
  EXPECT_NEAR(drawing.Position().y - start.y, 0.8f, 0.05f);

  const glm::vec3 panned = drawing.Position();
  MandalaScale* zoom = Find<MandalaScale>("ZoomThumb");
  ASSERT_NE(zoom, nullptr);
  const glm::vec3 thumb = zoom->transform().Position();
  // The finger aims 1 past the right end and 0.7 up, yet the thumb must stop at MaxX on its own
  // height. It stays down so that CanMove can be read during the hold.
  DragWorld(thumb, {zoom->MaxX + 1.0f, thumb.y + 0.7f, 0.0f}, 20, true);
  EXPECT_FALSE(mandala().CanMove);
  EXPECT_FLOAT_EQ(zoom->transform().Position().x, zoom->MaxX);
  EXPECT_FLOAT_EQ(zoom->transform().Position().y, thumb.y);
  EXPECT_FLOAT_EQ(drawing.LocalScale().x, 1.7f);
  EXPECT_EQ(drawing.Position(), panned);
  Up();
  Frames();
  EXPECT_TRUE(mandala().CanMove);
  // The thumb now rests at MaxX, so its position is read again to grab it there; the far left end
  // gives scale 0.7.
  DragWorld(zoom->transform().Position(), {zoom->MinX - 1.0f, thumb.y, 0.0f}, 20);
  EXPECT_FLOAT_EQ(drawing.LocalScale().x, 0.7f);
  EXPECT_EQ(drawing.Position(), panned);
}

}  // namespace
}  // namespace Kestrune::Game::Testing
