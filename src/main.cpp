// The game's entry point: reads the command line, builds the App, starts the client and runs the loop.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/ModLocalization.h"
#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/Logger.h"
#include "sdk/DesktopSdk.h"
#include "sdk/SdkOverlay.h"

using namespace Kestrune;

namespace {

// Until the game's own screens exist, the window opens on the engine's demo while the client starts behind it.
constexpr const char* kDefaultScene = "EngineDemo";

void configureSdk(const Engine::LaunchOptions& options) {
  Sdk::DesktopSdk& sdk = Sdk::Desktop();
  if (options.sdk == "auto") sdk.SetMode(Sdk::SdkMode::Auto);
  if (options.sdk == "deny") sdk.SetMode(Sdk::SdkMode::Deny);
  if (!options.remoteConfig.empty()) sdk.SetRemoteConfigFile(options.remoteConfig);
}

// The client lives on an object of its own that survives every scene change; application pause and quit
// reach it through the App's hooks.
void startClient(const Engine::LaunchOptions& options) {
  if (!options.lang.empty()) GameClient::ModLocalization::SetLanguageCode(options.lang);
  auto* client = Engine::GameObject::Create("Client")->AddComponent<GameClient::Client>();
  Engine::App::OnApplicationPause().Add([](bool paused) {
    if (auto* c = GameClient::Client::Inst()) c->OnApplicationPause(paused);
  });
  Engine::App::OnApplicationQuit().Add([] {
    if (auto* c = GameClient::Client::Inst()) c->OnApplicationQuit();
  });
  client->PreLoad();
  client->InitStart([] { GameClient::Client::Log("[Main] The client is ready"); });
}

}  // namespace

int main(int argc, char** argv) {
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
  if (options.scene.empty()) options.scene = kDefaultScene;

  int code = 1;
  try {
    Engine::App app(options);
    Framework::Logger::Start();
    configureSdk(options);
    // Before the client starts: the bridge keeps the SDK object it gets first.
    Sdk::SdkOverlay::Install();
    startClient(options);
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
