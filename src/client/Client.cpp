// Client: module creation, the start-up phases, per-frame and pause forwarding, and the save document.
//   [Lifetime]  Awake, OnDestroy, Inst
//   [Phases]    PreLoad, InitStart, ReloadInfo and the routines of the data, info, resource and end phases
//   [Saving]    LoadAllInfo, SaveInfo (throttled), SaveAllInfo, pause and quit

#include "client/Client.h"

#include <string_view>

#include "client/ModAd.h"
#include "client/ModAnalytics.h"
#include "client/ModArchive.h"
#include "client/ModBag.h"
#include "client/ModBank.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "client/ModGame.h"
#include "client/ModIAP.h"
#include "client/ModIcon.h"
#include "client/ModItem.h"
#include "client/ModLevel.h"
#include "client/ModLocalization.h"
#include "client/ModLogin.h"
#include "client/ModNotification.h"
#include "client/ModPlayer.h"
#include "client/ModShop.h"
#include "client/ModSystem.h"
#include "client/ModTask.h"
#include "client/ModVesk.h"
#include "client/ModWordFilter.h"
#include "engine/app/StartupTimes.h"
#include "engine/core/FileUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "framework/Logger.h"
#include "plugin/json/JToken.h"
#include "plugin/util/AsyncExt.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {

namespace {
Client* instance = nullptr;
}  // namespace

// ---- [Lifetime] ----

Client::~Client() = default;

Client* Client::Inst() { return instance; }

bool Client::IsInited() { return instance && instance->Inited; }

void Client::Awake() {
  // Vertical sync off, the 60 Hz pace and keeping the screen awake are the program loop's settings.
  Engine::DontDestroyOnLoad(&gameObject());
  if (instance) return;  // a second client object does not replace the first
  instance = this;
  registered_ = true;
  Inited = false;
  updateHook_ = Engine::FrameHooks::OnModuleUpdate().Add([this] { OnUpdate(); });
  // Modules reach the document only when they save or the game pauses; a kill would lose a whole session's
  // counters. Going between the list and a toy is a natural point to write them, through the usual throttle.
  sceneHook_ = Engine::SceneManager::OnSceneUnloaded().Add([this](const std::string&) {
    if (!Inited) return;
    for (IModBase* mod : mods_) mod->SaveInfo(false);
    WriteThrottled();
  });
  Plugin::Util::Utility::SetLocalizer([](std::string_view text) {
    const Client* client = Client::Inst();
    return client && client->Localization ? client->Localization->ToLocal(text) : std::string(text);
  });
}

void Client::OnDestroy() {
  if (!registered_) return;
  Engine::FrameHooks::OnModuleUpdate().Remove(updateHook_);
  Engine::SceneManager::OnSceneUnloaded().Remove(sceneHook_);
  Plugin::Util::Utility::SetLocalizer({});
  instance = nullptr;
  registered_ = false;
}

void Client::AddMods() {
  AddMod(Localization);
  AddMod(Config);
  AddMod(Vesk);
  AddMod(Login);
  AddMod(Archive);
  AddMod(Notification);
  AddMod(IAP);
  AddMod(Ad);
  AddMod(Event);
  AddMod(System);
  AddMod(Analytics);
  AddMod(Icon);
  AddMod(Item);
  AddMod(Player);
  AddMod(Bag);
  AddMod(Level);
  AddMod(Game);
  AddMod(Task);
  AddMod(Bank);
  AddMod(Shop);
  AddMod(WordFilter);
}

void Client::OnUpdate() {
  if (!Inited) return;
  for (IModBase* mod : mods_) mod->OnUpdate();
}

// ---- [Phases] ----

void Client::PreLoad() {
  if (mods_.empty()) AddMods();
  // A write killed half-way leaves its temporary beside the archive; nothing else will ever remove it.
  for (const auto& file : {Archive->ArchiveLocalPath(), Archive->ArchiveBackUpLocalPath()})
    Engine::FileUtil::RemoveStaleTemporaries(file);
  ForEachMod([](IModBase& mod, Done next) { mod.PreLoad(std::move(next)); }, {},
             [this] {
               Framework::Logger::SetEnabled(Config->LogEnable);
               Engine::StartupTimes::Mark("client pre-load");
             });
}

void Client::InitStart(Done onDone, Progress onProgress) {
  Log("[Client] Init Start");
  Engine::StartupTimes::Mark("client init start");
  InitProgress = 0;
  TotalProgress = float(mods_.size() * 3 + TotalResourceCount);
  Step step = [this, onProgress = std::move(onProgress)] {
    ++InitProgress;
    if (onProgress) onProgress(float(InitProgress) / TotalProgress);
  };
  RunDataPhase(step, [this, step, onDone = std::move(onDone)] {
    Engine::StartupTimes::Mark("client data");
    RunInfoPhase(step, [this, step, onDone] {
      Engine::StartupTimes::Mark("client info");
      RunResourcePhase(step, [this, step, onDone] {
        Engine::StartupTimes::Mark("client resources");
        RunEndPhase(step, onDone);
      });
    });
  });
}

void Client::ReloadInfo(Done onDone) {
  for (IModBase* mod : mods_) mod->ResetInfo();
  Inited = false;
  RunInfoPhase({}, [this, onDone = std::move(onDone)] {
    RunResourcePhase({}, [this, onDone] { RunEndPhase({}, onDone); });
  });
}

void Client::ForEachMod(std::function<void(IModBase&, Done)> phase, Step step, Done next) {
  Plugin::Util::AsyncExt::ForEachAsync<IModBase*>(
      mods_,
      [phase = std::move(phase), step = std::move(step)](IModBase* const& mod, std::function<void()> advance) {
        phase(*mod, std::move(advance));
        if (step) step();
      },
      std::move(next));
}

void Client::RunDataPhase(Step step, Done next) {
  Engine::StartRoutine(this, DataPhase(std::move(step), std::move(next)));
}

Engine::Routine Client::DataPhase(Step step, Done next) {
  co_await Engine::NextFrame();
  ForEachMod([](IModBase& mod, Done advance) { mod.InitData(std::move(advance)); }, std::move(step),
             std::move(next));
}

void Client::RunInfoPhase(Step step, Done next) {
  Engine::StartRoutine(this, InfoPhase(std::move(step), std::move(next)));
}

Engine::Routine Client::InfoPhase(Step step, Done next) {
  co_await Engine::NextFrame();
  LoadAllInfo();
  co_await Engine::NextFrame();
  ForEachMod([this](IModBase& mod, Done advance) { mod.InitInfo(AllModInfo, std::move(advance)); },
             std::move(step), std::move(next));
}

void Client::RunResourcePhase(Step step, Done next) {
  if (IsResourceInited) {
    next();
    return;
  }
  Log("[Client] Init Resource");
  Engine::StartRoutine(this, LoadResources(std::move(step), std::move(next)));
}

Engine::Routine Client::LoadResources(Step step, Done next) {
  Log("[Client] Load Resource Start");
  co_await Engine::NextFrame();
  Engine::Input::SetMultiTouchEnabled(false);
  co_await Engine::NextFrame();
  if (windowLoader_) {
    // Shared, not a local: the loader may report after this routine has ended with its owner.
    auto finished = std::make_shared<bool>(false);
    windowLoader_([step](int) { if (step) step(); }, [finished] { *finished = true; });
    if (!*finished) {
      // Made outside the co_await expression: GCC 12 destroys non-trivial temporaries of one twice.
      Engine::Wait untilFinished = Engine::Until([finished] { return *finished; });
      co_await untilFinished;
    }
  } else {
    for (int i = 0; i < TotalResourceCount; ++i) {
      co_await Engine::NextFrame();
      if (step) step();
    }
  }
  IsResourceInited = true;
  Log("[Client] Load Resource End");
  next();
}

void Client::RunEndPhase(Step step, Done onDone) {
  Engine::StartRoutine(this, EndPhase(std::move(step), std::move(onDone)));
}

Engine::Routine Client::EndPhase(Step step, Done onDone) {
  co_await Engine::NextFrame();
  for (IModBase* mod : mods_) {
    mod->InitEnd();
    if (step) step();
  }
  Inited = true;
  Log("[Client] Init End");
  Engine::StartupTimes::Mark("client end");
  if (onDone) onDone();
}

// ---- [Saving] ----

void Client::LoadAllInfo() {
  // A lost or damaged main file must not cost the progress the backup still holds.
  AllModInfo = Archive->LoadDocument();
}

void Client::SaveInfo(const std::string& modName, const JObjectPtr& modInfo, bool save) {
  if (!Inited) return;
  AllModInfo->Remove(modName);
  AllModInfo->Merge(modInfo);
  if (save) WriteThrottled();
}

void Client::WriteThrottled() {
  const int64_t now = Plugin::Util::Utility::Stamp_NowDateTime();
  if (now - LastSaveInfoTime > 1) {
    LastSaveInfoTime = now;
    Archive->SaveArchive(AllModInfo->ToString(), false);
    return;
  }
  if (TweenSaveInfo != 0) return;  // the pending save will carry this change
  TweenSaveInfo = Engine::Delay(this, int(GAP_SAVE_INFO * 1000.0f), [this] {
    SaveAllInfo();
    LastSaveInfoTime = Plugin::Util::Utility::Stamp_NowDateTime();
    TweenSaveInfo = 0;
  });
}

void Client::SaveAllInfo() {
  if (!Inited) return;
  for (IModBase* mod : mods_) mod->SaveInfo(false);
  Archive->SaveArchive(AllModInfo->ToString(), false);
}

void Client::OnApplicationPause(bool pauseState) {
  if (!Inited) return;
  for (IModBase* mod : mods_) mod->OnApplicationPause(pauseState);
  if (pauseState) SaveAllInfo();
}

void Client::OnApplicationQuit() {
  if (Inited) SaveAllInfo();
}

void Client::Log(const std::string& text) { Framework::Logger::Log(text); }

void Client::LogError(const std::string& text) { Framework::Logger::LogError(text); }

}  // namespace Kestrune::GameClient
