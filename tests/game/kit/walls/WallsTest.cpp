/*
 * Walls are fitted to what the main camera sees, and their world positions and sizes are compared
 * with the edges of the view. Three fitters are covered: a component for 2D boxes, a component for
 * 3D boxes around a tray seen from above, and a free function that only moves two side objects.
 * The components do their work when a frame is stepped, so camera and wall references are set
 * before that, while the function acts at once. All three need an orthographic camera and
 * otherwise log an error and change nothing. The expected numbers rest on the 9:16 window and on
 * the orthographic size being half the view's height.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/DiceCollider.h"
#include "game/SideBoxCollider2D.h"

namespace Kestrune::Game {
namespace {

using Engine::BoxCollider;
using Engine::BoxCollider2D;
using Engine::CameraComponent;
using Engine::CameraProjection;
using Engine::GameObject;

// A 540 x 960 window (the picture's 9:16 aspect) and one main camera.
class WallsTest : public ::testing::Test {
 protected:
  // The window size gives the camera its aspect, 540 / 960 = 0.5625. The tag makes this the main
  // camera, on which the tests depend wherever they hand no camera over.
  WallsTest() {
    Engine::Input::SetScreenSize(540, 960);
    GameObject* object = GameObject::Create("Camera");
    object->SetTag(CameraComponent::kMainCameraTag);
    camera = object->AddComponent<CameraComponent>();
  }
  // The screen size is static input state and would otherwise carry over into later tests.
  ~WallsTest() override { Engine::Input::Reset(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1.0f / 60.0f);
  }

  // The world rectangle a 2D box covers: min x, max x, min y, max y.
  static glm::vec4 Bounds(const BoxCollider2D& box) {
    // TransformPoint brings position and scale into the offset, while the half size is scaled by
    // hand. A size of 0.5 under a scale of 2 gives a half width of 0.5. Rotation is left out of
    // the half size, so the result holds for unrotated boxes only.
    const glm::vec3 centre = box.transform().TransformPoint(glm::vec3(box.Offset(), 0.0f));
    const glm::vec2 half = box.Size() * glm::vec2(box.transform().LossyScale()) * 0.5f;
    return {centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y};
  }

  Engine::Runtime runtime;
  CameraComponent* camera = nullptr;
};

TEST_F(WallsTest, FourWallsLineTheOutsideOfTheViewWhereverTheCameraIs) {
  struct Case {
    const char* what;
    glm::vec3 cameraAt;
    float size;
    bool ownWalls;   // the scene gives the walls (scaled, one with an offset), else they are made
  };
  const Case cases[] = {
      {"made walls, centred camera", {0.0f, 0.0f, -10.0f}, 5.0f, false},
      {"scene walls, camera off centre", {3.0f, -2.0f, -10.0f}, 5.0f, true},
      {"canvas-sized view", {0.0f, 0.0f, -10.0f}, 960.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->transform().SetPosition(c.cameraAt);
    camera->camera.orthographicSize = c.size;
    GameObject* tray = GameObject::Create("Tray");
    auto* fitter = tray->AddComponent<SideBoxCollider2D>();
    if (c.ownWalls) {
      for (auto* ref : {&fitter->leftCollider, &fitter->rightCollider, &fitter->topCollider, &fitter->downCollider}) {
        GameObject* wall = GameObject::Create("Wall", &tray->transform());
        // The uneven scale shows whether sizes are converted from world to local units. At size 5
        // the view is 5.625 wide and 10 high, so a top wall needs a local width of 2.8125 and a
        // side wall a local height of 20.
        wall->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
        auto* box = wall->AddComponent<BoxCollider2D>();
        box->SetSize({c.size * 0.1f, c.size * 0.1f});
        *ref = box;
      }
      // The offset moves the box away from its object, here by 0.25 * 0.5 = 0.125 in the world at
      // size 5, so the object must be placed that much lower for the inner face to meet the edge.
      fitter->topCollider->SetOffset({0.0f, c.size * 0.05f});
    }
    Frames(1);

    // Half the height is the orthographic size and half the width follows from the aspect: 5 gives
    // 2.8125.
    const float s = c.size, w = s * 9.0f / 16.0f;
    const glm::vec2 at(c.cameraAt);
    // The tolerance grows with the view, from 0.0005 at size 5 to 0.096 at 960, as float error
    // does.
    const float eps = s * 1e-4f;
    ASSERT_TRUE(fitter->leftCollider && fitter->rightCollider && fitter->topCollider && fitter->downCollider);
    const glm::vec4 left = Bounds(*fitter->leftCollider), right = Bounds(*fitter->rightCollider);
    const glm::vec4 top = Bounds(*fitter->topCollider), down = Bounds(*fitter->downCollider);
    EXPECT_NEAR(left[1], at.x - w, eps) << "inner face on the view's left edge";
    EXPECT_NEAR(right[0], at.x + w, eps);
    EXPECT_NEAR(top[2], at.y + s, eps);
    EXPECT_NEAR(down[3], at.y - s, eps);
    for (const glm::vec4& side : {left, right}) {
      EXPECT_NEAR(side[2], at.y - s, eps) << "as tall as the view";
      EXPECT_NEAR(side[3], at.y + s, eps);
    }
    for (const glm::vec4& edge : {top, down}) {
      EXPECT_NEAR(edge[0], at.x - w, eps) << "as wide as the view";
      EXPECT_NEAR(edge[1], at.x + w, eps);
    }
    // A wall with no thickness could pass the edge checks above and still stop nothing.
    EXPECT_GT(left[1] - left[0], 0.0f);
    // The tray goes at once, so its fitter doesn't run again in the next case's frame.
    DestroyImmediate(tray);
  }
}

TEST_F(WallsTest, APerspectiveCameraIsRefusedWithTheErrorAndNothingMoves) {
  camera->camera.projection = CameraProjection::Perspective;
  GameObject* tray = GameObject::Create("Tray");
  GameObject* wall = GameObject::Create("Left", &tray->transform());
  // A position away from the origin makes any move visible; the same holds for the side wall
  // below.
  wall->transform().SetPosition({1.0f, 2.0f, 0.0f});
  auto* fitter = tray->AddComponent<SideBoxCollider2D>();
  fitter->leftCollider = wall->AddComponent<BoxCollider2D>();
  auto* dice = tray->AddComponent<DiceCollider>();
  GameObject* wall3d = GameObject::Create("Left3D", &tray->transform());
  dice->leftCollider = wall3d->AddComponent<BoxCollider>();
  GameObject* sideL = GameObject::Create("WallLeft");
  sideL->transform().SetPosition({7.0f, 1.0f, 0.0f});

  // Capturing starts before the frame because both components report their error while it runs.
  Engine::Log::Capture capture;
  Frames(1);
  EXPECT_TRUE(capture.Contains("SideBoxCollider2D 相机类型不为 orthographic"));
  EXPECT_TRUE(capture.Contains("DiceCollider 相机类型不为 orthographic"));
  EXPECT_EQ(FitSideWalls(sideL, nullptr), std::nullopt);
  EXPECT_TRUE(capture.Contains("FitSideWalls 相机类型不为 orthographic"));
  EXPECT_EQ(wall->transform().Position(), glm::vec3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(wall3d->transform().Position(), glm::vec3(0.0f));
  EXPECT_EQ(sideL->transform().Position(), glm::vec3(7.0f, 1.0f, 0.0f));
  EXPECT_FALSE(fitter->rightCollider) << "no walls made either";
}

TEST_F(WallsTest, SideWallsGoToTheViewsEdgesKeepingTheirDepth) {
  camera->camera.orthographicSize = 8.0f;
  GameObject* left = GameObject::Create("WallLeft");
  left->transform().SetPosition({0.0f, 3.0f, 2.0f});
  GameObject* right = GameObject::Create("WallRight");
  // No camera is passed, so the main one is used. Half the width is 8 * 9 / 16 = 4.5, and the left
  // wall goes from (0, 3, 2) to (-4.5, 0, 2): x and y are set, only the depth is kept.
  const auto half = FitSideWalls(left, right);
  ASSERT_TRUE(half);
  EXPECT_FLOAT_EQ(*half, 8.0f * 9.0f / 16.0f);
  EXPECT_EQ(left->transform().Position(), glm::vec3(-*half, 0.0f, 2.0f));
  EXPECT_EQ(right->transform().Position(), glm::vec3(*half, 0.0f, 0.0f));
  EXPECT_EQ(FitSideWalls(nullptr, right, camera), half) << "either wall may be missing";
}

// The dice camera looks straight down at the tray from above, the top of the picture toward +z.
TEST_F(WallsTest, DiceWallsFrameTheTraySeenFromAbove) {
  camera->transform().SetPosition({0.0f, 20.0f, 0.0f});
  camera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  camera->camera.orthographicSize = 6.0f;
  // Opposite corners of the view in world space. Only x and z are used below, since the camera
  // looks along y.
  const glm::vec3 p0 = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
  const glm::vec3 p1 = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
  ASSERT_LT(p0.z, p1.z) << "the picture's top is +z";

  GameObject* tray = GameObject::Create("Tray");
  auto* dice = tray->AddComponent<DiceCollider>();
  // The box sizes differ on purpose: x is the thickness of the side walls and z that of the top
  // and bottom ones, so each wall needs its own shift. The height of 3 is there to show that y
  // stays as it was.
  auto wall = [&](const char* name, glm::vec3 size) {
    GameObject* object = GameObject::Create(name, &tray->transform());
    object->transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  };
  dice->leftCollider = wall("Left", {1.0f, 6.0f, 1.0f});
  dice->rightCollider = wall("Right", {2.0f, 6.0f, 1.0f});
  dice->topCollider = wall("Top", {1.0f, 6.0f, 1.0f});
  dice->downCollider = wall("Down", {1.0f, 6.0f, 4.0f});
  Frames(1);

  const float s = 6.0f, a = 9.0f / 16.0f;
  // A side wall's centre lies half its own thickness beyond the edge: 0.5 for the left wall of 1,
  // 1.0 for the right wall of 2.
  EXPECT_NEAR(dice->leftCollider->transform().Position().x, p0.x - 0.5f, 1e-4f);
  EXPECT_NEAR(dice->rightCollider->transform().Position().x, p1.x + 1.0f, 1e-4f);
  // The side walls run the view's full height plus 1.3, here 12 + 1.3 = 13.3.
  EXPECT_NEAR(dice->leftCollider->Size().z, 2.0f * s + 1.3f, 1e-4f);
  EXPECT_NEAR(dice->rightCollider->Size().z, 2.0f * s + 1.3f, 1e-4f);
  // The top wall stands a further 0.65 out, half of the extra 1.3, so with z edges at -6 and 6 its
  // centre is at 7.15. The bottom wall gets no such gap: half its thickness of 4 puts it at -8.
  EXPECT_NEAR(dice->topCollider->transform().Position().z, p1.z + 0.5f + 0.65f, 1e-4f);
  EXPECT_NEAR(dice->downCollider->transform().Position().z, p0.z - 2.0f, 1e-4f);
  // The width has no extra: 2 * 6 * 9 / 16 = 6.75.
  EXPECT_NEAR(dice->topCollider->Size().x, 2.0f * s * a, 1e-4f);
  EXPECT_NEAR(dice->downCollider->Size().x, 2.0f * s * a, 1e-4f);
  EXPECT_FLOAT_EQ(dice->leftCollider->transform().Position().y, 3.0f) << "height untouched";
  EXPECT_EQ(dice->leftCollider->Size().y, 6.0f);
}

}  // namespace
}  // namespace Kestrune::Game
