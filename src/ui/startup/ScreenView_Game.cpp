/*
 * Opens the in-game window when a toy starts and, on leaving, closes the screen's window list and
 * loads the empty scene in place of the toy's.
 */
#include "ui/startup/ScreenView_Game.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModPlayer.h"
#include "engine/scene/Scene.h"
#include "framework/Launcher.h"

namespace Kestrune::GameUI {

using GameClient::Client;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;

ScreenView_Game::ScreenView_Game()
    : ScreenView(ScreenViewEnum::Game, {int(WindowEnum::Game), int(WindowEnum::GamePause)}) {}

void ScreenView_Game::BeginInit() {
  // The count goes up on every entry, before the interstitial is tried below, and is skipped
  // without a client or player.
  if (Client* client = Client::Inst(); client && client->Player) ++client->Player->PlayGameCount;
  Framework::WindowManager* windows = Framework::WindowManager::Inst();
  if (windows) {
    // IsLoad limits the loading of the window list to the first entry; showing the game window
    // happens each time.
    if (!IsLoad) windows->LoadWindows(Windows);
    windows->ShowWindow(WindowEnum::Game, {}, Framework::UILayer::Bottom);
  }
  IsLoad = true;
  GameClient::ModAd::TryShowInter("Game", true);
}

void ScreenView_Game::BeginExit() {
  if (Framework::WindowManager* windows = Framework::WindowManager::Inst()) windows->CloseWindows(Windows);
  Engine::SceneManager::LoadScene(Engine::SceneRegistry::kEmptyScene);
}

static const bool registered = Framework::Launcher::RegisterScreen<ScreenView_Game>(ScreenViewEnum::Game);

}  // namespace Kestrune::GameUI
