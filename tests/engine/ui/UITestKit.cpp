#include "UITestKit.h"

#include "engine/components/SceneRendering.h"
#include "engine/input/Input.h"
#include "engine/input/TouchEvents.h"
#include "engine/scene/Scene.h"

namespace Kestrune::Engine::UI::Testing {
namespace {

std::function<void()>& currentBuilder() {
  static std::function<void()> build;
  return build;
}

constexpr const char* kScene = "UITest.Scene";
const bool registered = SceneRegistry::Add(kScene, [](Scene&) {
  if (currentBuilder()) currentBuilder()();
});

// Read by the App's next frame, after it has started its input frame.
void finger(Uint32 type, int id, glm::vec2 screen) { Engine::Testing::PushFinger(type, screen, id); }

}  // namespace

UIAppTest::~UIAppTest() {
  app.reset();
  currentBuilder() = nullptr;
}

void UIAppTest::Start(std::function<void()> build, LaunchOptions options) {
  ASSERT_TRUE(registered);
  currentBuilder() = std::move(build);
  options.headless = true;
  if (options.scene.empty()) options.scene = kScene;
  options.fixedDt = 1.0 / 60.0;
  app = std::make_unique<App>(options);
  // The scene loads at the end of the first frame; the second lays it out and draws it.
  Frames(2);
}

void UIAppTest::Frames(int count) {
  for (int i = 0; i < count; ++i) app->RunFrame();
}

glm::vec2 UIAppTest::Screen(glm::vec2 canvasPoint) { return Engine::Testing::CanvasToScreen(canvasPoint); }

void UIAppTest::Down(glm::vec2 canvasPoint, int id) {
  fingerAt_[id] = canvasPoint;
  finger(SDL_FINGERDOWN, id, Screen(canvasPoint));
}

void UIAppTest::Move(glm::vec2 canvasPoint, int id) {
  fingerAt_[id] = canvasPoint;
  finger(SDL_FINGERMOTION, id, Screen(canvasPoint));
}

void UIAppTest::Up(int id) { finger(SDL_FINGERUP, id, Screen(fingerAt_[id])); }

void UIAppTest::Tap(glm::vec2 canvasPoint, int id) {
  Down(canvasPoint, id);
  Frames();
  Up(id);
  Frames();
}

void UIAppTest::Drag(glm::vec2 from, glm::vec2 to, int frames, bool hold, int id) {
  Down(from, id);
  Frames();
  for (int i = 1; i <= frames; ++i) {
    Move(glm::mix(from, to, float(i) / float(frames)), id);
    Frames();
  }
  if (hold) return;
  Up(id);
  Frames();
}

void UIAppTest::TypeText(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text.c_str(), sizeof(e.text.text));
  SDL_PushEvent(&e);
}

void UIAppTest::Compose(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, text.c_str(), sizeof(e.edit.text));
  e.edit.start = int(text.size());
  SDL_PushEvent(&e);
}

void UIAppTest::PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

Picture UIAppTest::Shot() { return DrawnPicture(*app); }

Color UIAppTest::ColorAt(const Picture& shot, glm::vec2 canvasPoint) {
  const glm::vec2 p = Screen(canvasPoint);
  return shot.PixelColor(int(p.x), shot.height - 1 - int(p.y));
}

}  // namespace Kestrune::Engine::UI::Testing

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer crashes (signal 11, not a leak) while it stops this program's threads under ctest, in
// a way that does not show when the program is run directly. Address and undefined-behaviour checks stay on;
// every other test program keeps the leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
