// The main window's list of 60 toys, headless: a whole App frame (pointer events, the client's modules,
// the scroll view's motion, the canvas pass, drawing) while a finger drags the list up and down, and the
// cost of opening the window again, which refreshes every row and card. A started client with the desktop
// SDK stand-in answering at once; the toys' scenes are stand-ins under the level table's scene names.
// Run: SDL_VIDEODRIVER=offscreen ui_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModLevel.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "framework/WindowManager.h"
#include "sdk/DesktopSdk.h"
#include "ui/main/Window_Main.h"

namespace {

using namespace Kestrune;

constexpr int kToys = 60;
constexpr const char* kScenes[] = {"Watermelon", "Block2048", "WoodenFish", "Incense", "Toilet",
                                   "ElectricSaw", "CircuitBreaker", "BoxTissues", "Hammer", "KnifeThrowing"};

void finger(Uint32 type, glm::vec2 canvasPoint) {
  const glm::vec2 screen = canvasPoint * (float(Engine::Input::ScreenHeight()) / 1920.0f);
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 0xBE;
  e.tfinger.fingerId = 1;
  e.tfinger.x = screen.x / float(Engine::Input::ScreenWidth());
  e.tfinger.y = 1.0f - screen.y / float(Engine::Input::ScreenHeight());
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  SDL_PushEvent(&e);
}

// The App, the client, the window manager and the main window open on 60 toys.
struct MainList {
  std::filesystem::path data;
  std::unique_ptr<Engine::App> app;
  GameUI::Window_Main* window = nullptr;

  MainList() {
    static const bool scenes = [] {
      Engine::SceneRegistry::Add("ListBench.Start", [](Engine::Scene&) {});
      for (const char* name : kScenes) Engine::SceneRegistry::Add(name, [](Engine::Scene&) {});
      return true;
    }();
    (void)scenes;
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-listbench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) data = pattern;
    Engine::Paths::SetDataDir(data);
    Sdk::Desktop().SetMode(Sdk::SdkMode::Auto);
    Engine::LaunchOptions options;
    options.headless = true;
    options.scene = "ListBench.Start";
    options.fixedDt = 1.0 / 60.0;
    app = std::make_unique<Engine::App>(options);
    frames(2);

    auto* client = Engine::GameObject::Create("Client")->AddComponent<GameClient::Client>();
    client->PreLoad();
    bool done = false;
    client->InitStart([&done] { done = true; });
    for (int i = 0; i < 900 && !done; ++i) frames(1);
    auto& rows = client->Level->LevelDatas;
    rows.clear();
    for (int i = 0; i < kToys; ++i) {
      GameClient::LevelData row;
      row.Id = i + 1;
      row.OrderIndex = i + 1;
      row.IconId = 101 + i % 10;
      row.Type = int32_t(i < 40 ? GameClient::LevelType::Nomal : GameClient::LevelType::Quiet);
      row.SceneName = kScenes[i % 10];
      rows.emplace(row.Id, row);
    }
    done = false;
    client->ReloadInfo([&done] { done = true; });
    for (int i = 0; i < 300 && !done; ++i) frames(1);

    window = dynamic_cast<GameUI::Window_Main*>(
        Framework::WindowManager::Create().ShowWindow(GameClient::WindowEnum::Main));
    frames(5);  // awake, laid out, pictures and glyphs loaded
  }

  ~MainList() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) app->RunFrame();
  }
};

void BM_MainListDrag(benchmark::State& state) {
  MainList list;
  glm::vec2 at{540.0f, 700.0f};
  finger(SDL_FINGERDOWN, at);
  list.frames(1);
  // Up and down the middle of the list, 16 canvas units a frame, never letting go.
  float step = 16.0f;
  for (auto _ : state) {
    if (at.y > 1300.0f || at.y < 700.0f) step = -step;
    at.y += step;
    finger(SDL_FINGERMOTION, at);
    list.app->RunFrame();
  }
  auto* scroll = list.window->Find<Engine::UI::ScrollRect>("Content/Levels");
  state.counters["dragging"] = scroll && scroll->IsDragging() ? 1.0 : 0.0;
  finger(SDL_FINGERUP, at);
  list.frames(1);
}
BENCHMARK(BM_MainListDrag)->Unit(benchmark::kMicrosecond);

void BM_MainListReopen(benchmark::State& state) {
  MainList list;
  auto& manager = *Framework::WindowManager::Inst();
  for (auto _ : state) {
    manager.ShowWindow(GameClient::WindowEnum::Main);
    list.app->RunFrame();
  }
  state.counters["rows"] = double(list.window->comNormalCells.size() + list.window->comQuietCells.size());
}
BENCHMARK(BM_MainListReopen)->Unit(benchmark::kMicrosecond);

}  // namespace
