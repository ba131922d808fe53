/*
 * Runs whole App instances headless and checks the main loop from outside: exit codes, frame and
 * draw counts, screenshots, pause, back key and quit. Two small scenes are registered by name
 * during static initialization, and each App is told through its launch options which one to
 * build. The colour scene writes the frame number into the picture and reports back through
 * file-level variables, which the fixture resets before each test. The still scene changes nothing
 * by itself, so a new draw has to come from something the test did.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/components/RenderResources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

// Global because App builds the scene by name, so a test holds no pointer to the component that
// writes these.
int updates = 0;
bool backPressed = false;

// Paints the frame number into the camera's background (red = 8 × frame), so a screenshot says which
// frame it shows.
class FrameColour : public Copyable<FrameColour> {
 protected:
  // The scene wakes at the end of the first frame, without an Update, so the colour has to be set
  // here too or a shot of frame 1 would not read as 1.
  void OnEnable() override { paint(); }
  void Update() override {
    ++updates;
    // Latched: once seen, the press stays true, so the test can read it after the frame has ended.
    backPressed = backPressed || Input::BackPressed();
    paint();
  }

 private:
  void paint() {
    // Frame 5 gives 40 / 255, stored as red 40 in an 8-bit picture. Frame 31 (248) is the last
    // that fits, as frame 32 would need 256.
    GetComponent<CameraComponent>()->camera.backgroundColor = {float(Time::FrameCount() * 8) / 255.0f, 0.5f, 0.25f,
                                                               1.0f};
  }
};

GameObject* addCamera() {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  eye->AddComponent<CameraComponent>()->camera.orthographicSize = 9.6f;
  return eye;
}

void buildFrameColour(Scene&) { addCamera()->AddComponent<FrameColour>(); }

// Nothing moves: a dot and a label.
void buildStill(Scene&) {
  addCamera();
  GameObject* dot = GameObject::Create("Dot");
  dot->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite("Image/Common/Circle"));
  GameObject* label = GameObject::Create("Label");
  label->transform().SetPosition({0.0f, 4.0f, 0.0f});
  label->AddComponent<TextMesh>("Still");
}

// Initialized before main runs the tests. The && stops at a failed first Add and leaves the second
// scene unregistered, so the first test asserts this value.
const bool registered = SceneRegistry::Add("AppTest.FrameColour", &buildFrameColour) &&
                        SceneRegistry::Add("AppTest.Still", &buildStill);

// Inverts the colour scene's paint. Steps of 8 leave room for rounding in the picture: red 41 / 8
// = 5.125 still reads as frame 5. An unreadable file gives -1, which matches no frame.
int frameShown(const std::filesystem::path& shot) {
  const Image image = LoadPng(shot);
  if (image.pixels.empty()) return -1;
  return int(std::lround(double(image.Pixel(10, 10).r) / 8.0));
}

// SDL copies the event into its queue, so the address of a parameter is enough. It returns 1 when
// queued, 0 when filtered out and a negative value on error. A failed ASSERT here leaves this
// helper, not the calling test.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void pushWindowEvent(const App& app, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = const_cast<App&>(app).GetWindow().Id();
  e.window.event = Uint8(id);
  push(e);
}

class AppLoopTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so counts from an earlier App do not leak into
  // the next.
  AppLoopTest() {
    updates = 0;
    backPressed = false;
  }
  TempDir dir;
};

TEST_F(AppLoopTest, RunsTheAskedFramesAndPhotographsEachAskedOne) {
  ASSERT_TRUE(registered);
  LaunchOptions options = Headless("AppTest.FrameColour", 6);
  // Shots asked for by frame number sit beside the single closing shot, which is expected to show
  // the last of the 6 frames.
  options.screenshotsAt = {{2, (dir / "two.png").string()}, {5, (dir / "five.png").string()}};
  options.screenshot = (dir / "last.png").string();
  App app(options);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 6);
  EXPECT_EQ(frameShown(dir / "two.png"), 2);
  EXPECT_EQ(frameShown(dir / "five.png"), 5);
  EXPECT_EQ(frameShown(dir / "last.png"), 6);
}

TEST_F(AppLoopTest, ScriptScreenshotsShowTheFrameThatAskedForThem) {
  LaunchOptions options = Headless("AppTest.FrameColour");
  const auto first = dir / "first.png", third = dir / "third.png";
  // The first shot belongs to frame 1, "frames 2" waits for two more, and the second shot belongs
  // to frame 3. No frame limit is set, so the script alone decides the length.
  options.input =
      dir.Write("shots.txt", "screenshot " + first.string() + "\nframes 2\nscreenshot " + third.string() + "\n")
          .string();
  App app(options);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(frameShown(first), 1);
  EXPECT_EQ(frameShown(third), 3);
  EXPECT_EQ(app.FramesRun(), 3) << "a headless run with a script ends with the script";
}

TEST_F(AppLoopTest, AScreenshotThatCannotBeTakenFailsTheRun) {
  struct Case {
    const char* what;
    LaunchOptions options;
    const char* logged;
  };
  // One shot fails when its file is written, the other because a run of 2 frames ends before frame
  // 9. Both must turn the exit code into 1 and log the reason.
  Case cases[] = {{"into a missing folder", Headless("AppTest.FrameColour", 2), "Can not write screenshot"},
                  {"of a frame after the end", Headless("AppTest.FrameColour", 2), "before frame 9"}};
  cases[0].options.screenshot = (dir / "missing" / "shot.png").string();
  cases[1].options.screenshotsAt = {{9, (dir / "late.png").string()}};
  for (Case& c : cases) {
    // Created before the App so that it is listening throughout construction and the run.
    Log::Capture log;
    App app(c.options);
    EXPECT_EQ(app.Run(), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  }
}

TEST_F(AppLoopTest, RefusesAnUnknownSceneOrABrokenScriptBeforeOpeningAWindow) {
  // The constructor must throw AppError with exactly this message, and a failed construction must
  // not leave a current App behind.
  const auto expectRefused = [](const LaunchOptions& options, const std::string& message) {
    try {
      App app(options);
      ADD_FAILURE() << "started anyway; expected: " << message;
    } catch (const AppError& e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(App::Current(), nullptr);
  };
  expectRefused(Headless("NoSuchToy"), "unknown scene \"NoSuchToy\"");
  LaunchOptions script = Headless("AppTest.Still");
  script.input = dir.Write("bad.txt", "tapp 1 2\n").string();
  expectRefused(script, "input script line 1: unknown command 'tapp'");
}

TEST_F(AppLoopTest, WindowEventsPauseAndResumeTheApplicationOnce) {
  App app(Headless("AppTest.Still"));
  std::vector<bool> seen;
  // The hook holds a reference to seen, which is destroyed before app, so it is removed at the end
  // of the test.
  const auto hook = App::OnApplicationPause().Add([&](bool paused) { seen.push_back(paused); });
  app.RunFrame();
  EXPECT_TRUE(seen.empty()) << "a hidden headless window is not a game in the background";

  // Both events wait in SDL's queue until the next RunFrame. Losing focus and being minimized each
  // mean background, yet the hook may hear of one change only. The way back is tested with the
  // same kind of pair.
  pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(app, SDL_WINDOWEVENT_MINIMIZED);
  app.RunFrame();
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(app.Paused());

  pushWindowEvent(app, SDL_WINDOWEVENT_RESTORED);
  pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
  app.RunFrame();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(app.Paused());
  App::OnApplicationPause().Remove(hook);
}

TEST_F(AppLoopTest, EscapeIsTheBackKeyAndClosingTheWindowQuitsOnce) {
  int quits = 0;
  const auto hook = App::OnApplicationQuit().Add([&] { ++quits; });
  {
    // The inner scope destroys the App before the last check, which shows that destruction does
    // not announce the quit a second time.
    App app(Headless("AppTest.FrameColour"));
    // The scene wakes at the end of this frame, so the Update that looks for the back key first
    // runs in the next one.
    app.RunFrame();
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.state = SDL_PRESSED;
    escape.key.keysym.sym = SDLK_ESCAPE;
    push(escape);
    EXPECT_TRUE(app.RunFrame());
    EXPECT_TRUE(backPressed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Two frames have already run. Run handles the queued quit in a third and then returns, hence
    // the count of 3.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 3);
    EXPECT_EQ(quits, 1);
  }
  EXPECT_EQ(quits, 1);
  App::OnApplicationQuit().Remove(hook);
}

TEST_F(AppLoopTest, OnDemandRenderingDrawsEveryNthFrameWhileUpdatesGoOn) {
  App app(Headless("AppTest.FrameColour", 9));
  // With an interval of 3, 9 frames give 9 / 3 = 3 draws. The background changes with every
  // Update, so the skipped draws can't be put down to an unchanged picture.
  App::SetRenderInterval(3);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(updates, 8);  // the scene wakes at the end of the first frame
  EXPECT_EQ(app.FramesDrawn(), 3);
}

TEST_F(AppLoopTest, AFrameThatWouldLookTheSameIsNotDrawnAgain) {
  LaunchOptions options = Headless("AppTest.Still");
  options.screenshotsAt = {{4, (dir / "still.png").string()}};
  App app(options);
  // Returns the total drawn since the App started, not the number drawn by this call, so the
  // expected values below build on each other.
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) app.RunFrame();
    return app.FramesDrawn();
  };
  EXPECT_EQ(frames(3), 1);
  // This is frame 4, the one the screenshot was asked for. Changing the number of frames run above
  // would move the shot into another step.
  EXPECT_EQ(frames(1), 2) << "a screenshot is always drawn";
  EXPECT_FALSE(LoadPng(dir / "still.png").pixels.empty());
  EXPECT_EQ(frames(2), 2);

  // Forces one draw although nothing in the scene has changed.
  App::RequestRender();
  EXPECT_EQ(frames(1), 3);
  Scene* scene = SceneManager::ActiveScene();
  scene->Find("Dot")->transform().SetPosition({1.0f, 0.0f, 0.0f});
  // Two frames add a single draw: the move is shown once, and the frame after it looks the same
  // again. Sprite colour, text and camera background are then changed one at a time, each adding
  // one draw.
  EXPECT_EQ(frames(2), 4);
  scene->Find("Dot")->GetComponent<SpriteRenderer>()->color = {1.0f, 0.5f, 0.5f, 1.0f};
  EXPECT_EQ(frames(1), 5);
  scene->Find("Label")->GetComponent<TextMesh>()->text = "Moved";
  EXPECT_EQ(frames(1), 6);
  scene->Find("Camera")->GetComponent<CameraComponent>()->camera.backgroundColor = {0.2f, 0.2f, 0.2f, 1.0f};
  EXPECT_EQ(frames(1), 7);
  // Three idle frames at the end show that none of the changes keeps the scene redrawing.
  EXPECT_EQ(frames(3), 7);
}

}  // namespace
}  // namespace Kestrune::Engine
