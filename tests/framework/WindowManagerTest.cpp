/*
 * Exercises the window manager on a running engine: loading, layers, history, bound props,
 * components and failures. BuildPanel supplies the template, and static initialisers register
 * seven plain windows, one that closes late and one whose template is missing. The windows write
 * their hooks to a shared journal, which the fixture clears and the tests compare or count.
 * Loading spread over frames moves on only when a test runs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"

namespace Kestrune::Framework {
namespace {

using Engine::UI::CreateElement;

std::vector<std::string> journal;

// A window template with the parts the props bind to, as the game's templates name them.
void BuildPanel(Engine::GameObject& root) {
  root.AddComponent<Engine::UI::RectTransform>();
  // TestWindow fades this group when it closes. The child names below are the paths the windows
  // bind, so Ing under LoadTip is found as LoadTip/Ing.
  root.AddComponent<Engine::UI::CanvasGroup>();
  Engine::Transform& tip = CreateElement("LoadTip", &root.transform()).transform();
  CreateElement("Ing", &tip).gameObject().AddComponent<Engine::UI::Text>();
  CreateElement("Badge", &root.transform());
  CreateElement("Bar", &root.transform()).gameObject().AddComponent<Engine::UI::Image>();
  CreateElement("Btn", &root.transform()).gameObject().AddComponent<Engine::UI::Button>();
}

// Bind is given the addresses of these fields, so the struct stays inside its window and is
// changed in place.
struct Props_Test {
  std::string txtLoading;
  bool actBadge = true;
  float fill = 1.0f;
  std::function<void()> btnClick;
};

// Writes its lifecycle as "<id>.<hook>", with the message's text when it carries one.
class TestWindow : public UIWindow {
 public:
  Props_Test props;
  bool bound = false;

 protected:
  void OnInit() override {
    note("Init");
    // The chain stops at the first element that cannot be bound, so bound is true just when all
    // four were.
    bound = Bind("LoadTip/Ing", &props.txtLoading) && Bind("Badge", &props.actBadge) &&
            Bind("Bar", &props.fill) && Bind("Btn", &props.btnClick);
  }
  void OnOpen(const WindowMessage& message) override {
    // Null when the message carries no string; the entry is then plain Open, otherwise for example
    // Open(list).
    const std::string* text = MessageAs<std::string>(message);
    note("Open" + (text ? "(" + *text + ")" : std::string()));
  }
  void OnClose() override {
    note("Close");
    // As a window that fades itself out on close leaves it.
    GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
  }
  void note(const std::string& hook) { journal.push_back(std::to_string(Id()) + "." + hook); }
};

// Closes only when told to finish, as a window waiting for an animation does.
class SlowWindow : public TestWindow {
 public:
  bool closeAsked = false;
  // Records the request and leaves the window open. Finish names UIComponent::Close outright,
  // which passes by this override.
  void Close() override { closeAsked = true; }
  void Finish() { UIComponent::Close(); }
};

class TestTip : public UIComponent {
 protected:
  void OnInit() override { journal.push_back("Tip.Init"); }
};

constexpr int kFirst = 9001;  // seven windows, kFirst … kFirst + 6
constexpr int kSlow = 9010;
constexpr int kBroken = 9011;  // its template is never registered

static const bool templatesRegistered = Engine::Templates::Register("TestWin/Panel", &BuildPanel);
// Each call stands before && ok, so every window is registered even after an earlier one failed,
// and the result still shows the failure.
static const bool windowsRegistered = [] {
  bool ok = true;
  for (int i = 0; i < 7; ++i) ok = Launcher::RegisterWindow<TestWindow>(kFirst + i, "TestWin/Panel") && ok;
  ok = Launcher::RegisterWindow<SlowWindow>(kSlow, "TestWin/Panel") && ok;
  return Launcher::RegisterWindow<TestWindow>(kBroken, "TestWin/Missing") && ok;
}();

std::vector<int> SevenWindows() {
  std::vector<int> ids;
  for (int i = 0; i < 7; ++i) ids.push_back(kFirst + i);
  return ids;
}

class WindowManagerTest : public ::testing::Test {
 protected:
  WindowManagerTest() {
    journal.clear();
    runtime.SetFixedTimeStep(1.0f / 60.0f);
    // Created in the body, when the runtime member already exists. Members are destroyed in
    // reverse order, so the log capture outlives the runtime.
    manager = &WindowManager::Create();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }
  TestWindow* Window(int id) { return dynamic_cast<TestWindow*>(manager->GetWindow(id)); }

  Engine::Log::Capture log;
  Engine::Runtime runtime;
  WindowManager* manager = nullptr;
};

TEST_F(WindowManagerTest, RegistrationRefusesATakenIdentifier) {
  ASSERT_TRUE(templatesRegistered && windowsRegistered);
  EXPECT_FALSE(Launcher::RegisterWindow<TestWindow>(kFirst, "TestWin/Other"));
  EXPECT_TRUE(log.Contains("already taken"));
}

TEST_F(WindowManagerTest, LoadsOneWindowAFrameWithAStepAfterEach) {
  std::vector<int> steps;
  bool done = false;
  // The call itself loads nothing: frame 1 brings 9001 and frame 7 brings 9007, and done follows
  // in the same frame as the last step.
  manager->LoadWindowsAsync(SevenWindows(), [&](int loaded) { steps.push_back(loaded); }, [&] { done = true; });
  EXPECT_TRUE(steps.empty());
  for (int frame = 1; frame <= 7; ++frame) {
    Frames(1);
    ASSERT_EQ(int(steps.size()), frame);
    EXPECT_TRUE(manager->GetWindow(kFirst + frame - 1));
    EXPECT_EQ(done, frame == 7);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Each built once, closed until shown.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "9001.Init"), 1);
  EXPECT_FALSE(manager->IsOpen(kFirst));
  // All seven count as loaded, though 9001 is not built again, as its unchanged Init count shows.
  EXPECT_EQ(manager->LoadWindows(SevenWindows()), 7);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "9001.Init"), 1);
}

TEST_F(WindowManagerTest, LoaderForTheClientCountsEveryRegisteredWindowEvenOneThatFails) {
  int last = 0;
  bool done = false;
  manager->AllWindowsLoader()([&](int loaded) { last = loaded; }, [&] { done = true; });
  // One frame for each registered identifier, the broken one included. The number is asked for,
  // not written out, so it holds when more windows are registered.
  Frames(int(WindowManager::RegisteredIds().size()));
  EXPECT_TRUE(done);
  EXPECT_EQ(last, int(WindowManager::RegisteredIds().size()));
  EXPECT_TRUE(log.Contains("TestWin/Missing"));
}

TEST_F(WindowManagerTest, LayersDrawInOrderAndAWindowGoesLastOnTheLayerItIsShownOn) {
  const int bottom = manager->Layer(UILayer::Bottom).gameObject().GetComponent<Engine::UI::Canvas>()->sortingOrder;
  const int center = manager->Layer(UILayer::Center).gameObject().GetComponent<Engine::UI::Canvas>()->sortingOrder;
  const int top = manager->TopLayer().gameObject().GetComponent<Engine::UI::Canvas>()->sortingOrder;
  EXPECT_LT(bottom, center);
  EXPECT_LT(center, top);

  UIWindow* a = manager->ShowWindow(kFirst, {}, UILayer::Top);
  UIWindow* b = manager->ShowWindow(kFirst + 1, {}, UILayer::Top);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().Parent(), &manager->TopLayer());
  EXPECT_EQ(b->transform().SiblingIndex(), 1);
  EXPECT_TRUE(a->gameObject().ActiveInHierarchy());

  // Shown while already open, the same window object moves under the new layer.
  manager->ShowWindow(kFirst, {}, UILayer::Center);
  EXPECT_EQ(a->transform().Parent(), &manager->Layer(UILayer::Center));
  EXPECT_EQ(a->Layer(), UILayer::Center);

  // Windows belong to the UI root, not to the scene a toy loads.
  Engine::SceneManager::LoadScene("EmptyScene");
  Frames(2);
  EXPECT_TRUE(manager->IsOpen(kFirst));
}

TEST_F(WindowManagerTest, BackClosesTheTopWindowAndReopensThePreviousWithItsMessage) {
  manager->ShowWindow(kFirst, std::string("list"));
  manager->CloseWindow(kFirst);
  manager->ShowWindow(kFirst + 1, std::string("settings"));
  // recordHistory keeps 9003 out of the history though it is open on the top layer, so Back passes
  // it by.
  manager->ShowWindow(kFirst + 2, {}, UILayer::Top, {.recordHistory = false});
  EXPECT_EQ(manager->History(), (std::vector<int>{kFirst, kFirst + 1}));

  journal.clear();
  EXPECT_TRUE(manager->Back());
  // Back closes 9002, the last in the history, and opens 9001 again with the message from its
  // earlier showing.
  EXPECT_EQ(journal, (std::vector<std::string>{"9002.Close", "9001.Open(list)"}));
  EXPECT_TRUE(manager->IsOpen(kFirst));

  // Showing again moves a window to the top of the history instead of adding it twice.
  manager->ShowWindow(kFirst + 1);
  manager->ShowWindow(kFirst);
  EXPECT_EQ(manager->History(), (std::vector<int>{kFirst + 1, kFirst}));

  // With 9002 and 9001 in the history, the first call leaves 9002, the second leaves nothing, and
  // the third finds nothing to close and returns false.
  EXPECT_TRUE(manager->Back());
  EXPECT_TRUE(manager->Back());
  EXPECT_FALSE(manager->Back());
}

TEST_F(WindowManagerTest, PropsAreWrittenToTheElementsFoundByPathWhenTheyChange) {
  TestWindow* window = dynamic_cast<TestWindow*>(manager->ShowWindow(kFirst));
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->bound);
  auto* text = window->Find<Engine::UI::Text>("LoadTip/Ing");
  auto* bar = window->Find<Engine::UI::Image>("Bar");
  auto* badge = window->Find<Engine::GameObject>("Badge");
  ASSERT_TRUE(text && bar && badge);

  // Assigning the whole struct keeps the addresses of its fields, so the bindings stay valid.
  window->props = {"Loading", false, 0.25f, {}};
  manager->CommitProps(kFirst);
  EXPECT_EQ(text->GetText(), "Loading");
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);

  // An unchanged field is left alone, so an animation writing the same element is not overwritten.
  text->SetText("Loading.");
  // Only the badge differs from the last commit; the text field still holds the committed value,
  // so the element keeps its added dot.
  window->props.actBadge = true;
  window->CommitProps();
  EXPECT_EQ(text->GetText(), "Loading.");
  EXPECT_TRUE(badge->ActiveSelf());

  // The click runs whatever the field holds at the tap, without a commit.
  int clicks = 0;
  window->props.btnClick = [&] { ++clicks; };
  window->Find<Engine::UI::Button>("Btn")->Press();
  EXPECT_EQ(clicks, 1);
}

// Works on PropsBinding without a window. Both failed binds leave it empty, so the commit at the
// end has nothing to write.
TEST_F(WindowManagerTest, BindingAMissingElementIsLoggedAndSkipped) {
  Engine::GameObject* root = Engine::Instantiate("TestWin/Panel");
  ASSERT_TRUE(root);
  PropsBinding binding;
  std::string text = "x";
  float fill = 0.5f;
  EXPECT_FALSE(binding.Bind(root->transform(), "LoadTip/Gone", &text));
  EXPECT_FALSE(binding.Bind(root->transform(), "Badge", &fill));  // there, but no Image
  EXPECT_TRUE(log.Contains("LoadTip/Gone"));
  EXPECT_TRUE(binding.Empty());
  binding.Commit();
}

TEST_F(WindowManagerTest, ATemplateThatFailsIsLoggedReportedAndHarmless) {
  EXPECT_FALSE(manager->LoadWindow(kBroken));
  EXPECT_EQ(manager->ShowWindow(kBroken), nullptr);
  manager->CloseWindow(kBroken);
  EXPECT_FALSE(manager->LoadWindow(12345));  // never registered
  EXPECT_TRUE(log.Contains("TestWin/Missing"));

  // The component object is returned even though its template is missing, so IsLoaded and not a
  // null check tells the failure. Open then leaves it closed, and OnInit does not run.
  TestTip* broken = manager->CreateComponent<TestTip>("TestWin/NoTip", &manager->TopLayer());
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->IsLoaded());
  broken->Open();
  EXPECT_FALSE(broken->IsOpen());
  broken->Close();
  EXPECT_TRUE(log.Contains("TestWin/NoTip"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Tip.Init"), 0);
  Frames(1);
}

TEST_F(WindowManagerTest, AComponentIsCreatedClosedThenOpensClosesAndIsDestroyed) {
  TestTip* tip = manager->CreateComponent<TestTip>("TestWin/Panel", &manager->TopLayer());
  ASSERT_TRUE(tip && tip->IsLoaded());
  EXPECT_EQ(journal, (std::vector<std::string>{"Tip.Init"}));
  EXPECT_EQ(tip->transform().Parent(), &manager->TopLayer());
  EXPECT_FALSE(tip->gameObject().ActiveSelf());
  EXPECT_TRUE(tip->Find<Engine::UI::Text>("LoadTip/Ing"));

  tip->Open();
  EXPECT_TRUE(tip->gameObject().ActiveInHierarchy());
  tip->Close();
  EXPECT_FALSE(tip->gameObject().ActiveSelf());

  // The Ref turns false once the component is gone, which a plain pointer could not show. It is
  // checked after a frame has run.
  Engine::Ref<TestTip> ref = tip;
  tip->DestroySelf();
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(WindowManagerTest, AWindowsOwnCloseRunsOnceAndMayFinishLater) {
  manager->ShowWindow(kFirst);
  manager->CloseWindow(kFirst);
  manager->CloseWindow(kFirst);
  // Closing a closed window and naming one twice in a list add nothing, so four requests leave one
  // Close in the journal.
  manager->CloseWindows({kFirst, kFirst});
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "9001.Close"), 1);
  EXPECT_FALSE(manager->GetWindow(kFirst)->gameObject().ActiveSelf());

  auto* slow = dynamic_cast<SlowWindow*>(manager->ShowWindow(kSlow));
  ASSERT_TRUE(slow);
  manager->CloseWindow(kSlow);
  // CloseWindow goes through the window's own Close, so IsOpen stays true until Finish; the second
  // Finish adds no entry.
  EXPECT_TRUE(slow->closeAsked);
  EXPECT_TRUE(manager->IsOpen(kSlow));
  slow->Finish();
  slow->Finish();
  EXPECT_FALSE(manager->IsOpen(kSlow));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "9010.Close"), 1);
}

TEST_F(WindowManagerTest, ResetMaskBringsBackAWindowThatFadedOutOnClose) {
  struct Case {
    bool resetMask;
    float alpha;
  };
  // Each round fades the window to 0 again. With resetMask it is then shown at 1, without it the 0
  // stays.
  for (Case c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
    manager->ShowWindow(kFirst);
    manager->CloseWindow(kFirst);  // leaves its alpha at 0
    UIWindow* window = manager->ShowWindow(kFirst, {}, UILayer::Bottom, {.resetMask = c.resetMask});
    EXPECT_FLOAT_EQ(window->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), c.alpha) << c.resetMask;
  }
}

}  // namespace
}  // namespace Kestrune::Framework
