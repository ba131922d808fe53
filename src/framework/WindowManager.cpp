// Sections: registry · the UI root · loading · showing and closing · history · components
#include "framework/WindowManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Framework {

namespace {

struct WindowClass {
  std::string path;
  WindowManager::Factory factory;
};

// Built on first use, so Register works even from another file's static initialiser, whatever
// order those run in. The map's key order is what makes RegisteredIds ascending.
std::map<int, WindowClass>& registry() {
  static std::map<int, WindowClass> classes;
  return classes;
}

WindowManager* inst = nullptr;

// Layers draw in this order, far apart so a window's own nested canvases can sort between them.
constexpr int kLayerOrder[3] = {0, 100, 200};
constexpr const char* kLayerName[3] = {"Bottom", "Center", "Top"};

}  // namespace

// ---- [Registry] ----

bool WindowManager::Register(UIId id, std::string templatePath, Factory factory) {
  if (templatePath.empty() || !factory) {
    Engine::Log::Error(Engine::Format("[UI] Register window {0}: no template or class", id.value));
    return false;
  }
  // try_emplace leaves an existing entry untouched, so the first registration of an identifier
  // wins and the log can name its template.
  auto [it, added] = registry().try_emplace(id.value, WindowClass{templatePath, std::move(factory)});
  if (!added) {
    Engine::Log::Error(Engine::Format("[UI] Register window {0}: already taken by \"{1}\"", id.value,
                                      it->second.path));
    return false;
  }
  return true;
}

std::vector<int> WindowManager::RegisteredIds() {
  std::vector<int> ids;
  for (const auto& [id, _] : registry()) ids.push_back(id);
  return ids;
}

// ---- [The UI root] ----

WindowManager* WindowManager::Inst() { return inst; }

WindowManager& WindowManager::Create() {
  if (inst) return *inst;
  Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
  root->SetLayer(Engine::Layers::kUI);
  Engine::DontDestroyOnLoad(root);
  auto* manager = root->AddComponent<WindowManager>();
  // The index doubles as the UILayer value that Layer casts back to an int, so both tables must
  // stay in the enum's order.
  for (int i = 0; i < 3; ++i)
    manager->layers_[i] = &Engine::UI::CreateCanvas(kLayerName[i], kLayerOrder[i], &root->transform()).transform();
  Engine::GameObject* aside = Engine::GameObject::Create("Aside", &root->transform());
  aside->SetActive(false);
  manager->aside_ = &aside->transform();
  return *manager;
}

void WindowManager::Awake() {
  if (!inst) inst = this;
}

// A second manager's Awake leaves inst alone, so its destruction must not clear the pointer to the
// first.
void WindowManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}

Engine::Transform& WindowManager::Layer(UILayer layer) const { return *layers_[static_cast<int>(layer)]; }

// ---- [Loading] ----

bool WindowManager::LoadWindow(UIId id) {
  if (GetWindow(id)) return true;
  auto found = registry().find(id.value);
  if (found == registry().end()) {
    Engine::Log::Error(Engine::Format("[UI] LoadWindow: no window {0}", id.value));
    return false;
  }
  const WindowClass& cls = found->second;
  Engine::GameObject* root = Engine::Instantiate(cls.path, aside_.get());
  if (!root) {
    Engine::Log::Error(Engine::Format("[UI] LoadWindow {0}: template \"{1}\" did not load", id.value, cls.path));
    return false;
  }
  UIWindow* window = cls.factory(*root);
  if (!window) {
    Engine::Log::Error(Engine::Format("[UI] LoadWindow {0}: no window class on \"{1}\"", id.value, cls.path));
    Engine::Destroy(root);
    return false;
  }
  // Switched off itself, not just through its inactive parent, so that ShowWindow's move to a live
  // layer doesn't reveal it before Open.
  root->SetActive(false);
  window->id_ = id.value;
  // Recorded before init, so code that init runs can already find the window through GetWindow.
  windows_[id.value].window = window;
  window->init(cls.path, true);
  return true;
}

// Windows loaded earlier count too, and so do repeats: {3, 3, 9} gives 2 when 3 loads and 9 is not
// registered.
int WindowManager::LoadWindows(const std::vector<int>& ids) {
  int loaded = 0;
  for (int id : ids)
    if (LoadWindow(id)) ++loaded;
  return loaded;
}

void WindowManager::LoadWindowsAsync(std::vector<int> ids, std::function<void(int)> onEach,
                                     std::function<void()> onDone) {
  Engine::StartRoutine(this, loadOverFrames(std::move(ids), std::move(onEach), std::move(onDone)));
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
Engine::Routine WindowManager::loadOverFrames(std::vector<int> ids, std::function<void(int)> onEach,
                                              std::function<void()> onDone) {
  int count = 0;
  for (int id : ids) {
    co_await Engine::NextFrame();
    // The result is ignored on purpose: with three identifiers and the second failing, onEach
    // still gets 1, 2, 3.
    LoadWindow(id);
    if (onEach) onEach(++count);
  }
  if (onDone) onDone();
}

WindowManager::Loader WindowManager::AllWindowsLoader() {
  // Held as a Ref rather than a bare this, because the loader may be called after the manager is
  // destroyed.
  Engine::Ref<WindowManager> self = this;
  return [self](std::function<void(int)> onEach, std::function<void()> onDone) {
    if (!self) {
      // Without the manager nothing can load; finishing still lets the start-up go on.
      Engine::Log::Error("[UI] Load windows: the window manager is gone");
      if (onDone) onDone();
      return;
    }
    // Identifiers are read when the loader runs, so windows registered after it was made are
    // included.
    self->LoadWindowsAsync(RegisteredIds(), std::move(onEach), std::move(onDone));
  };
}

// ---- [Showing and closing] ----

UIWindow* WindowManager::GetWindow(UIId id) const {
  auto it = windows_.find(id.value);
  return it == windows_.end() ? nullptr : it->second.window.get();
}

bool WindowManager::IsOpen(UIId id) const {
  UIWindow* window = GetWindow(id);
  return window && window->IsOpen();
}

UIWindow* WindowManager::ShowWindow(UIId id, const WindowMessage& message, UILayer layer, ShowOptions options) {
  if (!LoadWindow(id)) return nullptr;
  Shown& shown = windows_[id.value];
  UIWindow* window = shown.window.get();
  // Kept so that Back can replay it. Back passes this very object in, making it a self-assignment,
  // which std::any allows.
  shown.message = message;
  window->layer_ = layer;
  window->SetParent(&Layer(layer));
  window->transform().SetAsLastSibling();
  if (options.resetMask) {
    // A window that faded itself out when it closed would otherwise come back invisible and inert.
    if (auto* group = window->GetComponent<Engine::UI::CanvasGroup>()) {
      group->SetAlpha(1.0f);
      group->interactable = true;
      group->blocksRaycasts = true;
    }
  }
  if (options.recordHistory) {
    // Each identifier appears at most once, at its latest showing: with {1, 2, 3}, showing 1 again
    // gives {2, 3, 1}.
    std::erase(history_, id.value);
    history_.push_back(id.value);
  }
  // Opened last, so OnOpen finds the layer and history settled, and a window it shows in turn
  // lands after this one in the history.
  window->Open(message);
  return window;
}

// The history is not touched: a window closed this way keeps its place there until Back pops it or
// the history is cleared.
void WindowManager::CloseWindow(UIId id) {
  UIWindow* window = GetWindow(id);
  if (window && window->IsOpen()) window->Close();
}

void WindowManager::CloseWindows(const std::vector<int>& ids) {
  for (int id : ids) CloseWindow(id);
}

void WindowManager::CommitProps(UIId id) {
  if (UIWindow* window = GetWindow(id)) window->CommitProps();
}

// ---- [History] ----

bool WindowManager::Back() {
  if (history_.empty()) return false;
  int top = history_.back();
  // Popped before closing, so code run by Close no longer sees it in the history. From {1, 2},
  // Back closes 2, shows 1 and leaves {1}; from {1} it closes 1 and still returns true.
  history_.pop_back();
  CloseWindow(top);
  if (history_.empty()) return true;
  int previous = history_.back();
  UIWindow* window = GetWindow(previous);
  // A previous window that is still open is left alone, so its OnOpen doesn't run again. It is
  // already last in the history, hence no recording.
  if (window && !window->IsOpen())
    ShowWindow(previous, windows_[previous].message, window->Layer(), {.resetMask = true, .recordHistory = false});
  return true;
}

// ---- [Components] ----

UIComponent* WindowManager::createComponent(std::string_view path, Engine::Transform* parent,
                                            const std::function<UIComponent*(Engine::GameObject&)>& attach) {
  Engine::GameObject* root = Engine::Instantiate(path, aside_.get());
  bool loaded = root != nullptr;
  if (!loaded) {
    Engine::Log::Error(Engine::Format("[UI] CreateComponent: template \"{0}\" did not load", std::string(path)));
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    root = Engine::GameObject::Create(name, aside_.get());
  }
  root->SetActive(false);
  UIComponent* component = attach(*root);
  // Placed before init, so code that init runs already sees the final parent.
  if (parent) component->SetParent(parent);
  component->init(std::string(path), loaded);
  return component;
}

}  // namespace Kestrune::Framework
