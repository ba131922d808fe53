/*
 * Runs the client and its main window inside a headless app, and turns canvas points into touches
 * and pixels into colours. SetUp prepares the folder, SDK mode, shell and toy scenes that Start
 * needs; Start then brings up the app, the client and the window manager. UseLevels may replace
 * the table after that, and OpenMain must come before anything that looks for cards, since these
 * read the window it remembers. Waiting is done by stepping frames up to a limit, so a callback
 * that never comes fails the test instead of hanging it.
 */
#include "MainTestKit.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "client/ModLocalization.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/TouchEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "sdk/DesktopSdk.h"
#include "ui/main/Component_LevelCell.h"

namespace Kestrune::GameUI::Testing {
namespace {

constexpr const char* kStartScene = "UIMainTest.Start";

void addCamera() {
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  eye->AddComponent<Engine::CameraComponent>()->camera.orthographicSize = 9.6f;
}

// Registered during static initialisation, so the scene is known before any App is built with it;
// SetUp asserts the result.
const bool startRegistered = Engine::SceneRegistry::Add(kStartScene, [](Engine::Scene&) { addCamera(); });

// A toy scene stands in for each toy of the table: a camera and an object named after the scene.
void registerToyScenes() {
  // The registry outlives a single test while SetUp runs for each one, so names that can already
  // be loaded are left alone. The lambda keeps its own copy of the name because it runs later,
  // when the scene loads.
  for (const std::string& name : ShippedScenes())
    if (!Engine::SceneRegistry::CanLoad(name))
      Engine::SceneRegistry::Add(name, [name](Engine::Scene&) {
        addCamera();
        Engine::GameObject::Create(name + "Root");
      });
}

void finger(Uint32 type, glm::vec2 canvasPoint) {
  Engine::Testing::PushFinger(type, Engine::Testing::CanvasToScreen(canvasPoint));
}

}  // namespace

// The order matters: UseLevels pairs entry i with icon 101 + i, so Watermelon gets 101 and
// Block2048 gets 102.
const std::vector<std::string>& ShippedScenes() {
  static const std::vector<std::string> scenes{
      "Watermelon",    "Block2048",    "WoodenFish",    "Incense",      "Toilet",          "ElectricSaw",
      "CircuitBreaker", "BoxTissues",  "Hammer",        "KnifeThrowing", "ShootingGallery", "NoseHair",
      "Dice",          "TicTacToe",    "FifteenTiles",  "Xray",         "Shaver",          "Lighter",
      "Chicken",       "BubbleWrap",   "FidgetSpinner", "Mandala",      "BreathBubble",    "CupToss",
      "DrinkCans",     "Xylophone",    "Piano",         "SynthPad",     "SoundMaker",      "SingingBowl",
      "Chalkboard",    "Magnets",      "StretchyBall",  "CarrotCutting", "RisingBubbles",  "ClickPen",
      "LightSwitch",   "HeartLetters", "ZenStones",     "WaterLilies",  "PeaPod",          "Daisy",
      "BubbleMaker",   "Kaleidoscope", "TiltBalls",     "Maze",         "BambooSticks",    "WoodenBlocks",
      "Tangram",       "NewtonCradle", "PendulumClock", "Balance",      "FlipBook",        "Conveyor",
      "StressBall"};
  return scenes;
}

void MainWindowTest::SetUp() {
  ASSERT_TRUE(startRegistered);
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-uimain-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be a writable string, and it holds the real
  // folder name only after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
  Engine::Paths::SetDataDir(dataDir_);
  Engine::Paths::SetAssetDir(KESTRUNE_ASSET_DIR);
  Sdk::Desktop().SetMode(Sdk::SdkMode::Auto);
  Sdk::Desktop().SetAnalyticsLogFile(dataDir_ / "analytics.log");
  // The shell shares ownership of the journal with the fixture, so tests can read and clear calls
  // while the client keeps writing to it.
  GameClient::ClientUi::Install(std::make_unique<RecordingUi>(calls));
  registerToyScenes();
}

// The app goes first, while the shell, the language and the data folder it ran with are still in
// place; the folder is removed last.
void MainWindowTest::TearDown() {
  app.reset();
  GameClient::ClientUi::Install(nullptr);
  GameClient::ModLocalization::SetLanguageCode("");
  Sdk::Desktop().SetMode(Sdk::SdkMode::Normal);
  std::error_code ec;
  // The error_code overload reports a failed removal through ec instead of throwing out of the
  // teardown.
  std::filesystem::remove_all(dataDir_, ec);
}

void MainWindowTest::Start(const std::string& lang) {
  GameClient::ModLocalization::SetLanguageCode(lang);
  Engine::LaunchOptions options;
  options.headless = true;
  options.scene = kStartScene;
  // A fixed step and seed make frame counts stand for exact times and keep runs repeatable: 60
  // frames are always one second.
  options.fixedDt = 1.0 / 60.0;
  options.seed = 7;
  app = std::make_unique<Engine::App>(options);
  Frames(2);  // the first scene loads at the end of the first frame

  client_ = Engine::GameObject::Create("Client")->AddComponent<GameClient::Client>();
  client_->PreLoad();
  bool done = false;
  client_->InitStart([&done] { done = true; });
  // Start-up finishes through a callback that needs frames to run. The limit of 900 frames is 15 s
  // of app time, and the loop ends early once done is set.
  for (int frame = 0; frame < 900 && !done; ++frame) Frames();
  ASSERT_TRUE(done) << "the client did not start";
  manager_ = &Framework::WindowManager::Create();
}

void MainWindowTest::Frames(int count) {
  for (int i = 0; i < count; ++i) app->RunFrame();
}

// Types become levels 1, 2, 3 and so on, with scenes and icons reused once the 55 names run out:
// the 56th level is Watermelon with icon 101 again. The reload then rebuilds the level information
// from the new rows and gets 300 frames, or 5 s, to finish.
void MainWindowTest::UseLevels(const std::vector<LevelType>& types) {
  auto& rows = client().Level->LevelDatas;
  rows.clear();
  const auto& scenes = ShippedScenes();
  for (size_t i = 0; i < types.size(); ++i) {
    LevelData row;
    row.Id = int32_t(i + 1);
    row.OrderIndex = int32_t(i + 1);
    row.IconId = 101 + int32_t(i % scenes.size());
    row.Type = int32_t(types[i]);
    row.SceneName = scenes[i % scenes.size()];
    rows.emplace(row.Id, row);
  }
  bool done = false;
  client().ReloadInfo([&done] { done = true; });
  for (int frame = 0; frame < 300 && !done; ++frame) Frames();
  ASSERT_TRUE(done) << "the reload did not finish";
}

// Remembers the window for Card and window(), then steps three frames so that corners read
// afterwards come from a finished layout.
Window_Main& MainWindowTest::OpenMain() {
  auto* shown = dynamic_cast<Window_Main*>(manager().ShowWindow(GameClient::WindowEnum::Main));
  EXPECT_NE(shown, nullptr);
  window_ = shown;
  Frames(3);
  return *window_;
}

// Children without a cell and closed cells kept for reuse are passed over, so five toys in one
// section give {2, 2, 1} even if more rows exist.
std::vector<int> MainWindowTest::OpenRows(const Engine::Transform& section) const {
  std::vector<int> rows;
  for (int i = 0; i < section.ChildCount(); ++i) {
    const Engine::GameObject& row = section.GetChild(i)->gameObject();
    const auto* cell = row.GetComponent<Component_LevelCell>();
    if (!cell || !cell->IsOpen()) continue;
    int open = 0;
    for (const auto& item : cell->comLevels) open += item && item->IsOpen() ? 1 : 0;
    rows.push_back(open);
  }
  return rows;
}

// Searches both sections of the window last opened and matches on the level's index, passing over
// closed rows and cards, which may still hold an earlier level.
Component_LevelItem* MainWindowTest::Card(int32_t levelId) const {
  for (const auto* cells : {&window_->comNormalCells, &window_->comQuietCells})
    for (const auto& cell : *cells)
      if (cell && cell->IsOpen())
        for (const auto& item : cell->comLevels)
          if (item && item->IsOpen() && item->Info() && item->Info()->Index() == levelId) return item.get();
  return nullptr;
}

glm::vec2 MainWindowTest::CanvasPoint(const Engine::Transform& element) const {
  // The layers' canvases map the reference size onto the window, the origin at the lower left.
  const auto* rect = Engine::UI::RectOf(element);
  // Corners 0 and 2 are opposite, so their mean is the centre. Measuring against the bottom
  // layer's own corners removes the world scale: an element a quarter of the way across the layer
  // comes out at x = 270.
  const auto corners = rect->GetWorldCorners();
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const auto* layer = Engine::UI::RectOf(manager().Layer(Framework::UILayer::Bottom));
  const auto layerCorners = layer->GetWorldCorners();
  const glm::vec3 size = layerCorners[2] - layerCorners[0];
  return {(centre.x - layerCorners[0].x) / size.x * 1080.0f, (centre.y - layerCorners[0].y) / size.y * 1920.0f};
}

void MainWindowTest::Tap(glm::vec2 canvasPoint) {
  finger(SDL_FINGERDOWN, canvasPoint);
  // A frame between touch and release lets the press be handled before the finger goes up.
  Frames();
  finger(SDL_FINGERUP, canvasPoint);
  Frames();
}

void MainWindowTest::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  finger(SDL_FINGERDOWN, from);
  Frames();
  // Each step is one frame, and the last lands exactly on the target: 500 to 1500 in 4 frames
  // passes 750, 1000, 1250 and 1500. Fewer frames over the same distance mean a faster fling.
  for (int i = 1; i <= frames; ++i) {
    finger(SDL_FINGERMOTION, glm::mix(from, to, float(i) / float(frames)));
    Frames();
  }
  finger(SDL_FINGERUP, to);
  Frames();
}

Engine::Image MainWindowTest::Shot() { return Engine::UI::Testing::DrawnPicture(*app); }

Engine::Color MainWindowTest::ColorAt(const Engine::Image& shot, glm::vec2 canvasPoint) {
  // The scale is taken from the height alone, so the window must keep the reference's proportions.
  // Canvas y runs up while image rows run down: in a 960 px high picture, y = 1900 becomes 950 and
  // then row 9.
  const glm::vec2 p = canvasPoint * (float(Engine::Input::ScreenHeight()) / 1920.0f);
  return shot.PixelColor(int(p.x), shot.height - 1 - int(p.y));
}

std::vector<std::string> MainWindowTest::Calls(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : *calls)
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

::testing::AssertionResult FitsItsBox(Engine::UI::Text& text) {
  const Engine::TextLayout& layout = text.Layout();
  if (layout.MissingGlyphs() > 0)
    return ::testing::AssertionFailure() << "\"" << text.GetText() << "\" lacks " << layout.MissingGlyphs() << " glyphs";
  // The box is in canvas units and the drawn bounds are in layout pixels, so the box is multiplied
  // by the layout scale before they are compared.
  const Engine::Rect box = text.rectTransform().rect();
  const Engine::Rect drawn = layout.Bounds();
  const float scale = text.LayoutScale();
  // A pixel of slack for rounding.
  if (drawn.width > box.width * scale + 1.0f || drawn.height > box.height * scale + 1.0f)
    return ::testing::AssertionFailure() << "\"" << text.GetText() << "\" is " << drawn.width << " x " << drawn.height
                                         << " px in a box of " << box.width * scale << " x " << box.height * scale;
  return ::testing::AssertionSuccess();
}

}  // namespace Kestrune::GameUI::Testing

#if defined(__SANITIZE_ADDRESS__)
// As in the engine's UI tests: LeakSanitizer's tracer crashes stopping this program's GL threads under ctest.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
