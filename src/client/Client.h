// The root of the running game: a component on an object that survives scene changes. It creates the 21
// modules once, in a fixed order, drives their start-up phases with progress, forwards frames, pause and quit
// to them, and keeps the save document "AllModInfo", written through ModArchive at most about once a second.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/IModBase.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Routine.h"

namespace Kestrune::GameClient {

class ModLocalization;
class ModConfig;
class ModVesk;
class ModLogin;
class ModArchive;
class ModNotification;
class ModIAP;
class ModAd;
class ModEvent;
class ModSystem;
class ModAnalytics;
class ModIcon;
class ModItem;
class ModPlayer;
class ModBag;
class ModLevel;
class ModGame;
class ModTask;
class ModBank;
class ModShop;
class ModWordFilter;

class Client : public Engine::Component {
 public:
  using Done = std::function<void()>;
  using Progress = std::function<void(float fraction)>;
  // Loads the window templates over frames, calling onEach once per window loaded and onDone at the end.
  // The UI layer installs it; without one the resource phase still counts one step a frame per window.
  using WindowLoader = std::function<void(std::function<void(int loaded)> onEach, std::function<void()> onDone)>;

  static constexpr float GAP_SAVE_INFO = 1.5f;
  // One progress step per window identifier: Start, Main, QuietPack, FreeTry, Setting, Game, GamePause.
  static constexpr int TotalResourceCount = 7;

  ~Client() override;

  static Client* Inst();
  // An instance is registered and has finished its start-up phases.
  static bool IsInited();

  bool Inited = false;
  int32_t InitProgress = 0;
  float TotalProgress = 0.0f;
  JObjectPtr AllModInfo = std::make_shared<JObject>();
  int64_t LastSaveInfoTime = 0;
  bool IsResourceInited = false;

  ModLocalization* Localization = nullptr;
  ModConfig* Config = nullptr;
  ModVesk* Vesk = nullptr;
  ModLogin* Login = nullptr;
  ModArchive* Archive = nullptr;
  ModNotification* Notification = nullptr;
  ModIAP* IAP = nullptr;
  ModAd* Ad = nullptr;
  ModEvent* Event = nullptr;
  ModSystem* System = nullptr;
  ModAnalytics* Analytics = nullptr;
  ModIcon* Icon = nullptr;
  ModItem* Item = nullptr;
  ModPlayer* Player = nullptr;
  ModBag* Bag = nullptr;
  ModLevel* Level = nullptr;
  ModGame* Game = nullptr;
  ModTask* Task = nullptr;
  ModBank* Bank = nullptr;
  ModShop* Shop = nullptr;
  ModWordFilter* WordFilter = nullptr;

  // The modules in creation order, which is the order of every phase, update, pause and save pass.
  const std::vector<IModBase*>& Mods() const { return mods_; }

  void PreLoad();
  void InitStart(Done onDone, Progress onProgress = {});
  void ReloadInfo(Done onDone = {});
  void LoadAllInfo();
  void SaveInfo(const std::string& modName, const JObjectPtr& modInfo, bool save);
  void SaveAllInfo();
  // Writes the document now, or once 1.5 s after the last write when that was under a second ago.
  void WriteThrottled();
  // A deferred save is waiting for its 1.5 s.
  bool HasPendingSave() const { return TweenSaveInfo != 0; }

  void OnApplicationPause(bool pauseState);
  void OnApplicationQuit();

  void SetWindowLoader(WindowLoader loader) { windowLoader_ = std::move(loader); }

  static void Log(const std::string& text);
  static void LogError(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using Step = std::function<void()>;

  // A module that is also a component lives on the client's object; any other is owned here.
  template <typename T, typename Impl = T>
  void AddMod(T*& reference) {
    static_assert(std::is_base_of_v<IModBase, Impl> && std::is_base_of_v<T, Impl>);
    Impl* mod = nullptr;
    if constexpr (std::is_base_of_v<Engine::Component, Impl>) {
      mod = gameObject().AddComponent<Impl>();
    } else {
      auto owned = std::make_unique<Impl>();
      mod = owned.get();
      owned_.push_back(std::move(owned));
    }
    reference = mod;
    mods_.push_back(mod);
  }
  void AddMods();
  void OnUpdate();

  void RunDataPhase(Step step, Done next);
  void RunInfoPhase(Step step, Done next);
  void RunResourcePhase(Step step, Done next);
  void RunEndPhase(Step step, Done onDone);
  void ForEachMod(std::function<void(IModBase&, Done)> phase, Step step, Done next);
  Engine::Routine DataPhase(Step step, Done next);
  Engine::Routine InfoPhase(Step step, Done next);
  Engine::Routine LoadResources(Step step, Done next);
  Engine::Routine EndPhase(Step step, Done onDone);

  // The pending deferred save (a routine on the unscaled clock); 0 when none.
  Engine::RoutineId TweenSaveInfo = 0;

  std::vector<IModBase*> mods_;
  std::vector<std::unique_ptr<IModBase>> owned_;
  WindowLoader windowLoader_;
  Engine::HookList<>::Handle updateHook_ = 0;
  Engine::HookList<const std::string&>::Handle sceneHook_ = 0;
  bool registered_ = false;
};

}  // namespace Kestrune::GameClient
