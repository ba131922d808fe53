// The painting surface in a running program: a finger on it paints under itself until it lifts, a painted
// frame is drawn even when nothing else changed, and a stroke over frames the loop does not draw reaches
// the picture whole on the next one that it does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "../app/AppTestKit.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/paint/PaintSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine {
namespace {

using namespace AppTesting;

// A dark screen (50 pixels a unit in the 540 x 960 window) and an 8 x 8 unit board of 200 x 200 pixels.
void buildBoard(Scene&) {
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag(CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  // This is half the view's height: 2 x 9.6 = 19.2 units over 960 window pixels gives the 50
  // pixels a unit.
  camera->camera.orthographicSize = 9.6f;
  camera->camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
  GameObject* board = GameObject::Create("Board");
  // 200 picture pixels over 8 units make 25 a unit, so the 12 pixel brush below is about half a
  // unit wide.
  auto* surface = board->AddComponent<PaintSurface>(glm::ivec2(200, 200), glm::vec2(8.0f));
  surface->Canvas()->grain = 0.0f;
  surface->Canvas()->brushSize = 12.0f;
  surface->Canvas()->color = {1.0f, 1.0f, 0.0f, 1.0f};
}

// Registering in a static initializer runs before the tests start, so SetUp can open the scene by
// its name; the bool is there just to make the call happen.
const bool registered = SceneRegistry::Add("PaintTest.Board", &buildBoard);

class PaintSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>(Headless("PaintTest.Board"));
    app->RunFrame();
    app->RunFrame();
    surface = SceneManager::ActiveScene()->Find("Board")->GetComponent<PaintSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->Canvas(), nullptr);
  }
  float CoverAt(glm::vec3 world) const {
    const Image image = surface->Canvas()->Target().ReadPixels();
    // PixelOf counts y up from the bottom while image rows count down from the top, hence the
    // flip: with 200 rows, y = 75 is read from row 124.
    const glm::vec2 p = surface->PixelOf(world);
    return image.PixelColor(int(p.x), image.height - 1 - int(p.y)).a;
  }
  // Sends a world point through the main camera and flips y into SDL's top-down window pixels:
  // (-3, 1) projects to about (120, 530) and is sent as (120, 430). The event is only queued, so a
  // RunFrame must follow before it has an effect.
  void Mouse(Uint32 type, glm::vec3 world) {
    const glm::vec3 screen = CameraComponent::Main()->WorldToScreenPoint(world);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(screen.x);
      e.motion.y = 960 - int(screen.y);
      // Motion is sent with the left button held, even for the move after the release, so there
      // the earlier button-up is what must have ended the stroke.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = int(screen.x);
      e.button.y = 960 - int(screen.y);
    }
    // SDL_Event is a union whose motion and button members keep windowID at the same place, so
    // this one write serves both kinds.
    e.button.windowID = app->GetWindow().Id();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::unique_ptr<App> app;
  PaintSurface* surface = nullptr;
};

TEST_F(PaintSurfaceTest, AFingerPaintsUnderItselfUntilItLifts) {
  int presses = 0;
  surface->onPress = [&](glm::vec3) { ++presses; };
  Mouse(SDL_MOUSEBUTTONDOWN, {-3.0f, 1.0f, 0.0f});
  app->RunFrame();
  for (float x = -2.0f; x <= 3.0f; x += 1.0f) {
    Mouse(SDL_MOUSEMOTION, {x, 1.0f, 0.0f});
    app->RunFrame();
  }
  Mouse(SDL_MOUSEBUTTONUP, {3.0f, 1.0f, 0.0f});
  app->RunFrame();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(surface->Painting());
  // The events came a whole unit apart; probing every quarter unit also covers the stretches
  // between them, which the stroke has to fill.
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) EXPECT_GT(CoverAt({x, 1.0f, 0.0f}), 0.5f) << x;
  EXPECT_EQ(CoverAt({0.0f, -1.0f, 0.0f}), 0.0f);

  // The lifted finger paints no more as it moves on.
  Mouse(SDL_MOUSEMOTION, {0.0f, -2.0f, 0.0f});
  app->RunFrame();
  app->RunFrame();
  EXPECT_EQ(CoverAt({0.0f, -2.0f, 0.0f}), 0.0f);
}

TEST_F(PaintSurfaceTest, APaintedFrameIsDrawnAndAStrokeOverSkippedFramesArrivesWhole) {
  app->RunFrame();
  // The count is a baseline taken once the scene has settled; the later checks compare against it
  // instead of an absolute number.
  const int64_t still = app->FramesDrawn();
  app->RunFrame();
  ASSERT_EQ(app->FramesDrawn(), still) << "nothing changed, nothing drawn";
  surface->BeginStroke({-3.0f, 0.0f, 0.0f});
  app->RunFrame();
  EXPECT_EQ(app->FramesDrawn(), still + 1) << "the paint alone makes the frame differ";
  EXPECT_TRUE(surface->Canvas()->Pending().empty());

  App::SetRenderInterval(4);
  int drawnOnes = 0;
  for (int frame = 1; frame <= 10; ++frame) {
    surface->StrokeTo({-3.0f + 0.5f * float(frame), 0.5f * std::sin(float(frame)), 0.0f});
    const int64_t before = app->FramesDrawn();
    app->RunFrame();
    drawnOnes += app->FramesDrawn() > before ? 1 : 0;
  }
  surface->EndStroke();
  // With one frame in four drawn, ten frames in a row hold two or three drawn ones, depending on
  // where the count stood at the start.
  EXPECT_GT(drawnOnes, 1);
  EXPECT_LT(drawnOnes, 4);
  // If the tenth frame was itself a drawn one, nothing is left waiting and there is nothing to
  // check here.
  if (!surface->Canvas()->Pending().empty()) {
    EXPECT_LT(CoverAt({2.0f, 0.5f * std::sin(10.0f), 0.0f}), 0.5f) << "waiting stamps are not on the picture yet";
  }
  // Four more frames are enough to reach a drawn one at this interval, and the bound keeps a
  // failure from looping forever.
  for (int i = 0; i < 4 && !surface->Canvas()->Pending().empty(); ++i) app->RunFrame();
  EXPECT_TRUE(surface->Canvas()->Pending().empty()) << "the next drawn frame takes them";
  for (int frame = 1; frame <= 10; ++frame)
    EXPECT_GT(CoverAt({-3.0f + 0.5f * float(frame), 0.5f * std::sin(float(frame)), 0.0f}), 0.5f) << frame;
}

}  // namespace
}  // namespace Kestrune::Engine
