/*
 * Exercises the scene helpers against a live Runtime: sprite and atlas lookup, UI coordinates,
 * bounds, previews, the background scaler and the sprite shadow. Most tests use one fixture, which
 * fixes the screen at 540 x 960 and puts the global input state and UI providers back after each
 * test. A typical test builds objects, steps a frame so that components can act, then compares
 * transforms or log lines with numbers worked out by hand. Many of those numbers rest on the
 * screen's aspect of 0.5625, so changing its size invalidates them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "plugin/util/Atlas.h"
#include "plugin/util/BackgroundScaler.h"
#include "plugin/util/SpriteShadow.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Plugin::Util {
namespace {

using namespace Engine;
namespace U = Utility;

// One hidden window for the GL context, shared by every test.
void requireGl() { static const auto window = std::make_unique<Window>(WindowOptions{.headless = true}); }

// A sprite of known size without a texture: 100 pixels per unit.
std::shared_ptr<const Sprite> spriteOfPixels(int width, int height, std::string name = "Plain") {
  auto sprite = std::make_shared<Sprite>();
  // Only the rect gives the size: 200 x 100 pixels stand for 2 x 1 units in the scaler cases
  // below.
  sprite->rect = {0, 0, width, height};
  sprite->name = std::move(name);
  return sprite;
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  // The three axes are checked separately and a difference equal to the tolerance still passes. A
  // NaN coordinate fails, because its comparison is false.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not near (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

class SceneUtilityTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so this one must stay above runtime: the
  // window and its GL context then exist before the Runtime is constructed.
  struct GlFirst {
    GlFirst() { requireGl(); }
  };
  GlFirst gl_;

 public:
  // 540 / 960 = 0.5625 is the aspect behind the expected values: an orthographic view 10 units
  // high is 5.625 wide.
  SceneUtilityTest() {
    runtime.SetFixedTimeStep(0.02f);
    Input::Reset();
    Input::SetScreenSize(540, 960);
  }
  // The body runs while runtime is still alive. Providers are global and may capture locals of a
  // test by reference, so they have to be emptied here or the next test could call into a dead
  // stack frame.
  ~SceneUtilityTest() override {
    U::ClearAtlasCache();
    U::SetUIRootSizeProvider({});
    U::SetUIHitProvider({});
    U::SetUIWorldCornersProvider({});
    Input::Reset();
    Input::SetScreenSize(540, 960);
  }

  // Each step is given zero time, so the results depend on the number of frames and not on the
  // speed of the machine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.0f);
  }

  // The camera carries the main camera tag, so tests that loop over cases destroy it before making
  // the next one. An orthographic size of 5 is half the view's height, which gives 10 units.
  static CameraComponent* MakeCamera(glm::vec3 position, CameraProjection projection, float fieldOfView = 60.0f) {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag(CameraComponent::kMainCameraTag);
    object->transform().SetPosition(position);
    auto* camera = object->AddComponent<CameraComponent>();
    camera->camera.projection = projection;
    camera->camera.orthographicSize = 5.0f;
    camera->camera.fieldOfView = fieldOfView;
    return camera;
  }

  static void MovePointer(glm::vec2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(pixel.x);
    // The height is read at the time of the call, so a test must set its screen size first. On a
    // screen 961 high, a pointer at y = 580 is sent as 381, and Input turns it back to 580.
    e.motion.y = Input::ScreenHeight() - int(pixel.y);  // window points count y down
    Input::HandleEvent(e);
  }

  Runtime runtime;
};

// ---- [Sprites] ----

// Points the art library at a throw-away asset folder and back.
class ScratchAssets {
 public:
  // The previous folder is remembered before the switch. The random suffix keeps test processes
  // that run at the same time out of each other's files.
  ScratchAssets() : previous_(Paths::AssetDir()) {
    root_ = std::filesystem::temp_directory_path() / ("kestrune-atlas-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
    Paths::SetAssetDir(root_);
    // Released after the switch, so that art held from the former folder does not answer lookups
    // meant for this one.
    RenderResources::Release();
  }
  // The atlas cache is emptied too, since it would otherwise carry sprites of the scratch folder
  // into later tests. The error code overload keeps a failed removal from throwing out of the
  // destructor.
  ~ScratchAssets() {
    U::ClearAtlasCache();
    Paths::SetAssetDir(previous_);
    RenderResources::Release();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Root() const { return root_; }
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk when Write
    // returns.
    std::ofstream(root_ / relative) << text;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// Sprites and names are paired by index: Fish with first, Bell with the null entry, the second
// Fish with second. The last sprite has no name at its index, and its own name does not make it
// findable.
TEST(AtlasTest, DictionaryKeepsTheFirstSpriteOfANameAndLogsMissingOnes) {
  const auto first = spriteOfPixels(10, 10, "first"), second = spriteOfPixels(10, 10, "second");
  const auto unnamed = spriteOfPixels(10, 10, "unnamed");
  Atlas atlas;
  atlas.Sprites = {first, nullptr, second, unnamed};
  atlas.SpriteNames = {"Fish", "Bell", "Fish"};  // one name short: the last sprite can not be found

  // The capture has to start before the first GetSprite, because that call builds the dictionary
  // and logs the null entry.
  Log::Capture log;
  EXPECT_EQ(atlas.GetSprite("Fish"), first);
  // Only Fish has been asked for so far, so the message shows that the whole list is walked on the
  // first lookup.
  EXPECT_TRUE(log.Contains("null sprite for Bell"));
  EXPECT_EQ(atlas.GetSprite("Bell"), nullptr);
  EXPECT_EQ(atlas.GetSprite("unnamed"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u) << "the dictionary is built once";
}

// Covers both forms of the lookup: atlas plus name, and a single path. They differ in how they
// treat a miss: the first returns null quietly when the atlas exists, the second logs an error.
TEST_F(SceneUtilityTest, SpritesAreFoundByAtlasAndNameOrByPath) {
  Log::Capture log;
  const auto heart = U::GetSprite("Common", "Heart");
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->name, "Heart");
  for (const char* name : {"Star", "Leaf", "Bubble"}) EXPECT_NE(U::GetSprite("Common", name), nullptr) << name;
  EXPECT_EQ(U::GetSprite("Common", "Nope"), nullptr);
  EXPECT_NE(U::GetSprite("Image/Common/Circle"), nullptr);
  // This check must come before the path lookup below, which does log "Not exist".
  EXPECT_FALSE(log.Contains("Not exist")) << "a missing sprite in a known atlas is not an error";

  EXPECT_EQ(U::GetSprite("Image/Common/Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Not exist sprite: Image/Common/Nope"));
}

TEST_F(SceneUtilityTest, MissingAtlasIsLoggedAndLookedUpAgainUntilItLoads) {
  ScratchAssets assets;
  {
    Log::Capture log;
    EXPECT_EQ(U::GetSprite("Toys", "Dot"), nullptr);
    EXPECT_TRUE(log.Contains("Not exist atlas: Toys"));
  }
  // Writing one SVG into the folder is enough: Atlas/Toys becomes the atlas and the file's stem,
  // Dot, the sprite's name.
  assets.Write("Atlas/Toys/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                     R"(<rect width="8" height="8" fill="#9ADBC5"/></svg>)");
  const auto dot = U::GetSprite("Toys", "Dot");
  ASSERT_NE(dot, nullptr) << "the failed lookup was not remembered";

  // With the file deleted and the art library cleared, only the cache inside Utility can still
  // supply the sprite. Comparing with the earlier pointer shows it is the same object and not a
  // reload.
  std::filesystem::remove_all(assets.Root() / "Atlas");
  RenderResources::Art().Clear();
  EXPECT_EQ(U::GetSprite("Toys", "Dot"), dot) << "a loaded atlas is kept";
}

// ---- [UI coordinates] ----

TEST_F(SceneUtilityTest, WorldPointsLandRelativeToTheCentreOfTheUIRoot) {
  CameraComponent* camera = MakeCamera({0, 0, -10}, CameraProjection::Orthographic);  // 5.625 x 10 units
  struct Case {
    std::optional<glm::vec2> rootSize;
    glm::vec3 world;
    glm::vec2 ui;
  };
  // Take the first row: 1.40625 of 5.625 units is a quarter of the width right of the centre, and
  // a quarter of 1080 is 270. Likewise 2.5 of 10 units gives 480 of 1920. Without a provider the
  // root counts as 1080 x 1920; with 720 x 1280 the same point lands at (180, 320).
  const Case cases[] = {
      {std::nullopt, {1.40625f, 2.5f, 0}, {270, 480}},  // three quarters across and up
      {std::nullopt, {-2.8125f, -5, 0}, {-540, -960}},
      {glm::vec2(720, 1280), {1.40625f, 2.5f, 0}, {180, 320}},
  };
  for (const Case& c : cases) {
    if (c.rootSize) U::SetUIRootSizeProvider([size = *c.rootSize] { return size; });
    else U::SetUIRootSizeProvider({});
    EXPECT_TRUE(Near(glm::vec3(U::WorldToUIPoint(*camera, c.world), 0), glm::vec3(c.ui, 0)));
  }
  // Relies on the last case having left its 720 x 1280 provider installed. The rect is centred on
  // the origin, so its corner is at minus half the size.
  EXPECT_EQ(U::RtUIRoot(), (Rect{-360, -640, 720, 1280}));
}

TEST_F(SceneUtilityTest, PointerIsScaledFromTheScreenCentreInWholePixels) {
  Input::SetScreenSize(541, 961);  // halves 270 and 480, not 270.5 and 480.5
  struct Case {
    glm::vec2 pointer;
    std::optional<glm::vec2> rootSize;
    glm::vec2 ui;
  };
  // The centre uses the truncated halves while the scale divides by the full size: (370 - 270) *
  // 1080 / 541 is about 199.63, and (580 - 480) * 1920 / 961 about 199.79.
  const Case cases[] = {
      {{270, 480}, std::nullopt, {0, 0}},
      {{370, 580}, std::nullopt, {100.0f * 1080 / 541, 100.0f * 1920 / 961}},
      {{170, 380}, std::nullopt, {-100.0f * 1080 / 541, -100.0f * 1920 / 961}},
      {{370, 580}, glm::vec2(540, 960), {100.0f * 540 / 541, 100.0f * 960 / 961}},
  };
  for (const Case& c : cases) {
    if (c.rootSize) U::SetUIRootSizeProvider([size = *c.rootSize] { return size; });
    else U::SetUIRootSizeProvider({});
    MovePointer(c.pointer);
    // Confirms that the y flip in MovePointer came back out unchanged, so that a mismatch below
    // can only come from the conversion to UI points.
    ASSERT_EQ(Input::MousePosition(), c.pointer);
    const glm::vec2 ui = U::MouseToUIPoint();
    EXPECT_NEAR(ui.x, c.ui.x, 1e-3f) << c.pointer.x;
    EXPECT_NEAR(ui.y, c.ui.y, 1e-3f) << c.pointer.y;
  }
}

TEST_F(SceneUtilityTest, TouchIsOnUIWhenTheFirstHitIsOnAUILayer) {
  // Has to run before the provider is installed, as it tests the state without one.
  EXPECT_FALSE(U::IsTouchUI()) << "nothing is UI before the canvas installs its test";

  MovePointer({100, 200});
  GameObject* hit = GameObject::Create("Hit");
  // Starts at a point the pointer is never moved to, so the later comparison also proves that the
  // provider was called.
  glm::vec2 askedAt(-1.0f);
  bool nothingHit = false;
  // The captures are references, which lets the test change the hit's layer and nothingHit without
  // installing the provider again.
  U::SetUIHitProvider([&](glm::vec2 point) {
    askedAt = point;
    return nothingHit ? nullptr : hit;
  });
  struct Case {
    const char* layer;
    bool overUI;
  };
  for (const Case& c : {Case{"UI", true}, Case{"GameUI", true}, Case{"Default", false}}) {
    hit->SetLayer(Layers::NameToLayer(c.layer));
    EXPECT_EQ(U::IsTouchUI(), c.overUI) << c.layer;
  }
  EXPECT_EQ(askedAt, glm::vec2(100, 200));
  nothingHit = true;
  EXPECT_FALSE(U::IsTouchUI());
}

// ---- [Bounds and corners] ----

TEST_F(SceneUtilityTest, CornersRunUpperLeftUpperRightLowerLeftLowerRight) {
  // In the first case, half the height at distance 4 is 4 * tan(45°) = 4 and half the width 4 *
  // 0.5625 = 2.25. The camera looks along +z from (1, 2, -10), so the centre is (1, 2, -6), x runs
  // from -1.25 to 3.25 and y from -2 to 6.
  struct Case {
    glm::vec3 position;
    glm::vec3 euler;
    std::array<glm::vec3, 4> corners;
  };
  // Field of view 90: at distance 4 the view is 8 high and 4.5 wide.
  const Case cases[] = {
      {{1, 2, -10}, {0, 0, 0}, {{{-1.25f, 6, -6}, {3.25f, 6, -6}, {-1.25f, -2, -6}, {3.25f, -2, -6}}}},
      // Turned around: its right is the world's left.
      {{0, 0, 10}, {0, 180, 0}, {{{2.25f, 4, 6}, {-2.25f, 4, 6}, {2.25f, -4, 6}, {-2.25f, -4, 6}}}},
  };
  for (const Case& c : cases) {
    CameraComponent* camera = MakeCamera(c.position, CameraProjection::Perspective, 90.0f);
    camera->transform().SetEulerAngles(c.euler);
    const auto corners = U::GetCorners(*camera, 4.0f);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(corners[i], c.corners[i])) << "corner " << i;
    // Removed at once, so that only one main camera exists in each case.
    DestroyImmediate(&camera->gameObject());
  }
}

TEST_F(SceneUtilityTest, BoundsEncloseEveryMeshUnderTheObject) {
  GameObject* table = CreatePrimitive(PrimitiveShape::Cube, "Table");
  GameObject* lamp = CreatePrimitive(PrimitiveShape::Cube, "Lamp", &table->transform());
  // The table's unit cube spans -0.5 to 0.5. The lamp, doubled and moved, spans 2 to 4 in x, 0 to
  // 2 in y and -1 to 1 in z, so the union runs from (-0.5, -0.5, -1) to (4, 2, 1).
  lamp->transform().SetLocalPosition({3, 1, 0});
  lamp->transform().SetLocalScale(glm::vec3(2.0f));
  // A corner this far out would show up in the maximum if UI corners were mixed in with the
  // meshes.
  U::SetUIWorldCornersProvider([](const GameObject&) { return std::vector<glm::vec3>{{50, 50, 50}}; });

  const Bounds bounds = U::GetBounds(*table);
  EXPECT_TRUE(Near(bounds.min, {-0.5f, -0.5f, -1}));
  EXPECT_TRUE(Near(bounds.max, {4, 2, 1})) << "meshes win over UI corners";
}

// Tests the two fallbacks in turn. With neither mesh nor provider the bounds are a single point at
// the object's position; once corners are supplied they alone decide, and the position (7, 8, 9)
// no longer counts.
TEST_F(SceneUtilityTest, BoundsWithoutMeshesComeFromUICornersElseSitAtTheObject) {
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetPosition({7, 8, 9});
  Bounds bounds = U::GetBounds(*panel);
  EXPECT_TRUE(Near(bounds.min, {7, 8, 9}));
  EXPECT_TRUE(Near(bounds.max, {7, 8, 9}));

  U::SetUIWorldCornersProvider([](const GameObject&) {
    return std::vector<glm::vec3>{{-2, -1, 0}, {2, -1, 0}, {-2, 3, 0}, {2, 3, 0.5f}};
  });
  bounds = U::GetBounds(*panel);
  EXPECT_TRUE(Near(bounds.min, {-2, -1, 0}));
  EXPECT_TRUE(Near(bounds.max, {2, 3, 0.5f}));
}

// ---- [Preview] ----

TEST_F(SceneUtilityTest, PreviewShowsACopyOnATransparentBackgroundAndLeavesTheOriginalAlone) {
  GameObject* dice = CreatePrimitive(PrimitiveShape::Cube, "Dice");
  dice->GetComponent<MeshRenderer>()->material->color = Color(0.97f, 0.69f, 0.75f, 1.0f);
  dice->transform().SetPosition({1, 2, 3});
  auto* body = dice->AddComponent<Rigidbody>();
  // Counted before the preview is made, so that a copy left behind in the scene would raise the
  // number.
  const size_t roots = SceneManager::ActiveScene()->RootObjects().size();

  const Image preview = U::GetAssetPreview(*dice);
  ASSERT_EQ(preview.width, 64);
  ASSERT_EQ(preview.height, 64);
  EXPECT_GT(preview.Pixel(32, 32).a, 240) << "the cube fills the middle";
  EXPECT_GT(preview.Pixel(32, 32).r, preview.Pixel(32, 32).g) << "in its own pink";
  EXPECT_EQ(preview.Pixel(1, 1).a, 0) << "around it the picture is clear";

  EXPECT_EQ(SceneManager::ActiveScene()->RootObjects().size(), roots) << "the copy is gone";
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(Near(dice->transform().Position(), {1, 2, 3}));
}

// ---- [BackgroundScaler] ----

TEST_F(SceneUtilityTest, BackgroundCoversTheWholeView) {
  // The scale must cover the view, so the larger of the two ratios wins. A 200 x 100 sprite is 2 x
  // 1 units: the width needs 5.625 / 2 = 2.8125, the height 10 / 1 = 10, hence 10. A 100 x 400
  // sprite is 1 x 4 units: 5.625 against 2.5, hence 5.625. In perspective an adjusted aspect of 4
  // to 2 halves the expected 11.25 to 5.625, still above the 20 / 4 = 5 that the height needs.
  struct Case {
    const char* name;
    CameraProjection projection;
    glm::ivec2 spritePixels;  // (0, 0): a 1 x 1 quad mesh instead
    glm::vec2 adjustScale;
    glm::vec2 adjustAspect;
    glm::vec2 scale;
  };
  // The orthographic view is 5.625 x 10 units; the perspective one (90 degrees, 10 units away) 11.25 x 20.
  const Case cases[] = {
      {"wide sprite, height decides", CameraProjection::Orthographic, {200, 100}, {1, 1}, {1, 1}, {10, 10}},
      {"tall sprite, width decides", CameraProjection::Orthographic, {100, 400}, {1, 1}, {1, 1}, {5.625f, 5.625f}},
      {"aspect only counts in perspective", CameraProjection::Orthographic, {100, 400}, {1, 1}, {2, 1},
       {5.625f, 5.625f}},
      {"adjusted scale", CameraProjection::Orthographic, {200, 100}, {1, 0.5f}, {1, 1}, {10, 5}},
      {"mesh", CameraProjection::Orthographic, {0, 0}, {1, 1}, {1, 1}, {10, 10}},
      {"perspective, height decides", CameraProjection::Perspective, {200, 100}, {1, 1}, {1, 1}, {20, 20}},
      {"perspective, width decides", CameraProjection::Perspective, {100, 400}, {1, 1}, {1, 1}, {11.25f, 11.25f}},
      {"perspective, adjusted aspect", CameraProjection::Perspective, {100, 400}, {1, 1}, {4, 2},
       {5.625f, 5.625f}},
      {"perspective mesh", CameraProjection::Perspective, {0, 0}, {2, 1}, {1, 1}, {40, 20}},
  };
  for (const Case& c : cases) {
    CameraComponent* camera = MakeCamera({0, 0, -10}, c.projection, 90.0f);
    GameObject* backdrop = c.spritePixels.x > 0 ? GameObject::Create("Backdrop")
                                                : CreatePrimitive(PrimitiveShape::Quad, "Backdrop");
    if (c.spritePixels.x > 0)
      backdrop->AddComponent<SpriteRenderer>(spriteOfPixels(c.spritePixels.x, c.spritePixels.y));
    // A position other than zero shows that adjustPos is added to it and does not replace it: 1 +
    // 0.5 = 1.5.
    backdrop->transform().SetLocalPosition({1, 0, 0});
    auto* scaler = backdrop->AddComponent<BackgroundScaler>();
    scaler->adjustScale = c.adjustScale;
    scaler->adjustAspect = c.adjustAspect;
    scaler->adjustPos = {0.5f, -0.25f, 0};

    // The adjustments are set before this first frame, because one frame is all the scaler gets
    // here.
    Frames(1);
    EXPECT_TRUE(Near(backdrop->transform().LocalScale(), glm::vec3(c.scale, 1))) << c.name;
    EXPECT_TRUE(Near(backdrop->transform().LocalPosition(), {1.5f, -0.25f, 0})) << c.name;
    DestroyImmediate(backdrop);
    DestroyImmediate(&camera->gameObject());
  }
}

TEST_F(SceneUtilityTest, BackgroundScalerLogsWhatItIsMissing) {
  // Each row leaves out one thing: the camera, both kinds of renderer, or the mesh behind a
  // MeshRenderer. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    bool camera;
    void (*build)(GameObject&);
    const char* error;
  };
  const Case cases[] = {
      {false, [](GameObject& o) { o.AddComponent<SpriteRenderer>(spriteOfPixels(100, 100)); },
       "Target Camera is null on Backdrop"},
      {true, [](GameObject&) {}, "Neither SpriteRenderer nor MeshRenderer found on Backdrop"},
      {true, [](GameObject& o) { o.AddComponent<MeshRenderer>(); }, "MeshFilter or Mesh is null on Backdrop"},
  };
  for (const Case& c : cases) {
    CameraComponent* camera = c.camera ? MakeCamera({0, 0, -10}, CameraProjection::Orthographic) : nullptr;
    GameObject* backdrop = GameObject::Create("Backdrop");
    c.build(*backdrop);
    backdrop->AddComponent<BackgroundScaler>();
    // Capturing begins after the component was added, so the expected line has to be logged during
    // the frame. The untouched scale of 1 shows that the scaler then leaves the object as it was.
    Log::Capture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
    EXPECT_TRUE(Near(backdrop->transform().LocalScale(), glm::vec3(1))) << c.error;
    DestroyImmediate(backdrop);
    if (camera) DestroyImmediate(&camera->gameObject());
  }
}

// ---- [SpriteShadow] ----

TEST_F(SceneUtilityTest, ShadowIsASiblingOneOrderBelowThatFollowsItsSprite) {
  // The shelf stands away from the origin so that local and world positions differ. The shadow's
  // expected (1.1, 1.8, 0) is the duck's local (1, 2, 0) plus the offset (0.1, -0.2), and its
  // order is 5 - 1 = 4.
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->transform().SetPosition({5, 0, 0});
  GameObject* duck = GameObject::Create("Duck", &shelf->transform());
  duck->SetLayer(Layers::kGameUI);
  duck->transform().SetLocalPosition({1, 2, 0});
  auto* drawn = duck->AddComponent<SpriteRenderer>(spriteOfPixels(120, 80));
  drawn->sortingLayer = SortingLayers::kGameUI;
  drawn->sortingOrder = 5;
  drawn->flipX = true;
  auto* shadow = duck->AddComponent<SpriteShadow>();
  shadow->ShadowColor = {0, 0, 0, 0.5f};
  shadow->ShadowOffset = {0.1f, -0.2f};
  Frames(1);

  Transform* made = shelf->transform().Find("Shadow");
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(shadow->Shadow(), &made->gameObject());
  const auto* copy = made->gameObject().GetComponent<SpriteRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sprite, drawn->sprite);
  EXPECT_EQ(copy->sortingLayer, SortingLayers::kGameUI);
  EXPECT_EQ(copy->sortingOrder, 4);
  EXPECT_EQ(copy->color, Color(0, 0, 0, 0.5f));
  EXPECT_TRUE(copy->flipX);
  EXPECT_EQ(made->gameObject().Layer(), Layers::kGameUI);
  EXPECT_TRUE(Near(made->LocalPosition(), {1.1f, 1.8f, 0}));

  // The shadow takes over the new place and rotation, but the offset is not turned by the 30
  // degrees: -2 + 0.1 = -1.9 and 0 - 0.2 = -0.2, in the shelf's space.
  duck->transform().SetLocalPosition({-2, 0, 1});
  duck->transform().SetLocalEulerAngles({0, 0, 30});
  Frames(1);
  EXPECT_TRUE(Near(made->LocalPosition(), {-1.9f, -0.2f, 1}));
  EXPECT_TRUE(Near(made->LocalEulerAngles(), {0, 0, 30}));
}

// As a sibling the shadow inherits neither the duck's active state nor its destruction, so
// SpriteShadow has to pass on both.
TEST_F(SceneUtilityTest, ShadowHidesAndGoesWithItsSprite) {
  GameObject* duck = GameObject::Create("Duck");
  duck->AddComponent<SpriteRenderer>(spriteOfPixels(120, 80));
  auto* shadow = duck->AddComponent<SpriteShadow>();
  Frames(1);
  // A Ref turns false once its object is destroyed, which makes the last check possible; a raw
  // pointer would dangle there.
  Ref<GameObject> made = shadow->Shadow();
  ASSERT_TRUE(made);

  duck->SetActive(false);
  // No frame is stepped in between: hiding and showing take effect at once, while the destruction
  // below is checked after a frame.
  EXPECT_FALSE(made->ActiveSelf());
  duck->SetActive(true);
  EXPECT_TRUE(made->ActiveSelf());

  Destroy(duck);
  Frames(1);
  EXPECT_FALSE(made);
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
