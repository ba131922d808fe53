/*
 * Checks the bridge that lets client code reach the real UI through ClientUi: tips, waiting
 * messages, fades, windows, screens and the geometry used to place ads. A small window and two
 * screens are registered with the launcher during static initialisation and note their life cycle
 * in a shared journal. The fixture starts the overlay kit, clears the journal and then installs
 * the bridge, and takes these down in reverse. The tests call ClientUi and look at the window
 * manager, the overlays or the journal for the effect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OverlayTestKit.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"
#include "plugin/util/SceneUtility.h"
#include "ui/common/ClientUiShell.h"
#include "ui/common/Component_CommonTip.h"
#include "ui/common/Component_FadeBG.h"
#include "ui/common/Component_WaitTip.h"

namespace Kestrune::GameUI::Testing {
namespace {

using GameClient::ClientUi;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;
namespace Utility = Plugin::Util::Utility;

constexpr int kWindow = 9301;
constexpr int kScreenA = 93, kScreenB = 94;
// Shared by the tests in this file, so SetUp empties it; otherwise the exact comparisons below
// would depend on which test ran before.
std::vector<std::string> journal;

// Fades itself out when it closes, as the game's windows do, so a show without the mask reset would
// bring it back invisible.
class BridgeWindow : public Framework::UIWindow {
 protected:
  void OnOpen(const Framework::WindowMessage&) override { journal.push_back("Window.Open"); }
  // Relies on the CanvasGroup that BuildBridgeWindow adds to the root; the pointer is used without
  // a check.
  void OnClose() override { GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f); }
};

void BuildBridgeWindow(Engine::GameObject& root) {
  root.SetLayer(Engine::Layers::kUI);
  root.AddComponent<Engine::UI::RectTransform>()->Stretch();
  root.AddComponent<Engine::UI::CanvasGroup>();
}

// The id is a template parameter so that one class serves both screens and each instance is
// default-constructible. Its journal entries carry the id, as in 93.Init, which lets a test check
// the order across screens.
template <int Id>
class BridgeScreen : public Framework::ScreenView {
 public:
  BridgeScreen() : ScreenView(Id, {}) {}
  void BeginInit() override { journal.push_back(std::to_string(Id) + ".Init"); }
  void BeginExit() override { journal.push_back(std::to_string(Id) + ".Exit"); }
};

// Runs before main. The chain goes left to right and stops at the first refusal, so the template
// is known before the window that names it, and one flag tells whether everything was registered.
const bool registered = Engine::Templates::Register("Test/Common/BridgeWindow", &BuildBridgeWindow) &&
                        Framework::Launcher::RegisterWindow<BridgeWindow>(kWindow, "Test/Common/BridgeWindow") &&
                        Framework::Launcher::RegisterScreen<BridgeScreen<kScreenA>>(kScreenA) &&
                        Framework::Launcher::RegisterScreen<BridgeScreen<kScreenB>>(kScreenB);

class ClientUiShellTest : public OverlayTest {
 protected:
  // Installing comes after the base set-up, which provides the window manager the bridge works
  // with. A failed registration ends the set-up here rather than showing up later as a missing
  // window.
  void SetUp() override {
    ASSERT_TRUE(registered);
    OverlayTest::SetUp();
    journal.clear();
    InstallClientUi();
  }
  void TearDown() override {
    UninstallClientUi();
    OverlayTest::TearDown();
  }
};

TEST_F(ClientUiShellTest, TipWaitAndFadeGoToTheOverlaysWithoutBadgeOrPause) {
  ClientUi& ui = ClientUi::Inst();
  ui.ShowTip("Ad is not Ready");
  ASSERT_EQ(OnTop<Component_CommonTip>().size(), 1u);
  EXPECT_EQ(OnTop<Component_CommonTip>()[0]->props.txtInfo, "Ad is not Ready");

  ui.ShowWait("Loading...");
  Component_WaitTip* wait = Component_WaitTip::Inst();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsOpen());
  // ShowWait has no badge argument, so the bridge must ask for the message without the ad icon.
  EXPECT_FALSE(wait->Find<Engine::GameObject>("AdIcon")->ActiveSelf());
  ui.SetWaitInfo("Purchase Failed");
  EXPECT_EQ(wait->Find<Engine::UI::Text>("Info")->GetText(), "Purchase Failed");
  int hidden = 0;
  ui.HideWait(2.0f, [&] { ++hidden; });
  // Just past the two-second delay, so the message has closed and the callback has run once.
  Seconds(2.1f);
  EXPECT_FALSE(wait->IsOpen());
  EXPECT_EQ(hidden, 1);
  // Neither showing nor hiding through the bridge may report a pause.
  EXPECT_TRUE(pauses.empty());

  int covered = 0;
  ui.Fade([&] { ++covered; });
  ASSERT_NE(Component_FadeBG::Inst(), nullptr);
  EXPECT_TRUE(Component_FadeBG::Inst()->IsOpen());
  EXPECT_EQ(covered, 0) << "not before the screen is covered";
  // Long enough for the covering part of the fade, at whose end the action runs.
  Seconds(0.6f);
  EXPECT_EQ(covered, 1);
}

TEST_F(ClientUiShellTest, ShowWindowPutsItOnTheAskedLayerWithTheMaskResetAndInTheHistory) {
  const struct {
    GameClient::UILayer asked;
    Framework::UILayer layer;
  } cases[] = {{GameClient::UILayer::Top, Framework::UILayer::Top},
               {GameClient::UILayer::Center, Framework::UILayer::Center},
               {GameClient::UILayer::Bottom, Framework::UILayer::Bottom}};
  // Each round ends by closing the window, which leaves its alpha at 0. The second and third
  // rounds therefore fail the alpha check unless showing resets it, and the history must still
  // hold one entry, not one per round.
  for (const auto& c : cases) {
    ClientUi::Inst().ShowWindow(WindowEnum(kWindow), c.asked);
    Framework::UIWindow* window = manager->GetWindow(kWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform().Parent(), &manager->Layer(c.layer));
    EXPECT_FLOAT_EQ(window->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(manager->History(), (std::vector<int>{kWindow}));
    manager->CloseWindow(kWindow);
  }
  // One Window.Open for each of the three shows.
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ClientUiShellTest, ShowScreenNavigatesOnlyWhenThereIsAScreenLayer) {
  Engine::Log::Capture log;
  ClientUi::Inst().ShowScreen(ScreenViewEnum(kScreenA));
  // With no ScreenManager the request is logged and dropped; no screen is started.
  EXPECT_TRUE(log.Contains("no screen manager"));
  EXPECT_TRUE(journal.empty());

  auto* screens = manager->gameObject().AddComponent<Framework::ScreenManager>();
  ClientUi::Inst().ShowScreen(ScreenViewEnum(kScreenA));
  ClientUi::Inst().ShowScreen(ScreenViewEnum(kScreenB));
  // Asking for the current screen again changes nothing: the journal has a single 94.Init and no
  // 94.Exit. It also shows that the old screen exits before the new one begins.
  ClientUi::Inst().ShowScreen(ScreenViewEnum(kScreenB));
  EXPECT_EQ(screens->Current()->Name, kScreenB);
  EXPECT_EQ(journal, (std::vector<std::string>{"93.Init", "93.Exit", "94.Init"}));
}

TEST_F(ClientUiShellTest, AFullScreenPlacedAdCoversTheWholeScreenWhateverCameraTheSceneHas) {
  const std::optional<GameClient::RectCorners> corners = ClientUi::Inst().TopLayerCorners();
  ASSERT_TRUE(corners);
  const auto expected = Engine::UI::RectOf(manager->TopLayer())->GetWorldCorners();
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*corners)[size_t(i)], expected[size_t(i)]) << i;
  EXPECT_LT((*corners)[0].x, (*corners)[2].x);
  EXPECT_LT((*corners)[0].y, (*corners)[1].y) << "lower left first, then upper left";

  // The layers are overlay canvases: their world is the screen, and the scene's camera does not draw them.
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::CameraComponent::kMainCameraTag);
  eye->AddComponent<Engine::CameraComponent>();
  // The camera just created has the main camera tag, yet the bridge answers null. GetCornerInfo
  // then takes the corners as screen positions instead of projecting them through that camera.
  EXPECT_EQ(ClientUi::Inst().MainCamera(), nullptr);
  const std::string rect = GameClient::ModAd::GetCornerInfo(*corners, ClientUi::Inst().MainCamera());
  float x = -1, y = -1, w = -1, h = -1;
  // The text is x|y|w|h in fractions of the screen, so full coverage reads 0|0|1|1. The starting
  // values of -1 can't pass for a result.
  ASSERT_EQ(std::sscanf(rect.c_str(), "%f|%f|%f|%f", &x, &y, &w, &h), 4) << rect;
  EXPECT_NEAR(x, 0.0f, 0.01f) << rect;
  EXPECT_NEAR(y, 0.0f, 0.01f) << rect;
  EXPECT_NEAR(w, 1.0f, 0.01f) << rect;
  EXPECT_NEAR(h, 1.0f, 0.01f) << rect;

  // TearDown uninstalls once more, so uninstalling has to tolerate a second call.
  UninstallClientUi();
  EXPECT_FALSE(ClientUi::Inst().TopLayerCorners()) << "the client's default again";
}

TEST_F(ClientUiShellTest, SceneHelpersSeeTheWindowManagersCanvasesAndWhatThePointerIsOver) {
  EXPECT_EQ(Utility::RtUIRoot().width, Engine::UI::RectOf(manager->Layer(Framework::UILayer::Bottom))->Size().x);
  EXPECT_EQ(Utility::RtUIRoot().height, Engine::UI::RectOf(manager->Layer(Framework::UILayer::Bottom))->Size().y);

  // A panel of 400 by 300 with a child of 600 by 100 about the same centre. The child sticks out
  // at the sides and the panel above and below, so the bounds must combine both.
  Engine::UI::RectTransform& panel = Engine::UI::Place(
      Engine::UI::CreateElement("Panel", &manager->Layer(Framework::UILayer::Bottom)), {0.5f, 0.5f}, {0.0f, 0.0f},
      {400.0f, 300.0f});
  panel.gameObject().AddComponent<Engine::UI::Image>();
  Engine::UI::Place(Engine::UI::CreateElement("Wide", &panel.transform()), {0.5f, 0.5f}, {0.0f, 0.0f},
                    {600.0f, 100.0f});
  // The middle of the panel, whose Image is there to catch the pointer. The later position at 1500
  // lies clear of it.
  MoveMouse({540.0f, 960.0f});
  Frames(2);
  EXPECT_TRUE(Utility::IsTouchUI());
  MoveMouse({540.0f, 1500.0f});
  Frames(1);
  EXPECT_FALSE(Utility::IsTouchUI());

  // The box around the panel and its wider child: the child's width, the panel's height.
  const Engine::Bounds box = Utility::GetBounds(panel.gameObject());
  const auto panelCorners = panel.GetWorldCorners();
  const auto wideCorners = Engine::UI::RectOf(*panel.transform().Find("Wide"))->GetWorldCorners();
  // Corners run lower left, upper left, upper right, so 0 and 2 give the child's x range and 0 and
  // 1 the panel's y range: 600 wide, 300 high.
  EXPECT_FLOAT_EQ(box.min.x, wideCorners[0].x);
  EXPECT_FLOAT_EQ(box.max.x, wideCorners[2].x);
  EXPECT_FLOAT_EQ(box.min.y, panelCorners[0].y);
  EXPECT_FLOAT_EQ(box.max.y, panelCorners[1].y);

  // Back over the panel, so the false answer below comes from the missing bridge and not from
  // where the pointer is.
  MoveMouse({540.0f, 960.0f});
  Frames(1);
  UninstallClientUi();
  EXPECT_FALSE(Utility::IsTouchUI()) << "without the UI nothing is UI";
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
