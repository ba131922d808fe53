// The game's entry point: reads the command line, builds the App, sets up the services the game's layers
// share (SDK, audio, effects, the UI shell), makes the client and runs the loop. A normal start opens on
// the first scene, "Launch", where the launcher's main screen starts the client behind the start window;
// --scene NAME opens that scene straight away with the client starting behind it; --list-scenes names them.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ModLevel.h"
#include "client/ModLocalization.h"
#include "client/data/LevelData.h"
#include "effect/EffectManager.h"
#include "engine/app/App.h"
#include "engine/app/StartupTimes.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/Synth.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Launcher.h"
#include "framework/Logger.h"
#include "framework/TableReader.h"
#include "framework/WindowManager.h"
#include "plugin/security/AESKey.h"
#include "plugin/util/Utility.h"
#include "sdk/DesktopSdk.h"
#include "sdk/SdkOverlay.h"
#include "ui/common/ClientUiShell.h"
#include "ui/startup/FpsOverlay.h"
#include "ui/main/Component_LevelItem.h"
#include "ui/startup/LaunchScene.h"

using namespace Kestrune;

namespace {

void configureSdk(const Engine::LaunchOptions& options) {
  Sdk::DesktopSdk& sdk = Sdk::Desktop();
  if (options.sdk == "auto") sdk.SetMode(Sdk::SdkMode::Auto);
  if (options.sdk == "deny") sdk.SetMode(Sdk::SdkMode::Deny);
  if (options.sdk == "offline") sdk.SetMode(Sdk::SdkMode::Offline);
  if (!options.remoteConfig.empty()) sdk.SetRemoteConfigFile(options.remoteConfig);
}

// The client lives on an object of its own that survives every scene change; application pause and quit
// reach it through the App's hooks. Its resource phase loads the windows through the window manager.
GameClient::Client& makeClient(const Engine::LaunchOptions& options) {
  if (!options.lang.empty()) {
    if (!GameClient::ModLocalization::IsKnownLanguageCode(options.lang))
      std::fprintf(stderr, "kestrune: unknown language '%s', using English; the game speaks en, zh-Hans and zh-Hant\n",
                   options.lang.c_str());
    GameClient::ModLocalization::SetLanguageCode(options.lang);
  }
  auto* client = Engine::GameObject::Create("Client")->AddComponent<GameClient::Client>();
  Engine::App::OnApplicationPause().Add([](bool paused) {
    if (auto* c = GameClient::Client::Inst()) c->OnApplicationPause(paused);
  });
  Engine::App::OnApplicationQuit().Add([] {
    if (auto* c = GameClient::Client::Inst()) c->OnApplicationQuit();
  });
  client->SetWindowLoader(Framework::WindowManager::Create().AllWindowsLoader());
  return *client;
}

// The App builds the first scene at the end of its first frame, and the start window needs that scene's
// loading screen: the launcher enters the main screen on the first frame that finds the scene up.
void startLauncherWithFirstScene() {
  auto hook = std::make_shared<Engine::HookList<>::Handle>(0);
  *hook = Engine::FrameHooks::OnModuleUpdate().Add([hook] {
    const Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene || scene->Name() != GameUI::LaunchSceneName) return;
    Engine::FrameHooks::OnModuleUpdate().Remove(*hook);
    Engine::StartupTimes::Mark("launcher");
    if (!Framework::Launcher::Start()) Engine::Log::Error("[Main] The launcher found no screen to enter");
  });
}

// A scene opened by name has no main screen in front of it, so the client starts on its own.
void startClientDirectly(GameClient::Client& client) {
  client.PreLoad();
  client.InitStart([] { GameClient::Client::Log("[Main] The client is ready"); });
}

// ---- [Music] ----

// The background track takes longer to synthesise than everything else before the first frame: it is made
// beside the loop instead, and starts on the first frame after it is ready. The pick is the one
// PlayRandomMusic makes, at the same point of the random sequence.
std::future<Engine::AudioClipPtr> synthesizeMusic() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  if (!audio || !audio->MusicPlayer || audio->MusicList.empty()) return {};
  const std::string name =
      audio->MusicList[size_t(Engine::Random::Range(0, int(audio->MusicList.size())))] + ".sfx";
  const std::optional<std::string> text = Engine::FileUtil::ReadAllText(Engine::Paths::Asset(name));
  if (!text) {
    Engine::Log::Error("[Audio] " + name + ": file not found");
    return {};
  }
  const Engine::IncludeReader reader = [](const std::string& from, const std::string& include) {
    const size_t slash = from.rfind('/');
    const std::string included = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + include;
    return std::make_pair(included, Engine::FileUtil::ReadAllText(Engine::Paths::Asset(included)));
  };
  std::optional<Engine::SoundDef> sound = Engine::ParseSound(*text, name, reader);
  if (!sound) return {};
  // Synthesis is a pure function of the definition: nothing else of the game is touched off the main thread.
  return std::async(std::launch::async, [sound = std::move(*sound), name] { return Engine::Synthesize(sound, name); });
}

// Owns the synthesis under way and the frame hook that starts the track once it is ready; leaving waits
// for the synthesis to end.
class BackgroundMusic {
 public:
  explicit BackgroundMusic(std::future<Engine::AudioClipPtr> clip) : clip_(std::move(clip)) {
    if (clip_.valid()) hook_ = Engine::FrameHooks::OnModuleUpdate().Add([this] { poll(); });
  }
  ~BackgroundMusic() {
    if (hook_) Engine::FrameHooks::OnModuleUpdate().Remove(hook_);
  }
  BackgroundMusic(const BackgroundMusic&) = delete;
  BackgroundMusic& operator=(const BackgroundMusic&) = delete;

 private:
  void poll() {
    if (clip_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Engine::FrameHooks::OnModuleUpdate().Remove(hook_);
    hook_ = 0;
    Engine::AudioClipPtr clip = clip_.get();
    if (Audio::AudioManager* audio = Audio::AudioManager::Inst(); audio && audio->MusicPlayer && clip)
      audio->MusicPlayer->Play(std::move(clip));
  }

  std::future<Engine::AudioClipPtr> clip_;
  Engine::HookList<>::Handle hook_ = 0;
};

// ---- [Script elements] ----
// "@Level1002" is the open card of level 1002 in the list; any other name the first active element of that
// name in the loaded scenes (windows included), and "Name/Child/…" a path below such an element.
Engine::UI::RectTransform* scriptElement(std::string_view name) {
  if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
    Engine::UI::RectTransform* head = scriptElement(name.substr(0, slash));
    Engine::Transform* below = head ? head->transform().Find(name.substr(slash + 1)) : nullptr;
    return below && below->gameObject().ActiveInHierarchy()
               ? below->gameObject().GetComponent<Engine::UI::RectTransform>()
               : nullptr;
  }
  std::vector<Engine::Transform*> open;
  for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
    for (Engine::GameObject* root : scene->RootObjects())
      if (root->ActiveInHierarchy()) open.push_back(&root->transform());
  constexpr std::string_view kLevel = "Level";
  const bool level = name.starts_with(kLevel) && name.size() > kLevel.size();
  for (size_t next = 0; next < open.size(); ++next) {
    Engine::GameObject& object = open[next]->gameObject();
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (level) {
      auto* card = object.GetComponent<GameUI::Component_LevelItem>();
      if (rect && card && card->IsOpen() && card->Info() &&
          std::to_string(card->Info()->Index()) == name.substr(kLevel.size()))
        return rect;
    } else if (rect && object.Name() == name) {
      return rect;
    }
    for (int i = 0; i < open[next]->ChildCount(); ++i)
      if (open[next]->GetChild(i)->gameObject().ActiveInHierarchy()) open.push_back(open[next]->GetChild(i));
  }
  return nullptr;
}

// Scrolls the nearest list around the element so that the element sits in its middle, as far as it goes.
void scrollIntoView(Engine::UI::RectTransform& element) {
  Engine::UI::ScrollRect* list = nullptr;
  for (Engine::Transform* at = element.transform().Parent(); at && !list; at = at->Parent())
    list = at->gameObject().GetComponent<Engine::UI::ScrollRect>();
  if (!list || !list->content || !list->vertical) return;
  const Engine::UI::RectTransform* view =
      list->viewport ? list->viewport.get() : list->gameObject().GetComponent<Engine::UI::RectTransform>();
  if (!view) return;
  const auto content = list->content->GetWorldCorners();
  const auto window = view->GetWorldCorners();
  const auto corners = element.GetWorldCorners();
  const float contentHeight = content[1].y - content[0].y, viewHeight = window[1].y - window[0].y;
  const float range = contentHeight - viewHeight;
  if (range <= 0.0f) return;
  const float fromTop = content[1].y - (corners[0].y + corners[1].y) * 0.5f;
  list->StopMovement();
  list->SetVerticalNormalizedPosition(1.0f - std::clamp(fromTop - viewHeight * 0.5f, 0.0f, range) / range);
}

std::optional<glm::vec4> findScriptElement(std::string_view name, bool show) {
  Engine::UI::RectTransform* rect = scriptElement(name);
  if (!rect || !Engine::UI::CanvasOf(rect->transform())) return std::nullopt;
  if (show) scrollIntoView(*rect);
  const Engine::Rect r = Engine::UI::ScreenRectOf(*rect);
  const float toX = Engine::kScriptWidth / float(Engine::Input::ScreenWidth());
  const float toY = Engine::kScriptHeight / float(Engine::Input::ScreenHeight());
  const glm::vec4 place(r.x * toX, (float(Engine::Input::ScreenHeight()) - r.y - r.height) * toY, r.width * toX,
                        r.height * toY);
  // On standard output whatever the log level: a road's test reads where its elements were from here.
  std::printf("[Input] Script element %.*s at %d %d %d %d\n", int(name.size()), name.data(), int(place.x + 0.5f),
              int(place.y + 0.5f), int(place.z + 0.5f), int(place.w + 0.5f));
  std::fflush(stdout);
  return place;
}

// ---- [Scene names] ----

// Every scene --scene opens: the toys first, in the level list's order, then the others by name.
std::vector<std::string> sceneNames() {
  std::vector<GameClient::LevelData> rows = Framework::TableReader::ReadAll<GameClient::LevelData>();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.OrderIndex < b.OrderIndex; });
  std::vector<std::string> names;
  const auto listed = [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const GameClient::LevelData& row : rows)
    if (Engine::SceneRegistry::CanLoad(row.SceneName) && !listed(row.SceneName)) names.push_back(row.SceneName);
  for (const std::string& name : Engine::SceneRegistry::Names())
    if (!listed(name)) names.push_back(name);
  return names;
}

void printScenes(std::FILE* to) {
  for (const std::string& name : sceneNames()) std::fprintf(to, "%s\n", name.c_str());
}

// What keeps the game from starting at all; empty when nothing does.
std::string startProblem() {
  const std::filesystem::path assets = Engine::Paths::AssetDir();
  if (!Engine::FileUtil::Exists(assets / "Client" / "Config.json"))
    return "no game assets in " + assets.string() + " (Client/Config.json is missing): check --assets";
  return Plugin::Security::AESKey::DefaultKeyProblem();
}

}  // namespace

int main(int argc, char** argv) {
  Engine::StartupTimes::Mark("main");
  const auto parsed = Engine::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrune: %s\n%s", parsed.error.c_str(), Engine::LaunchOptionsHelp());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(Engine::LaunchOptionsHelp(), stdout);
    return 0;
  }
  Engine::LaunchOptions options = parsed.options;
  if (options.listScenes || (!options.scene.empty() && !Engine::SceneRegistry::CanLoad(options.scene))) {
    // Only the names: the level table that orders the toys is read quietly.
    Engine::Log::SetMinLevel(Engine::LogLevel::Warning);
    if (!options.assetDir.empty()) Engine::Paths::SetAssetDir(options.assetDir);
  }
  if (options.listScenes) {
    printScenes(stdout);
    return 0;
  }
  if (!options.scene.empty() && !Engine::SceneRegistry::CanLoad(options.scene)) {
    std::fprintf(stderr, "kestrune: unknown scene \"%s\"; these are the scenes:\n", options.scene.c_str());
    printScenes(stderr);
    return 2;
  }
  if (options.scene.empty()) options.scene = GameUI::LaunchSceneName;

  int code = 1;
  try {
    Engine::InputScriptPlayer::SetElementFinder(&findScriptElement);
    Engine::App app(options);
    Framework::Logger::Start();
    // Without its assets or a usable key the game can show nothing and read or write no save: stop here,
    // with one clear line, before anything touches them.
    if (const std::string problem = startProblem(); !problem.empty()) {
      if (!options.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kestrune can not start", problem.c_str(), nullptr);
      throw Engine::AppError(problem);
    }
    configureSdk(options);
    // Before the client starts: the bridge keeps the SDK object it gets first.
    Sdk::SdkOverlay::Install();
    Sdk::SdkOverlay::SetTranslator([](std::string_view text) { return Plugin::Util::Utility::Kit_Local(text); });
    Audio::AudioManager& audio = Audio::AudioManager::Create();
    // A fixed step replays the same sound frame for frame, so there the music starts on the first frame.
    if (options.fixedDt) audio.PlayRandomMusic();
    const BackgroundMusic music(options.fixedDt ? std::future<Engine::AudioClipPtr>() : synthesizeMusic());
    Effect::EffectManager::Create();
    GameUI::InstallClientUi();
    GameClient::Client& client = makeClient(options);
    GameUI::FpsOverlay::Install();
    if (options.scene == GameUI::LaunchSceneName)
      startLauncherWithFirstScene();
    else
      startClientDirectly(client);
    code = app.Run();
  } catch (const Engine::AppError& e) {
    std::fprintf(stderr, "kestrune: %s\n", e.what());
    code = 2;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("[Main] ") + e.what());
    code = 1;
  }
  Framework::Logger::Stop();
  SDL_Quit();
  return code;
}
