/*
 * Runs the real start-up of the game inside a test and offers the means to drive and observe it.
 * Launch builds the SDK, the App, the client and the user interface in that order, waits for the
 * main window, then swaps in a plain scene and clears the records. Quit undoes the App part and
 * may run at any time, as Launch and TearDown both begin with it. Positions are given on a 1080 x
 * 1920 canvas and converted to screen or picture pixels at the point of use.
 */
#include "WindowsTestKit.h"

#include <stdlib.h>

#include <cmath>
#include <system_error>

#include "audio/AudioManager.h"
#include "client/ModLocalization.h"
#include "client/ModVesk.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/TouchEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/Launcher.h"
#include "framework/Logger.h"
#include "framework/ScreenView.h"
#include "sdk/DesktopSdk.h"
#include "ui/common/ClientUiShell.h"
#include "ui/common/Component_CommonTip.h"
#include "ui/startup/LaunchScene.h"

namespace Kestrune::GameUI::Testing {
namespace {

constexpr const char* kPlainScene = "WindowsTest.Plain";

// Registration happens while the program's static objects are initialized, before a test runs;
// SetUp asserts its result, since Launch loads the scene by this name.
const bool plainRegistered = Engine::SceneRegistry::Add(kPlainScene, [](Engine::Scene&) {
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<Engine::CameraComponent>();
  camera->camera.orthographicSize = 9.6f;
  camera->camera.backgroundColor = kBackdrop;
});

void finger(Uint32 type, glm::vec2 canvasPoint) {
  Engine::Testing::PushFinger(type, Engine::Testing::CanvasToScreen(canvasPoint));
}

}  // namespace

void WindowsTest::SetUp() {
  ASSERT_TRUE(plainRegistered);
  // mkdtemp writes the final name over the X's in place, so it needs a writable string, and the
  // same string then holds the folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-uiwindows-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
}

void WindowsTest::TearDown() {
  // The App ends first, while the SDK, the user interface and the overridden clock that its quit
  // hooks may use are still there. The rest resets process-wide state that would otherwise leak
  // into the next test.
  Quit();
  UninstallClientUi();
  GameClient::ModVesk::SetNativeSdk(nullptr);
  Plugin::Util::DateTime::OverrideNow(std::nullopt);
  GameClient::ModLocalization::SetLanguageCode("");
  Framework::Logger::SetEnabled(true);
  Engine::Input::SetMultiTouchEnabled(true);
  // With an error code, a folder that cannot be removed does not throw out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void WindowsTest::Launch(LaunchOptions options) {
  Quit();
  now_ = Plugin::Util::DateTime::From(2024, 3, 10, 12, 0, 0);
  Plugin::Util::DateTime::OverrideNow(now_);
  GameClient::ModLocalization::SetLanguageCode(options.lang);

  desktop = std::make_shared<Sdk::DesktopSdk>();
  desktop->SetMode(Sdk::SdkMode::Auto);
  desktop->SetAnalyticsLogFile(dataDir_ / "analytics.log");
  // The change is made to a copy of the defaults' values, so a test names just the keys it cares
  // about. It must be set before the client starts.
  if (options.nativeConfig) {
    Plugin::Json::JObjectPtr config = Sdk::DesktopSdk::DefaultNativeConfig();
    options.nativeConfig(*config);
    desktop->SetNativeConfig(config);
  }
  // The recorder sits between the game and the desktop SDK: calls are noted in it, and tests steer
  // the SDK behind it.
  sdk = std::make_shared<SdkRecorder>(desktop);
  GameClient::ModVesk::SetNativeSdk(sdk);

  // A new process reads the preferences from its file: forget what this one holds in memory.
  Engine::Paths::SetDataDir(dataDir_ / "elsewhere");
  // The answer is ignored. The lookup is made for its effect, while the folder points elsewhere,
  // so that the switch back makes the preferences load from the file again.
  Engine::PlayerPrefs::HasKey("");
  Engine::Paths::SetDataDir(dataDir_);

  Engine::LaunchOptions launch;
  launch.headless = true;
  launch.scene = LaunchSceneName;
  launch.fixedDt = kStep;
  launch.dataDir = dataDir_.string();
  launch.assetDir = KESTRUNE_ASSET_DIR;
  app_ = std::make_unique<Engine::App>(launch);
  // The SDK's time advances by the same fixed step as the App's, so ads finish after a known
  // number of frames. The handles are kept because Quit must remove both hooks; this one captures
  // the fixture.
  tick_ = Engine::FrameHooks::OnModuleUpdate().Add([this] { sdk->Tick(kStep); });
  quit_ = Engine::App::OnApplicationQuit().Add([] {
    if (Client* c = Client::Inst()) c->OnApplicationQuit();
  });
  client_ = Engine::GameObject::Create("Client")->AddComponent<Client>();
  client_->SetWindowLoader(Framework::WindowManager::Create().AllWindowsLoader());
  InstallClientUi();
  Audio::AudioManager::Create();
  Frames();
  ASSERT_TRUE(Framework::Launcher::Start());
  // Waits until the start window has gone as well, since the main window may open while it is
  // still there. The limit of 400 frames is 20 seconds of game time.
  ASSERT_TRUE(FramesUntil([this] { return IsOpen(WindowEnum::Main) && !IsOpen(WindowEnum::Start); }))
      << "the game did not reach its main window";

  Engine::SceneManager::LoadScene(kPlainScene);
  Windows().CloseWindow(WindowEnum::Main);
  Frames(2);
  // Done last, so that tests count only the calls they cause themselves.
  sdk->records.clear();
}

void WindowsTest::Quit() {
  // Destroying the App runs the quit hook, which must still be registered then. The client pointer
  // and the handles are cleared afterwards, so a second Quit finds nothing left to do.
  app_.reset();
  client_ = nullptr;
  Engine::FrameHooks::OnModuleUpdate().Remove(tick_);
  Engine::App::OnApplicationQuit().Remove(quit_);
  tick_ = quit_ = 0;
}

void WindowsTest::Frames(int count) {
  for (int i = 0; i < count; ++i) app_->RunFrame();
}

Framework::WindowManager& WindowsTest::Windows() const {
  Framework::WindowManager* manager = Framework::WindowManager::Inst();
  EXPECT_NE(manager, nullptr);
  return *manager;
}

void WindowsTest::EnterGame() {
  ASSERT_TRUE(Framework::ScreenManager::Inst()->Navigate(ScreenViewEnum::Game));
  Frames(2);
}

void WindowsTest::Press(const Framework::UIComponent& window, std::string_view path) {
  auto* button = window.Find<Engine::UI::Button>(path);
  ASSERT_NE(button, nullptr) << path;
  button->Press();
  Frames();
}

void WindowsTest::Tap(glm::vec2 canvasPoint) {
  finger(SDL_FINGERDOWN, canvasPoint);
  // The frame between down and up lets the game handle the touch as two separate events.
  Frames();
  finger(SDL_FINGERUP, canvasPoint);
  Frames();
}

glm::vec2 WindowsTest::CanvasPoint(const Engine::Transform& element) const {
  const auto corners = Engine::UI::RectOf(element)->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. Its share of the layer's
  // width and height is then scaled to the canvas: the middle of the layer gives (540, 960).
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const auto layer = Engine::UI::RectOf(Windows().Layer(Framework::UILayer::Bottom))->GetWorldCorners();
  const glm::vec3 size = layer[2] - layer[0];
  return {(centre.x - layer[0].x) / size.x * 1080.0f, (centre.y - layer[0].y) / size.y * 1920.0f};
}

std::vector<Engine::GameObject*> WindowsTest::UiAt(glm::vec2 canvasPoint) const {
  std::vector<Engine::PointerHit> hits;
  // One factor, taken from the height, serves both axes, which fits a screen of the canvas's
  // proportions. On a screen 960 high it is 0.5, and (540, 960) becomes (270, 480).
  Engine::UI::EventSystem::Raycaster()->Raycast(canvasPoint * (float(Engine::Input::ScreenHeight()) / 1920.0f), hits);
  std::vector<Engine::GameObject*> objects;
  for (const Engine::PointerHit& hit : hits)
    if (Engine::GameObject* object = Engine::PointerTargets::Find(hit.target)) objects.push_back(object);
  return objects;
}

Engine::Image WindowsTest::Shot() { return Engine::UI::Testing::DrawnPicture(*app_); }

Engine::Color WindowsTest::ColorAt(const Engine::Image& shot, glm::vec2 canvasPoint) {
  const glm::vec2 p = canvasPoint * (float(shot.height) / 1920.0f);
  // Picture rows count from the top while canvas y counts from the bottom, hence the flip: in a
  // picture 1920 high, y = 20 reads row 1899.
  return shot.PixelColor(int(p.x), shot.height - 1 - int(p.y));
}

void WindowsTest::Keep(const Engine::Image& shot, const std::string& name) {
  Engine::SavePng(shot, std::filesystem::current_path() / ("ui_windows_" + name + ".png"));
}

std::vector<std::string> WindowsTest::Tips() const {
  std::vector<std::string> texts;
  // Closed tips can still be among the children, so they are filtered out.
  for (auto* tip : Windows().TopLayer().gameObject().GetComponentsInChildren<Component_CommonTip>())
    if (tip->IsOpen()) texts.push_back(tip->props.txtInfo);
  return texts;
}

::testing::AssertionResult FitsItsBox(Engine::UI::Text& text) {
  const Engine::TextLayout& layout = text.Layout();
  // Checked before the size, because a text with missing glyphs has no meaningful width to
  // compare.
  if (layout.MissingGlyphs() > 0)
    return ::testing::AssertionFailure() << "\"" << text.GetText() << "\" lacks " << layout.MissingGlyphs()
                                         << " glyphs";
  const Engine::Rect box = text.rectTransform().rect();
  const Engine::Rect drawn = layout.Bounds();
  const float scale = text.LayoutScale();
  // The layout is measured at its own scale, so the box is scaled to match, with one pixel of
  // slack for rounding: a box 200 wide at scale 2 accepts up to 401.
  if (drawn.width > box.width * scale + 1.0f || drawn.height > box.height * scale + 1.0f)
    return ::testing::AssertionFailure() << "\"" << text.GetText() << "\" is " << drawn.width << " x "
                                         << drawn.height << " px in a box of " << box.width * scale << " x "
                                         << box.height * scale;
  return ::testing::AssertionSuccess();
}

// The weights add up to 1, so white gives 1 and the backdrop 0.185 + 0.434 + 0.093, about 0.713.
// Alpha is not considered.
float Brightness(const Engine::Color& color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; }

}  // namespace Kestrune::GameUI::Testing

#if defined(__SANITIZE_ADDRESS__)
// The system's font configuration keeps its caches to the end of the process; our own leaks still count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
