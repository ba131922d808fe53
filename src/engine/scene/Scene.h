// Scenes own their root objects. Each scene is built by a function registered under its name, with one line
// in the file that builds it:
//   static const bool registered = SceneRegistry::Add("Watermelon", &BuildWatermelonScene);
// LoadScene swaps scenes at the end of the frame: the old scene's objects are destroyed, except those moved to
// the persistent scene with DontDestroyOnLoad; the new scene's objects wake once its builder has finished.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/HookList.h"

namespace Kestrune::Engine {

class GameObject;
namespace detail { struct Internals; }

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}  // made by the runtime
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  std::vector<GameObject*> RootObjects() const;
  // "Canvas/LoadTip/Ing": a root object by name, then down its children; inactive ones included.
  GameObject* Find(std::string_view path) const;

 private:
  friend struct detail::Internals;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool running_ = false;  // false while its builder runs: nothing wakes until it is complete
};

using SceneBuilder = std::function<void(Scene&)>;

namespace SceneRegistry {
inline constexpr const char* kEmptyScene = "EmptyScene";
bool Add(std::string name, SceneBuilder builder);  // false, with a log line, for a name already taken
bool CanLoad(std::string_view name);               // true for "EmptyScene" and every added name
std::vector<std::string> Names();                  // every added name, sorted ("EmptyScene" is not one)
}  // namespace SceneRegistry

namespace SceneManager {
// At the end of this frame; the last request of a frame wins. An unknown name is logged and ignored.
void LoadScene(std::string name);
Scene* ActiveScene();
Scene* PersistentScene();              // what DontDestroyOnLoad kept
std::vector<Scene*> LoadedScenes();    // active first, then persistent
// Runs after a scene's objects have been destroyed, with its name: per-scene settings reset here.
HookList<const std::string&>& OnSceneUnloaded();
}  // namespace SceneManager

// Moves the object's root, with everything under it, to the persistent scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Kestrune::Engine
