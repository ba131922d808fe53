// Screens: a ScreenView is one state of the game's UI (the level list, a running toy) with the windows
// that belong to it. The ScreenManager enters one at a time: navigating runs the current screen's
// BeginExit, then the next one's BeginInit; navigating to the current screen does nothing. Screen classes
// are registered process-wide by identifier (Launcher::RegisterScreen); each is made on its first entry
// and kept, so IsLoad and its other fields last for the life of the manager.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/UITypes.h"

namespace Kestrune::Framework {

class ScreenView {
 public:
  virtual ~ScreenView() = default;

  virtual void BeginInit() {}
  virtual void BeginExit() {}

  std::vector<int> Windows;  // its window identifiers
  int Name = 0;              // its identifier
  bool IsLoad = false;       // the screen sets it on its first entry

 protected:
  ScreenView(UIId name, std::vector<int> windows) : Windows(std::move(windows)), Name(name.value) {}
};

class ScreenManager : public Engine::Component {
 public:
  using Factory = std::function<std::unique_ptr<ScreenView>()>;

  // False, with a log line, for an identifier already taken. The default screen is the one registered
  // with isDefault, else the lowest identifier.
  static bool Register(UIId id, Factory factory, bool isDefault = false);
  static std::optional<int> DefaultScreen();

  static ScreenManager* Inst();

  // False, logged, for an unregistered identifier (the current screen stays); true when already there.
  bool Navigate(UIId id);
  bool EnterDefault();

  ScreenView* Current() const { return current_; }
  // The screen's instance once it has been entered, else nullptr.
  ScreenView* Get(UIId id) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<int, std::unique_ptr<ScreenView>> screens_;
  ScreenView* current_ = nullptr;
};

}  // namespace Kestrune::Framework
