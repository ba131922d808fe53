/*
 * Keeps the process-wide table of screen factories and moves between screens. Registration fills
 * the table, possibly before a manager exists; Navigate later makes a screen from it on first
 * entry and keeps the instance in the manager. Lookup and creation come before the current screen
 * is told to exit, so a failed navigation leaves that screen running.
 */
#include "framework/ScreenView.h"

#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework {

namespace {

struct ScreenClasses {
  std::map<int, ScreenManager::Factory> factories;
  std::optional<int> defaultId;
};

// Screens register from static initializers in other source files, whose order is not fixed; a
// function-local static is ready for whichever comes first.
ScreenClasses& registry() {
  static ScreenClasses classes;
  return classes;
}

ScreenManager* inst = nullptr;

}  // namespace

bool ScreenManager::Register(UIId id, Factory factory, bool isDefault) {
  // try_emplace leaves the first registration in place. A refused one returns here, so it can not
  // become the default either.
  if (!factory || !registry().factories.try_emplace(id.value, std::move(factory)).second) {
    Engine::Log::Error(Engine::Format("[UI] Register screen {0}: already taken or no class", id.value));
    return false;
  }
  if (isDefault) {
    if (registry().defaultId)
      Engine::Log::Error(Engine::Format("[UI] Default screen {0} replaces {1}", id.value, *registry().defaultId));
    registry().defaultId = id.value;
  }
  return true;
}

std::optional<int> ScreenManager::DefaultScreen() {
  if (registry().defaultId) return registry().defaultId;
  if (registry().factories.empty()) return std::nullopt;
  // The map is ordered by identifier: with 7, 3 and 5 registered, the answer is 3.
  return registry().factories.begin()->first;
}

ScreenManager* ScreenManager::Inst() { return inst; }

void ScreenManager::Awake() {
  // The first manager to awake stays the instance; destroying a later one leaves it alone, because
  // OnDestroy compares before clearing.
  if (!inst) inst = this;
}

void ScreenManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}

ScreenView* ScreenManager::Get(UIId id) const {
  auto it = screens_.find(id.value);
  return it == screens_.end() ? nullptr : it->second.get();
}

bool ScreenManager::Navigate(UIId id) {
  if (current_ && current_->Name == id.value) return true;
  ScreenView* next = Get(id);
  if (!next) {
    auto factory = registry().factories.find(id.value);
    if (factory == registry().factories.end()) {
      Engine::Log::Error(Engine::Format("[UI] Navigate: no screen {0}", id.value));
      return false;
    }
    auto made = factory->second();
    if (!made) {
      Engine::Log::Error(Engine::Format("[UI] Navigate: screen {0} could not be made", id.value));
      return false;
    }
    // The registered identifier overrides whatever the constructor set, since the check at the top
    // of Navigate compares Name with it.
    made->Name = id.value;
    next = made.get();
    // Moving the unique_ptr does not move the screen, so next stays valid.
    screens_[id.value] = std::move(made);
  }
  // Current moves before BeginInit, so a screen that navigates on from its BeginInit exits itself.
  if (current_) current_->BeginExit();
  current_ = next;
  next->BeginInit();
  return true;
}

bool ScreenManager::EnterDefault() {
  std::optional<int> id = DefaultScreen();
  if (!id) {
    Engine::Log::Error("[UI] No screen registered to enter");
    return false;
  }
  return Navigate(*id);
}

}  // namespace Kestrune::Framework
