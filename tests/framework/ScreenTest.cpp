/*
 * Tests how the launcher and the screen manager enter, leave and re-enter screens. Two small
 * screens and one window class are registered during static initialisation; each test then starts
 * the launcher, navigates where it needs to and checks the journal. The screens and the window
 * write to that one shared journal, so the order of its entries shows the order of the hooks
 * across objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIBuild.h"
#include "framework/Launcher.h"

namespace Kestrune::Framework {
namespace {

std::vector<std::string> journal;

// Never has no registered screen, so navigating to it takes the failure path.
enum class TestScreen { List = 100, Toy = 101, Never = 199 };
constexpr int kListWindow = 9101;
constexpr int kToyWindow = 9102;

class ScreenWindow : public UIWindow {
 protected:
  void OnClose() override { journal.push_back(std::to_string(Id()) + ".Close"); }
};

// Shows its window on entry and closes its windows on exit, as the game's screens do.
class ListScreen : public ScreenView {
 public:
  ListScreen() : ScreenView(TestScreen::List, {kListWindow}) {}
  // Lives in the screen object, so a count of 2 after coming back shows that the same instance was
  // entered twice.
  int entries = 0;
  void BeginInit() override {
    // IsLoad is read before it is set, so only the first entry of an instance is marked (first).
    journal.push_back(IsLoad ? "List.BeginInit" : "List.BeginInit(first)");
    IsLoad = true;
    ++entries;
    WindowManager::Inst()->ShowWindow(kListWindow);
  }
  void BeginExit() override {
    journal.push_back("List.BeginExit");
    WindowManager::Inst()->CloseWindows(Windows);
  }
};

class ToyScreen : public ScreenView {
 public:
  ToyScreen() : ScreenView(TestScreen::Toy, {kToyWindow}) {}
  void BeginInit() override {
    journal.push_back("Toy.BeginInit");
    // Loads the window without showing it, and BeginExit closes nothing, so no 9102.Close appears
    // in the journal.
    if (!IsLoad) WindowManager::Inst()->LoadWindows(Windows);
    IsLoad = true;
  }
  void BeginExit() override { journal.push_back("Toy.BeginExit"); }
};

void BuildScreenWindow(Engine::GameObject& root) { root.AddComponent<Engine::UI::RectTransform>(); }

// The chain stops at the first registration that returns false, and the first test asserts the
// combined result.
static const bool registered =
    Engine::Templates::Register("TestScreen/Window", &BuildScreenWindow) &&
    Launcher::RegisterWindow<ScreenWindow>(kListWindow, "TestScreen/Window") &&
    Launcher::RegisterWindow<ScreenWindow>(kToyWindow, "TestScreen/Window") &&
    Launcher::RegisterScreen<ToyScreen>(TestScreen::Toy) &&
    Launcher::RegisterScreen<ListScreen>(TestScreen::List, /*isDefault=*/true);

class ScreenTest : public ::testing::Test {
 protected:
  // Entries left by the test before would break the exact comparisons.
  ScreenTest() { journal.clear(); }
  Engine::Log::Capture log;
  Engine::Runtime runtime;
};

TEST_F(ScreenTest, LauncherEntersTheDefaultScreenOnce) {
  ASSERT_TRUE(registered);
  EXPECT_EQ(ScreenManager::DefaultScreen(), int(TestScreen::List));
  ASSERT_TRUE(Launcher::Start());
  ASSERT_TRUE(WindowManager::Inst() && ScreenManager::Inst());
  EXPECT_EQ(ScreenManager::Inst()->Current()->Name, int(TestScreen::List));
  EXPECT_TRUE(WindowManager::Inst()->IsOpen(kListWindow));
  // A second start succeeds without entering the screen again, so the journal still has one entry.
  EXPECT_TRUE(Launcher::Start());
  EXPECT_EQ(journal, (std::vector<std::string>{"List.BeginInit(first)"}));
}

TEST_F(ScreenTest, NavigationExitsTheCurrentScreenThenEntersTheNext) {
  ASSERT_TRUE(Launcher::Start());
  ScreenManager& screens = *ScreenManager::Inst();
  EXPECT_TRUE(screens.Navigate(TestScreen::Toy));
  EXPECT_TRUE(screens.Navigate(TestScreen::Toy));  // already there: nothing runs
  EXPECT_TRUE(screens.Navigate(TestScreen::List));
  EXPECT_EQ(journal, (std::vector<std::string>{"List.BeginInit(first)", "List.BeginExit", "9101.Close",
                                               "Toy.BeginInit", "Toy.BeginExit", "List.BeginInit"}));
  // The same instance comes back, with what it kept.
  auto* list = dynamic_cast<ListScreen*>(screens.Current());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries, 2);
  EXPECT_TRUE(WindowManager::Inst()->GetWindow(kToyWindow));
  EXPECT_TRUE(WindowManager::Inst()->IsOpen(kListWindow));
}

TEST_F(ScreenTest, AnUnknownScreenIsLoggedAndTheCurrentOneStays) {
  ASSERT_TRUE(Launcher::Start());
  EXPECT_FALSE(ScreenManager::Inst()->Navigate(TestScreen::Never));
  EXPECT_TRUE(log.Contains("no screen 199"));
  EXPECT_EQ(ScreenManager::Inst()->Current()->Name, int(TestScreen::List));
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace Kestrune::Framework
