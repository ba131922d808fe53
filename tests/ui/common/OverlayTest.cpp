/*
 * Exercises the common overlays against a live window manager: dimming, tips, fade, waiting
 * message, rising message and finger cursor. The fixture from the test kit supplies the manager, a
 * record of pause reports, and helpers that step time and move the mouse. A test shows an overlay
 * through its static functions, steps time, then reads alpha, text, position or parent from the
 * scene. Several set the time scale to 0 first, which proves that the overlays keep moving while
 * the game is held. The last test runs without the fixture, where calls must do nothing except run
 * their callbacks.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "OverlayTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/SceneUtility.h"
#include "ui/common/Component_AlphaBG.h"
#include "ui/common/Component_CommonTip.h"
#include "ui/common/Component_Cursor.h"
#include "ui/common/Component_FadeBG.h"
#include "ui/common/Component_InfoTip.h"
#include "ui/common/Component_WaitTip.h"

namespace Kestrune::GameUI::Testing {
namespace {

using Engine::UI::CanvasGroup;

// The overlay must have a CanvasGroup on its own object; there is no check for a missing one.
float alphaOf(const Framework::UIComponent& overlay) {
  return overlay.GetComponent<CanvasGroup>()->Alpha();
}

// A wrong path gives a marker text, so the comparison fails with a readable message instead of a
// crash.
std::string textOf(const Framework::UIComponent& overlay, const char* path) {
  const auto* text = overlay.Find<Engine::UI::Text>(path);
  return text ? text->GetText() : "<missing>";
}

// ---- [Dimming background] ----

TEST_F(OverlayTest, DimmingHideBeforeAnyShowDoesNothing) {
  // Hiding must not create the instance, and must not report a release for a pause that never
  // began.
  Component_AlphaBG::Hide();
  Frames(1);
  EXPECT_EQ(Component_AlphaBG::Inst(), nullptr);
  EXPECT_TRUE(pauses.empty());
}

TEST_F(OverlayTest, DimmingSitsBehindTheWindowThatShowedItLastAndHoldsTheGameWhileOpen) {
  Engine::Transform& layer = manager->Layer(Framework::UILayer::Bottom);
  Engine::Transform& first = Engine::UI::CreateLayer(layer, "First").transform();
  Engine::UI::CreateElement("Content", &first);
  Engine::Transform& second = Engine::UI::CreateLayer(layer, "Second").transform();
  Engine::UI::CreateElement("Content", &second);

  Component_AlphaBG::Show(first, 0.7f);
  Component_AlphaBG* bg = Component_AlphaBG::Inst();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->IsOpen());
  EXPECT_EQ(first.GetChild(0), &bg->transform()) << "drawn before the window's content";
  EXPECT_EQ(bg->Find<Engine::UI::Image>("AlphaBG")->color(), Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));

  Component_AlphaBG::Show(second, 0.8f);
  EXPECT_EQ(Component_AlphaBG::Inst(), bg) << "one shared instance";
  EXPECT_EQ(second.GetChild(0), &bg->transform());
  // The background was moved, not copied: the first window is left with its own Content.
  EXPECT_EQ(first.ChildCount(), 1);
  EXPECT_FLOAT_EQ(bg->Find<Engine::UI::Image>("AlphaBG")->color().a, 0.8f);

  Component_AlphaBG::Hide();
  Component_AlphaBG::Hide();
  EXPECT_FALSE(bg->IsOpen());
  // Each show reports a pause, even when it just moves an open background, while the two hides
  // together report one release. A listener therefore can't count pauses against releases.
  EXPECT_EQ(pauses, (std::vector<bool>{true, true, false})) << "a second hide releases nothing more";
}

// ---- [Common tip] ----

TEST_F(OverlayTest, TwoTipsInQuickSuccessionAreBothVisibleAndEachFadesOnItsOwnWhileTheGameIsHeld) {
  Engine::Time::SetTimeScale(0.0f);
  Component_CommonTip::Show("First");
  Seconds(0.5f);
  Component_CommonTip::Show("Second");
  Frames(1);

  std::vector<Component_CommonTip*> tips = OnTop<Component_CommonTip>();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(textOf(*tips[0], "Content/Info"), "First");
  EXPECT_EQ(textOf(*tips[1], "Content/Info"), "Second");
  for (auto* tip : tips) EXPECT_TRUE(tip->gameObject().ActiveInHierarchy());
  // The first tip is half a second further into its fade, so it must be the fainter one. A shared
  // fade would give both the same alpha.
  EXPECT_LT(alphaOf(*tips[0]), alphaOf(*tips[1]));
  EXPECT_GT(alphaOf(*tips[0]), 0.5f) << "an in-out fade is still near full after half a second";

  // The first tip is now about 3.1 seconds old and gone, the second about 2.6 and still there. The
  // 0.6 seconds further down take the second past its own three.
  Seconds(2.6f);  // the first one's three seconds are over
  tips = OnTop<Component_CommonTip>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(textOf(*tips[0], "Content/Info"), "Second");
  Seconds(0.6f);
  EXPECT_TRUE(OnTop<Component_CommonTip>().empty());
}

TEST_F(OverlayTest, TipPillFitsItsTextUpToTheScreensEdges) {
  Component_CommonTip::Show("Hi");
  Component_CommonTip::Show("Please check your internet connection, and then try again in a little while");
  // The sizes come from layout, so they are read after frames have run and not straight after
  // Show.
  Frames(2);
  const std::vector<Component_CommonTip*> tips = OnTop<Component_CommonTip>();
  ASSERT_EQ(tips.size(), 2u);
  const float shortPill = Engine::UI::RectOf(*tips[0]->Find<Engine::Transform>("Content"))->Size().x;
  const glm::vec2 longPill = Engine::UI::RectOf(*tips[1]->Find<Engine::Transform>("Content"))->Size();
  EXPECT_LT(shortPill, 400.0f);
  // The long text must widen the pill well beyond the short one's 400, yet stop below 1000; what
  // doesn't fit goes into height.
  EXPECT_GT(longPill.x, 800.0f);
  EXPECT_LT(longPill.x, 1000.0f);
  EXPECT_GT(longPill.y, 150.0f) << "the long text wraps onto a second line";
}

// ---- [Fade] ----

TEST_F(OverlayTest, FadeCoversTheScreenRunsTheActionThenUncoversAndCloses) {
  Engine::Time::SetTimeScale(0.0f);
  int done = 0;
  float alphaWhenDone = 0.0f;
  // The alpha is noted inside the action, because by the time the stepping returns the fade has
  // already begun to clear.
  Component_FadeBG::Show([&] {
    ++done;
    alphaWhenDone = alphaOf(*Component_FadeBG::Inst());
  });
  Component_FadeBG* fade = Component_FadeBG::Inst();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->transform().Parent(), &manager->TopLayer());

  // The steps add up to 0.25, 0.55 and 1.1 seconds: half covered, just past full cover with the
  // action run, and finished. The whole fade thus takes about a second, with the action near the
  // middle.
  Seconds(0.25f);
  EXPECT_GT(alphaOf(*fade), 0.2f);
  EXPECT_LT(alphaOf(*fade), 0.8f);
  EXPECT_EQ(done, 0);
  Seconds(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(alphaWhenDone, 1.0f) << "the action runs while the screen is covered";
  EXPECT_LT(alphaOf(*fade), 1.0f) << "and uncovering has begun";
  Seconds(0.55f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fade->IsOpen());
}

TEST_F(OverlayTest, SecondFadeRestartsFromClearAndDropsTheFirstAction) {
  std::vector<std::string> done;
  Component_FadeBG::Show([&] { done.push_back("first"); });
  // Stops short of full cover, so the first action has not run yet when the second fade replaces
  // it.
  Seconds(0.4f);
  Component_FadeBG* fade = Component_FadeBG::Inst();
  ASSERT_GT(alphaOf(*fade), 0.5f);
  Component_FadeBG::Show([&] { done.push_back("second"); });
  // Checked without stepping a frame: Show itself puts the alpha back to 0, even though the
  // overlay was more than half opaque.
  EXPECT_FLOAT_EQ(alphaOf(*fade), 0.0f);
  Seconds(1.2f);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(fade->IsOpen());
}

TEST_F(OverlayTest, FadeActionMayStartTheNextFade) {
  std::vector<std::string> done;
  Component_FadeBG::Show([&] {
    done.push_back("first");
    // Show is called again from inside the running action. The outer fade must not go on to
    // uncover and close afterwards, or it would cut off the fade just started and lose its action.
    Component_FadeBG::Show([&] { done.push_back("second"); });
  });
  Seconds(2.5f);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(Component_FadeBG::Inst()->IsOpen());
}

// ---- [Waiting message] ----

TEST_F(OverlayTest, WaitTipShowsItsTextTakesAResultAndHidesTwoSecondsLaterWhileTheGameIsHeld) {
  Engine::Time::SetTimeScale(0.0f);
  Component_WaitTip::Show("Loading...", false, true);
  Component_WaitTip* wait = Component_WaitTip::Inst();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsOpen());
  EXPECT_EQ(textOf(*wait, "Info"), "Loading...");
  // The last argument of Show asks for the pause; it is reported once here and released once when
  // the message closes.
  EXPECT_EQ(pauses, (std::vector<bool>{true}));

  Component_WaitTip::SetInfo("Purchase Successful");
  EXPECT_EQ(textOf(*wait, "Info"), "Purchase Successful");
  int done = 0;
  Component_WaitTip::Hide(2.0f, [&] { ++done; });
  // At 1.9 seconds the message is still up, at 2.1 it is closed. Testing both sides of the
  // two-second mark catches a delay that is ignored as well as one that is too long.
  Seconds(1.9f);
  EXPECT_TRUE(wait->IsOpen());
  EXPECT_EQ(done, 0);
  Seconds(0.2f);
  EXPECT_FALSE(wait->IsOpen());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(OverlayTest, WaitTipShowsTheAdBadgeExactlyWhenAsked) {
  // The same instance is shown again without a hide in between, so the badge has to be set both
  // ways on each show. The third round catches one that can be turned off but not on again.
  for (bool isAd : {true, false, true}) {
    Component_WaitTip::Show("Loading...", isAd, false);
    EXPECT_EQ(Component_WaitTip::Inst()->Find<Engine::GameObject>("AdIcon")->ActiveSelf(), isAd);
  }
  Component_WaitTip::Hide(0.0f);
  EXPECT_TRUE(pauses.empty()) << "never shown with isPause";
}

TEST_F(OverlayTest, WaitTipHideAtOnceClosesBeforeTheActionAndHideWithNothingShownStillRunsIt) {
  // Starts as true so that the check below also fails if the action never runs.
  bool openInAction = true;
  int done = 0;
  Component_WaitTip::Hide(0.0f, [&] { ++done; });
  EXPECT_EQ(done, 1) << "nothing to hide: the caller's flow still goes on";
  // The delay counts even with nothing to hide: no call at 0.9 seconds, one at 1.1.
  Component_WaitTip::Hide(1.0f, [&] { ++done; });
  Seconds(0.9f);
  EXPECT_EQ(done, 1);
  Seconds(0.2f);
  EXPECT_EQ(done, 2);

  Component_WaitTip::Show("Loading...", false, false);
  Component_WaitTip::Hide(0.0f, [&] { openInAction = Component_WaitTip::Inst()->IsOpen(); });
  EXPECT_FALSE(openInAction);
  Component_WaitTip::SetInfo("After");  // closed: the text changes, nothing opens
  EXPECT_FALSE(Component_WaitTip::Inst()->IsOpen());
}

// ---- [Rising message] ----

TEST_F(OverlayTest, InfoTipFadesInRisesToItsTargetFadesOutAndGoes) {
  Engine::Time::SetTimeScale(0.0f);
  Component_InfoTip::Show("Have Fun");
  std::vector<Component_InfoTip*> tips = OnTop<Component_InfoTip>();
  ASSERT_EQ(tips.size(), 1u);
  Component_InfoTip& tip = *tips[0];
  EXPECT_EQ(textOf(tip, "Info"), "Have Fun");
  // Both heights come from marker objects inside the overlay, so the test follows the layout and
  // holds no fixed positions.
  const float origin = tip.Find<Engine::Transform>("OriginPos")->Position().y;
  const float target = tip.Find<Engine::Transform>("TargetPos")->Position().y;
  ASSERT_GT(target, origin);
  const auto infoY = [&] { return tip.Find<Engine::Transform>("Info")->Position().y; };

  EXPECT_FLOAT_EQ(infoY(), origin);
  // At 0.22 seconds the text is almost opaque but has covered at most 5% of the way: it fades in
  // first and rises after. At 1.02 it is within 1% of the target, and by 1.72 it has faded and
  // gone.
  Seconds(0.22f);
  EXPECT_GT(alphaOf(tip), 0.95f);
  EXPECT_NEAR(infoY(), origin, 0.05f * (target - origin));
  Seconds(0.8f);
  EXPECT_NEAR(infoY(), target, 0.01f * (target - origin));
  EXPECT_GT(alphaOf(tip), 0.9f);
  Seconds(0.7f);
  EXPECT_TRUE(OnTop<Component_InfoTip>().empty());
}

// ---- [Finger cursor] ----

TEST_F(OverlayTest, CursorAtSpeedThirtyCoversHalfTheRemainingDistanceEachFrame) {
  Component_Cursor::Show(1.5f, 30.0f);
  Component_Cursor* cursor = Component_Cursor::Inst();
  ASSERT_NE(cursor, nullptr);
  // SDL_QUERY reads the state without changing it. The system pointer is hidden while the finger
  // is shown, and Hide must bring it back.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(&manager->TopLayer().GetChild(manager->TopLayer().ChildCount() - 1)->gameObject(),
            &cursor->gameObject()) << "drawn above everything";
  Engine::Transform& finger = *cursor->Find<Engine::Transform>("Finger");
  EXPECT_EQ(finger.LocalScale(), glm::vec3(1.5f));

  MoveMouse({800.0f, 1400.0f});
  Frames(1);
  const glm::vec2 target = Plugin::Util::Utility::MouseToUIPoint();
  // The target has to be far off, or steps of half the distance would vanish within the 0.01
  // tolerance.
  ASSERT_GT(glm::length(target), 100.0f);
  // The finger starts at the origin of its parent. Halving the rest each frame puts it at 0.5,
  // 0.75, 0.875 and 0.9375 of the way to the target.
  glm::vec2 expected(0.0f);
  for (int frame = 1; frame <= 4; ++frame) {
    // The first frame already ran above, before the target was read, so the loop steps from the
    // second on.
    if (frame > 1) Frames(1);
    expected += (target - expected) * 0.5f;
    EXPECT_NEAR(finger.LocalPosition().x, expected.x, 0.01f) << "frame " << frame;
    EXPECT_NEAR(finger.LocalPosition().y, expected.y, 0.01f) << "frame " << frame;
  }

  Component_Cursor::Hide();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  const glm::vec3 rest = finger.LocalPosition();
  Frames(3);
  EXPECT_EQ(finger.LocalPosition(), rest) << "closed, it no longer follows";
}

// ---- [Without the UI] ----

TEST(OverlayWithoutUiTest, EveryCallDoesNothingButActionsStillRun) {
  // A plain TEST without the fixture, so there is no window manager. The pause listener is
  // therefore added by hand.
  Engine::Log::Capture log;
  std::vector<bool> pauses;
  const auto hook = OnGamePause().Add([&](bool pause) { pauses.push_back(pause); });
  int done = 0;
  Component_CommonTip::Show("Tip");
  Component_InfoTip::Show("Info");
  Component_WaitTip::Show("Loading...", true, true);
  Component_WaitTip::SetInfo("Done");
  Component_WaitTip::Hide(0.0f, [&] { ++done; });
  Component_Cursor::Show(1.0f, 10.0f);
  Component_Cursor::Hide();
  Component_AlphaBG::Hide();
  Component_FadeBG::Show([&] { ++done; });
  // The listener captures a local vector by reference, so it must go before this test returns, or
  // a later pause would write to a dead object.
  OnGamePause().Remove(hook);

  // One from the hide and one from the fade. Both run inside the call, as no frames are stepped
  // here; a caller that waits for its callback would otherwise be stuck without the UI.
  EXPECT_EQ(done, 2) << "the hide and the fade still hand control back";
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(Component_WaitTip::Inst(), nullptr);
  EXPECT_EQ(Component_FadeBG::Inst(), nullptr);
  EXPECT_EQ(Component_Cursor::Inst(), nullptr);
  EXPECT_TRUE(log.Contains("no window manager"));
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
