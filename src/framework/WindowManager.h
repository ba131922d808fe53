// WindowManager: keeps the game's windows. Window classes are registered process-wide by identifier and
// template path (Launcher::RegisterWindow does it from each class's own file). The manager lives on the UI
// root, which survives scene loads, with three full-screen canvases, Bottom, Center and Top, drawn in that
// order. It loads windows (now, or one a frame with an action after each, which drives the start-up
// progress), shows them on a layer with a message, closes them through their own Close, keeps the history
// of shown windows for Back, and makes reusable components from their templates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "framework/UITypes.h"
#include "framework/UIWindow.h"

namespace Kestrune::Framework {

struct ShowOptions {
  bool resetMask = true;      // the window's canvas group back to opaque and interactive
  bool recordHistory = true;  // pushed on the history for Back
};

class WindowManager : public Engine::Component {
 public:
  // Attaches the window class to the root of a freshly built template.
  using Factory = std::function<UIWindow*(Engine::GameObject& root)>;
  // The shape of Client::SetWindowLoader: onEach(windows loaded so far) after every window, then onDone.
  using Loader = std::function<void(std::function<void(int loaded)> onEach, std::function<void()> onDone)>;

  // Process-wide registry. False, with a log line, for an identifier already taken or an empty path.
  static bool Register(UIId id, std::string templatePath, Factory factory);
  static std::vector<int> RegisteredIds();  // ascending

  static WindowManager* Inst();
  // The UI root with its layers and this manager, made persistent; the existing one when there is one.
  static WindowManager& Create();

  // Builds the window now (once); false, logged, for an unknown identifier or a template that fails.
  bool LoadWindow(UIId id);
  // The number of them loaded.
  int LoadWindows(const std::vector<int>& ids);
  // One window a frame from the next frame on; onEach(count so far) after each, failed ones included, so
  // the progress always reaches its end; then onDone.
  void LoadWindowsAsync(std::vector<int> ids, std::function<void(int loaded)> onEach,
                        std::function<void()> onDone);
  // Every registered window, in ascending identifier order, over frames: for Client::SetWindowLoader.
  Loader AllWindowsLoader();

  // Loads the window when needed, puts it last on the layer and opens it with the message. Showing an open
  // window again opens it again with the new message. nullptr when it cannot be loaded.
  UIWindow* ShowWindow(UIId id, const WindowMessage& message = {}, UILayer layer = UILayer::Bottom,
                       ShowOptions options = {});
  // Runs the window's own Close when it is open.
  void CloseWindow(UIId id);
  void CloseWindows(const std::vector<int>& ids);
  // Closes the window on top of the history and shows the one before it again, with its last message.
  // False when the history is empty.
  bool Back();
  const std::vector<int>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  UIWindow* GetWindow(UIId id) const;
  bool IsOpen(UIId id) const;
  void CommitProps(UIId id);

  Engine::Transform& Layer(UILayer layer) const;
  Engine::Transform& TopLayer() const { return Layer(UILayer::Top); }

  // A component T built from its template, closed (inactive) under parent, or kept aside until placed
  // when parent is null. It always comes back: when the template fails (logged) IsLoaded is false and it
  // stands on an empty object.
  template <typename T>
  T* CreateComponent(std::string_view templatePath, Engine::Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<UIComponent, T>, "components derive from UIComponent");
    return static_cast<T*>(createComponent(templatePath, parent, [](Engine::GameObject& root) -> UIComponent* {
      return root.AddComponent<T>();
    }));
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UIComponent* createComponent(std::string_view path, Engine::Transform* parent,
                               const std::function<UIComponent*(Engine::GameObject&)>& attach);
  Engine::Routine loadOverFrames(std::vector<int> ids, std::function<void(int)> onEach,
                                 std::function<void()> onDone);

  struct Shown {
    Engine::Ref<UIWindow> window;
    WindowMessage message;  // the last one, for Back
  };

  Engine::Ref<Engine::Transform> layers_[3];
  Engine::Ref<Engine::Transform> aside_;  // inactive: what is loaded but not shown yet
  std::map<int, Shown> windows_;
  std::vector<int> history_;
};

}  // namespace Kestrune::Framework
