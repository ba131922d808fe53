// The merge-fruit toy played through its scene: fingers on the box, fruits placed by hand, the props called
// as their videos would call them (a finished video calls UndoProp or CleanProp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "WatermelonTestKit.h"
#include "audio/AudioClipPath.h"
#include "effect/AutoDespawn.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/watermelon/MergeEffect_Watermelon.h"

namespace Kestrune::Game::Testing {
namespace {

namespace Clip = Audio::AudioClipPath;

constexpr float kFloor = -850.0f;  // a height near the box floor where placed fruits start out

float handX() { return m().objBlockShow->transform().LocalPosition().x; }

// Record rings playing under the effects.
int liveRings() {
  int rings = 0;
  const Engine::Transform& effects = m().effectContent->transform();
  for (int i = 0; i < effects.ChildCount(); ++i) {
    const Engine::GameObject& child = effects.GetChild(i)->gameObject();
    // The active check keeps a ring that has gone back to its pool out of the count, even if it
    // still hangs under the effects.
    if (child.ActiveSelf() && child.GetComponent<Effect::AutoDespawn>()) ++rings;
  }
  return rings;
}

// A fruit hanging over the warning line without falling; `touched` as if it had landed before.
Block_Watermelon& hangOverTheLine(bool touched) {
  // Without gravity the fruit holds its height, so its time over the line runs on unbroken. It
  // touches nothing there, which is why the landed flag has to be set by hand.
  Block_Watermelon& block = Place(2, {-300.0f, 400.0f});
  block.rigidbody2D->SetGravityScale(0.0f);
  block.isCollision = touched;
  return block;
}

// Two fruits of kind 2 give one of kind 3 and 3 * 2 + 1 = 7 points. If both fruits acted on the
// same touch, a second fruit, 14 points, or a second sound or buzz would give it away.
TEST_F(WatermelonTest, TwoEqualFruitsThatTouchBecomeExactlyOneOfTheNextKind) {
  Place(2, {-60.0f, kFloor});
  Place(2, {60.0f, kFloor});
  Seconds(0.5f);
  EXPECT_EQ(Kinds(), std::vector<int>{3});
  EXPECT_EQ(m().currentScore, 3 * 2 + 1);
  EXPECT_EQ(Count(Clip::Collision), 1);
  EXPECT_EQ(vibrations, std::vector<int>{10});
}

// Kind 10 is the top of the range, so there is no next kind to become. Both fruits must still be
// there after 1.5 s, and the score must stay at 0.
TEST_F(WatermelonTest, TheLargestFruitsNeverMerge) {
  Place(10, {-240.0f, kFloor + 100.0f});
  Place(10, {240.0f, kFloor + 100.0f});
  Seconds(1.5f);
  EXPECT_EQ(Kinds(), (std::vector<int>{10, 10}));
  EXPECT_EQ(m().currentScore, 0);
}

TEST_F(WatermelonTest, ANewHighestKindPlaysNewMergeWithARingAndTheSameKindLaterPlaysMerge) {
  Place(0, {-330.0f, kFloor});
  Place(0, {-290.0f, kFloor});
  Seconds(0.2f);
  EXPECT_EQ(Count(Clip::NewMerge), 1);
  EXPECT_EQ(liveRings(), 1);
  EXPECT_EQ(m().maxBlockType, 1);

  Seconds(1.5f);  // the ring has gone back to its pool
  ASSERT_EQ(liveRings(), 0);
  // The second pair meets at the far right, about 600 units from the fruit the first pair left, so
  // the two fruits of kind 1 stay apart and both are in the final list.
  Place(0, {290.0f, kFloor});
  Place(0, {330.0f, kFloor});
  Seconds(0.2f);
  EXPECT_EQ(Count(Clip::Merge), 1);
  EXPECT_EQ(Count(Clip::NewMerge), 1);
  EXPECT_EQ(liveRings(), 0);
  EXPECT_EQ(Kinds(), (std::vector<int>{1, 1}));
}

TEST_F(WatermelonTest, TheEleventhDropPushesTheOldestSnapshotOut) {
  // Eleven drops from x = -400 to 400 in steps of 80. The 0.9 s after each one outlasts the slide
  // of the queue, during which a press would be ignored and no snapshot taken.
  for (int drop = 0; drop < 11; ++drop) {
    DropAt(-400.0f + 80.0f * float(drop));
    Seconds(0.9f);
  }
  ASSERT_EQ(m().lastBlock.size(), 10u);
  EXPECT_FALSE(m().lastBlock.front().blocks.empty()) << "the first drop's snapshot, of an empty box, is gone";
  int undos = 0;
  while (m().CanUndoProp()) {
    m().UndoProp();
    ++undos;
  }
  EXPECT_EQ(undos, 10);
  // Ten undos lead back to the moment before the second drop, so what the first drop left is still
  // in the box.
  EXPECT_FALSE(m().Blocks().empty());
}

TEST_F(WatermelonTest, UndoRightAfterADropRestoresTheBoxTheScoreTheHandAndTheQueue) {
  Place(5, {-300.0f, kFloor});
  Place(4, {300.0f, kFloor});
  // Gives the undo a score other than zero to bring back, so a plain reset to 0 would fail.
  m().AddScore(12);
  // The fruits must lie still before they are recorded, or their own rolling would look like a
  // faulty undo.
  Seconds(2.0f);
  std::vector<BlockRecord_Watermelon> before;
  for (const Block_Watermelon* b : m().Blocks()) {
    const glm::vec3 p = b->transform().LocalPosition();
    // Positions and angles are compared in whole units. The remainder makes a full turn equal to
    // none: 359.7 degrees rounds to 360 and is stored as 0.
    before.push_back({b->blockType, {int(std::lround(p.x)), int(std::lround(p.y))},
                      int(std::lround(b->transform().LocalEulerAngles().z)) % 360});
  }
  const int hand = m().currentBlockType;
  const std::vector<int> queue = m().nextBlockTypes;

  DropAt(0.0f);
  Seconds(0.3f);
  ASSERT_EQ(m().Blocks().size(), 3u);
  m().UndoProp();

  std::vector<BlockRecord_Watermelon> after;
  for (const Block_Watermelon* b : m().Blocks()) {
    const glm::vec3 p = b->transform().LocalPosition();
    after.push_back({b->blockType, {int(std::lround(p.x)), int(std::lround(p.y))},
                     int(std::lround(b->transform().LocalEulerAngles().z)) % 360});
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(m().currentScore, 12);
  EXPECT_EQ(m().currentBlockType, hand);
  // Just the first three kinds are compared, so the queue may be longer after the undo. The saved
  // copy must have held exactly three for the two to be equal.
  EXPECT_EQ(std::vector<int>(m().nextBlockTypes.begin(), m().nextBlockTypes.begin() + 3), queue);
  EXPECT_TRUE(m().objBlockShow->ActiveSelf());
  // One undo uses up the one snapshot, which also shows that fruits placed by hand do not record
  // any.
  EXPECT_TRUE(m().lastBlock.empty());
}

// The table pins both limits. Three small fruits are left alone, while with four in the box kinds
// 0 to 3 go and kinds 4 and up stay, as in {0, 3, 5, 7} leaving {5, 7}.
TEST_F(WatermelonTest, CleanTakesTheSmallFruitsOnlyWhenTheBoxHoldsAtLeastFour) {
  struct Case {
    std::vector<int> kinds;
    std::vector<int> left;
  };
  const Case cases[] = {{{0, 1, 2}, {0, 1, 2}},
                        {{0, 1, 2, 3}, {}},
                        {{0, 3, 5, 7}, {5, 7}},
                        {{4, 5, 6, 7}, {4, 5, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.kinds));
    m().GameRestart();
    Frames(1);
    // Fruits stand 260 apart from x = -390 to 390 and no kind repeats within a case, so a merge
    // cannot change the count before the clean.
    for (size_t i = 0; i < c.kinds.size(); ++i) Place(c.kinds[i], {-390.0f + 260.0f * float(i), kFloor + 60.0f});
    Seconds(1.0f);
    m().CleanProp();
    Seconds(1.5f);
    std::vector<int> left = Kinds();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    // Fruits taken by the clean earn no points.
    EXPECT_EQ(m().currentScore, 0);
  }
}

TEST_F(WatermelonTest, OnlyAFruitThatHasLandedWatchesTheWarningLine) {
  // No drop has started the game here, so the state is set by hand.
  m().gameState = GameState::Playing;
  Block_Watermelon& floating = hangOverTheLine(false);
  Seconds(4.0f);
  EXPECT_EQ(m().gameState, GameState::Playing);
  EXPECT_FALSE(floating.objWarn);

  // The 4 s already spent up there must not count. Time runs from this moment: 1.2 s brings the
  // warning, 2.8 s still plays and 3.2 s ends the game, which puts the limit between the last two.
  floating.isCollision = true;
  Seconds(1.2f);
  EXPECT_TRUE(floating.objWarn) << "the warning rings after a second over the line";
  EXPECT_EQ(Count(Clip::NoSpace), 1);
  Seconds(1.6f);
  EXPECT_EQ(m().gameState, GameState::Playing) << "2.8 s over the line";
  Seconds(0.4f);
  EXPECT_EQ(m().gameState, GameState::Over);
  EXPECT_TRUE(m().gameOver->gameObject().ActiveSelf());
  EXPECT_FALSE(m().objBlockShow->ActiveSelf());
}

// The dim darkens the screen from its top (behind the in-game bar) over the box's rim, while the props below
// stay as bright as before and still take a tap.
TEST_F(WatermelonTest, TheGameOverDimCoversTheWholePlayAreaAndLeavesThePropsReachable) {
  // Kinds 0 and 3 alternate, so neighbours differ and do not merge. The drop that follows is a
  // real one, because the undo tapped at the end needs a snapshot to go back to.
  for (int i = 0; i < 4; ++i) Place(i % 2 == 0 ? 0 : 3, {-360.0f + 240.0f * float(i), kFloor});
  DropAt(0.0f);
  Seconds(1.0f);
  const glm::vec2 undo = CanvasOf("Canvas/Content/Undo");
  struct Spot {
    const char* name;
    glm::vec2 at;
    bool dimmed;
  };
  const Spot spots[] = {{"screen top", {540.0f, 1900.0f}, true},
                        {"under the bar's corner", {60.0f, 1700.0f}, true},
                        {"box rim's bottom", {540.0f, 178.0f}, true},
                        {"undo prop's video badge", undo + glm::vec2(140.0f, 52.0f), false}};
  const Picture before = Shot();
  m().gameState = GameState::Playing;
  hangOverTheLine(true);
  // The game ends about 3 s in; the rest of the wait gives the dim time to reach its full strength
  // before the second picture.
  Seconds(3.8f);
  ASSERT_EQ(m().gameState, GameState::Over);
  const Picture after = Shot();
  Keep(after, "watermelon-game-over");
  // The sum of the three colour channels, from 0 for black to 3 for white, so a drop of 0.2 is a
  // clear darkening and 0.02 is as good as unchanged.
  auto brightness = [](Engine::Color c) { return c.r + c.g + c.b; };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    const float drop = brightness(ColorAt(before, spot.at)) - brightness(ColorAt(after, spot.at));
    if (spot.dimmed)
      EXPECT_GT(drop, 0.2f);
    else
      EXPECT_NEAR(drop, 0.0f, 0.02f);
  }

  // The tap goes through the dimmed screen to the button itself, so it fails if the game-over
  // panel swallows touches.
  Tap(undo);
  Frames(1);
  EXPECT_EQ(m().gameState, GameState::Playing) << "the undo prop's video played and took the last drop back";
  EXPECT_EQ(videos.size(), 1u);
}

// The dots down from the fruit in hand show over the empty box but never over a fruit already in it.
TEST_F(WatermelonTest, TheAimLineRunsBeneathTheFruitsInTheBox) {
  Block_Watermelon& fruit = Place(7, {0.0f, -600.0f});
  // The fruit must not fall between the two pictures, or its own movement would count as a
  // difference.
  fruit.rigidbody2D->SetGravityScale(0.0f);
  Frames(2);
  const float half = Engine::UI::RectOf(fruit.transform())->Size().x * 0.5f;
  const glm::vec2 centre(fruit.transform().LocalPosition());
  const float top = centre.y + half;
  // The guide follows the hand along the box.
  Drag(Kit({-300.0f, -200.0f}), Kit({centre.x, -200.0f}), 10, true);
  ASSERT_NEAR(handX(), centre.x, 1.0f);
  const Picture shown = Shot();
  // Hiding the fruit in hand takes its dots away too, so whatever differs between the two pictures
  // along this column was drawn by the aim line.
  m().objBlockShow->SetActive(false);
  Frames(1);
  const Picture hidden = Shot();
  auto brightness = [](Engine::Color c) { return c.r + c.g + c.b; };
  float overFruit = 0.0f, overBox = 0.0f;
  // Samples stay within 60 percent of the half height, well inside the outline. The largest
  // difference is kept, not the average, because the gaps between dots show no change at all.
  for (float y = centre.y - half * 0.6f; y < centre.y + half * 0.6f; y += 3.0f)
    overFruit = std::max(overFruit, std::abs(brightness(ColorAt(shown, Kit({centre.x, y}))) -
                                             brightness(ColorAt(hidden, Kit({centre.x, y})))));
  for (float y = top + 20.0f; y < 250.0f; y += 3.0f)
    overBox = std::max(overBox, std::abs(brightness(ColorAt(shown, Kit({centre.x, y}))) -
                                         brightness(ColorAt(hidden, Kit({centre.x, y})))));
  EXPECT_GT(overBox, 0.1f) << "the dots show over the empty box";
  EXPECT_LT(overFruit, 0.01f) << "the fruit covers the dots";
  Up();
  Frames(1);
}

// A merge in the box's corner bursts inside the box: the rim and what lies beyond it keep their look.
TEST_F(WatermelonTest, AMergeByTheWallKeepsItsBurstInsideTheBox) {
  std::vector<glm::vec2> beyond;  // the rim and outside it, beside and below the corner
  for (float y = -880.0f; y <= -400.0f; y += 12.0f)
    for (float x : {-512.0f, -524.0f, -545.0f, -575.0f}) beyond.push_back({x, y});
  for (float x = -480.0f; x <= -100.0f; x += 12.0f)
    for (float y : {-917.0f, -928.0f, -950.0f}) beyond.push_back({x, y});
  // Taken before the two fruits exist, so any light the burst throws past the rim shows up against
  // it.
  const Picture before = Shot();
  Place(4, {-440.0f, -840.0f});
  Place(4, {-360.0f, -840.0f});
  auto brightness = [](Engine::Color c) { return c.r + c.g + c.b; };
  float worst = 0.0f;
  bool burst = false;
  // Twelve pictures three frames apart follow the burst for 36 frames, or 0.6 s at 60 frames a
  // second. The worst spot of all of them decides.
  for (int shot = 0; shot < 12; ++shot) {
    Frames(3);
    // Remembers a burst seen in any step, since it may be over by the last picture. Without this
    // check the test would also pass if the fruits had not merged at all.
    burst = burst || !m().effectContent->GetComponentsInChildren<MergeEffect_Watermelon>().empty();
    const Picture now = Shot();
    for (glm::vec2 p : beyond)
      worst = std::max(worst, std::abs(brightness(ColorAt(now, Kit(p))) - brightness(ColorAt(before, Kit(p)))));
  }
  EXPECT_TRUE(burst) << "the two fruits merged with a burst";
  EXPECT_LT(worst, 0.02f);
}

// A fruit at rest touches the rim's drawn inner edge, found in the picture, with its whole round outline:
// it neither sinks under the wood nor floats off it. Small, middling and the largest fruit, on the floor
// and (with gravity turned sideways) against the left wall.
TEST_F(WatermelonTest, AFruitAtRestTouchesTheDrawnRimWithItsOutline) {
  auto brightness = [](Engine::Color c) { return c.r + c.g + c.b; };
  const Picture empty = Shot();
  // Scans from inside the box outwards until the wood begins.
  auto rimEdge = [&](glm::vec2 from, glm::vec2 step) {
    glm::vec2 p = from;
    for (int i = 0; i < 200 && brightness(ColorAt(empty, Kit(p))) > 2.45f; ++i) p += step;
    return p;
  };
  const float floorY = rimEdge({300.0f, -860.0f}, {0.0f, -0.5f}).y;
  const float wallX = rimEdge({-460.0f, 0.0f}, {-0.5f, 0.0f}).x;
  // Each scan must have moved more than 20 units from its start, which catches one that stopped at
  // once on something other than the rim.
  ASSERT_LT(floorY, -880.0f);
  ASSERT_LT(wallX, -480.0f);

  struct Case {
    int kind;
    bool wall;
  };
  for (const Case c : {Case{0, false}, Case{5, false}, Case{10, false}, Case{0, true}, Case{5, true}, Case{10, true}}) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.wall ? " against the wall" : " on the floor"));
    m().GameRestart();
    Engine::Physics2D::SetGravity(c.wall ? glm::vec2(-2200.0f, 0.0f) : glm::vec2(0.0f, -2200.0f));
    Block_Watermelon& fruit = Place(c.kind, c.wall ? glm::vec2(-200.0f, -300.0f) : glm::vec2(-200.0f, -600.0f));
    Seconds(1.5f);
    // The round body fills 92 percent of the picture's width: a fruit 200 wide has a radius of 92,
    // not 100. Measuring with the full half width would make it seem to sink into the rim.
    const float radius = 0.46f * Engine::UI::RectOf(fruit.transform())->Size().x;  // the art's round body
    const glm::vec2 at(fruit.transform().LocalPosition());
    if (c.wall)
      EXPECT_NEAR(at.x - radius, wallX, 2.5f);
    else
      EXPECT_NEAR(at.y - radius, floorY, 2.5f);
  }
  // Gravity is shared by the whole physics world and the last case left it pointing sideways, so
  // the downward pull is put back.
  Engine::Physics2D::SetGravity({0.0f, -2200.0f});
}

TEST_F(WatermelonTest, PressesWhileTheQueueSlidesNeitherMoveNorDrop) {
  DropAt(-200.0f);
  Seconds(0.78f);  // the next fruit hangs in its place, the previews are still sliding
  ASSERT_TRUE(m().objBlockShow->ActiveSelf());
  ASSERT_TRUE(m().isShowBlockTween);
  // This press must be ignored altogether: the fruit in hand stays at x = 0 and the box keeps its
  // single fruit. The same press 0.4 s later, with the slide over, drops the second one.
  DropAt(300.0f);
  EXPECT_EQ(handX(), 0.0f);
  EXPECT_EQ(m().Blocks().size(), 1u);

  Seconds(0.4f);
  DropAt(300.0f);
  EXPECT_EQ(m().Blocks().size(), 2u);
}

TEST_F(WatermelonTest, APressBesideTheWallMarkersDropsTheFruitAtTheNearestPlaceInTheBox) {
  EXPECT_EQ(m().minX, -450.0f);
  EXPECT_EQ(m().maxX, 450.0f);
  // Presses 40 units beyond a marker are pulled back to it, so -490 gives -450, while a press
  // between the markers is taken as it is.
  const struct {
    float pressX;
    float droppedX;
  } cases[] = {{-490.0f, -450.0f}, {490.0f, 450.0f}, {120.0f, 120.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressX);
    m().GameRestart();
    Frames(1);
    Down(Kit({c.pressX, -200.0f}));
    Frames(1);
    EXPECT_NEAR(handX(), c.droppedX, 0.01f);
    Up();
    Frames(1);
    ASSERT_EQ(m().Blocks().size(), 1u);
    EXPECT_LE(std::abs(m().Blocks()[0]->transform().LocalPosition().x), 450.0f);
  }
}

TEST_F(WatermelonTest, ADragMovesTheFruitUpToTheWallMarkersAndLettingGoDropsIt) {
  // The finger ends 80 units past the right marker and is still held, so the fruit waits at 450
  // and nothing falls until the finger lifts.
  Drag(Kit({-100.0f, -200.0f}), Kit({530.0f, -200.0f}), 12, /*hold=*/true);
  EXPECT_NEAR(handX(), 450.0f, 0.01f);
  EXPECT_TRUE(m().Blocks().empty());
  EXPECT_EQ(Count("Audio/Watermelon_Click"), 1) << "the press, not every step";
  Up();
  Frames(1);
  ASSERT_EQ(m().Blocks().size(), 1u);
  EXPECT_EQ(m().gameState, GameState::Playing);
}

TEST_F(WatermelonTest, UndoOrCleanAfterTheGameEndedPlaysOn) {
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "clean");
    m().GameRestart();
    Frames(1);
    // The box suits both props: it holds at least four fruits with small ones among them for the
    // clean, and the real drop leaves a snapshot for the undo.
    for (int i = 0; i < 4; ++i) Place(i % 2 == 0 ? 0 : 3, {-360.0f + 240.0f * float(i), kFloor});
    DropAt(0.0f);
    Seconds(1.0f);
    hangOverTheLine(true);
    Seconds(3.3f);
    ASSERT_EQ(m().gameState, GameState::Over);

    if (undo) {
      m().UndoProp();
    } else {
      m().CleanProp();
    }
    Frames(1);
    EXPECT_EQ(m().gameState, GameState::Playing);
    EXPECT_FALSE(m().gameOver->gameObject().ActiveSelf());
    EXPECT_TRUE(m().objBlockShow->ActiveSelf());
    Seconds(1.0f);
    EXPECT_EQ(m().gameState, GameState::Playing) << "every fruit's time over the line starts afresh";
  }
}

TEST_F(WatermelonTest, MergesStillOnTheirWayAreDroppedWithARestartOrTheScene) {
  // The restart comes first because leaving the scene takes the manager with it, and m() would
  // then have nothing to return.
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "scene left" : "restart");
    Place(1, {-40.0f, kFloor});
    Place(1, {40.0f, kFloor});
    // Stops on the frame in which the pair vanishes, so that the restart or the scene change falls
    // into the short gap before the merged fruit appears.
    for (int frame = 0; frame < 30 && !m().Blocks().empty(); ++frame) Frames(1);
    ASSERT_TRUE(m().Blocks().empty()) << "the pair has met; their fruit is 70 ms away";
    if (leave) {
      Engine::SceneManager::LoadScene(Engine::SceneRegistry::kEmptyScene);
      Seconds(0.5f);
      EXPECT_EQ(manager(), nullptr);
    } else {
      m().GameRestart();
      Seconds(0.5f);
      // Half a second is well past the delay, so a merge that had survived the restart would have
      // left a fruit, points or a higher top kind by now.
      EXPECT_TRUE(m().Blocks().empty());
      EXPECT_EQ(m().currentScore, 0);
      EXPECT_EQ(m().maxBlockType, 0);
    }
  }
}

TEST(MergeEffectTest, ABurstOfAnUnknownKindIsRefused) {
  for (const int kind : {-1, 12}) {
    try {
      MergeEffect_Watermelon::GetConfig(kind);
      // Reached when no exception was thrown, which is itself the failure.
      ADD_FAILURE() << kind;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid blockType: " + std::to_string(kind));
    }
  }
}

TEST_F(WatermelonTest, TenThousandFramesOfRandomTouchesDragsAndTiltsRunCleanly) {
  Engine::App::SetRenderInterval(1000);  // the play is the point here, not the pictures
  // A fixed seed repeats the same play from run to run, so a failure can be played again with the
  // same standard library.
  std::mt19937 random(2024);
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const auto boxPoint = [&] { return Kit({uniform(-560.0f, 560.0f), uniform(-880.0f, 440.0f)}); };
  int64_t frames = 0;
  const auto wait = [&](int count) {
    Frames(count);
    frames += count;
  };
  while (frames < 10000) {
    // Sixteen of the 32 values fall through to a tap, four drag and five pour in fruits. A restart
    // also needs a second draw, so it comes in about one round in 128 and games have time to fill
    // up.
    switch (random() % 32) {
      case 14: case 15: case 16: case 17: {
        const int steps = 3 + int(random() % 20);
        Drag(boxPoint(), boxPoint(), steps);
        // Keeps the count in step with the frames the drag runs itself, as the tap below does with
        // its own two.
        frames += steps + 2;
        break;
      }
      case 18: Engine::Input::SetTilt({uniform(-1.0f, 1.0f), uniform(-1.0f, 0.0f)}); break;
      case 19: m().UndoProp(); break;
      case 20: m().CleanProp(); break;
      case 21: if (random() % 4 == 0) m().GameRestart(); break;
      case 22: Down(boxPoint(), 2); wait(3); Up(2); break;
      case 23: case 24: case 25: case 26: case 27:  // a handful poured in, so the box fills and games end
        for (int i = 0; i < 4; ++i) Place(int(random() % 7), {uniform(-400.0f, 400.0f), uniform(100.0f, 350.0f)});
        break;
      case 28: case 29: wait(60); break;
      default:
        Tap(boxPoint());
        frames += 2;
        break;
    }
    wait(1 + int(random() % 40));

    // These rules hold after every round, whatever was done: three kinds ready in the queue, at
    // most ten snapshots, no negative score, and every fruit of a known kind and inside the box.
    ASSERT_GE(m().nextBlockTypes.size(), 3u);
    ASSERT_LE(m().lastBlock.size(), 10u);
    ASSERT_GE(m().currentScore, 0);
    ASSERT_TRUE(m().gameState == GameState::Ready || m().gameState == GameState::Playing ||
                m().gameState == GameState::Over);
    for (const Block_Watermelon* b : m().Blocks()) {
      ASSERT_GE(b->blockType, 0);
      ASSERT_LE(b->blockType, 10);
      const glm::vec3 p = b->transform().LocalPosition();
      ASSERT_LT(std::abs(p.x), 520.0f) << "a fruit left the box sideways";
      ASSERT_GT(p.y, -930.0f) << "a fruit fell through the floor";
    }
  }
  // Pictures are drawn every frame again, since other tests compare them.
  Engine::App::SetRenderInterval(1);
}

TEST_F(WatermelonTest, LooksLikeAFinishedGameMidWay) {
  // Many of the places lie just 20 units from another one, such as -300 and -280, to give equal
  // fruits a chance to meet.
  for (const float x : {-300.0f, -280.0f, 200.0f, 220.0f, 0.0f, 20.0f, -320.0f, 300.0f, -60.0f, 380.0f, -400.0f,
                        120.0f, -150.0f, 260.0f}) {
    DropAt(x);
    Seconds(0.9f);
  }
  Seconds(0.15f);
  const Engine::Image shot = Shot();
  EXPECT_TRUE(Engine::SavePng(shot, "watermelon.png"));
  EXPECT_GT(m().currentScore, 0) << "a few merges happened";
}

}  // namespace
}  // namespace Kestrune::Game::Testing
