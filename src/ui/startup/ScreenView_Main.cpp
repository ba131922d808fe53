/*
 * Splits entering the level list into a first start and later returns. The first BeginInit
 * preloads the client and opens the start window, handing it OnStartDone; later ones go straight
 * to the player's CheckEnterMain. IsLoad picks the path.
 */
#include "ui/startup/ScreenView_Main.h"

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/LogEvent.h"
#include "client/ModPlayer.h"
#include "client/ModVesk.h"
#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"
#include "framework/Launcher.h"
#include "ui/startup/Window_Start.h"

namespace Kestrune::GameUI {

using GameClient::Client;
using GameClient::ScreenViewEnum;
using GameClient::WindowEnum;

ScreenView_Main::ScreenView_Main()
    : ScreenView(ScreenViewEnum::Main, {int(WindowEnum::Start), int(WindowEnum::Main), int(WindowEnum::QuietPack),
                                        int(WindowEnum::FreeTry)}) {}

void ScreenView_Main::BeginInit() {
  Client* client = Client::Inst();
  if (!client) {
    Engine::Log::Error("[ScreenView_Main] No client");
    return;
  }
  if (IsLoad) {
    if (client->Player) client->Player->CheckEnterMain(false);
    return;
  }
  // Set only once a client exists, so an entry that failed for lack of one leaves the next entry
  // to do the full start.
  IsLoad = true;
  client->PreLoad();
  if (Framework::WindowManager* windows = Framework::WindowManager::Inst())
    windows->ShowWindow(WindowEnum::Start, Msg_Window_Start{&ScreenView_Main::OnStartDone}, Framework::UILayer::Top);
}

void ScreenView_Main::BeginExit() {
  if (Framework::WindowManager* windows = Framework::WindowManager::Inst()) windows->CloseWindows(Windows);
}

// Window_Start::DoClose runs this before its fade begins, so the work here happens while the start
// window still covers the screen. CheckEnterMain gets true here and false on later entries.
void ScreenView_Main::OnStartDone() {
  Client* client = Client::Inst();
  if (!client) return;
  if (client->Vesk) client->Vesk->RunFunction("LoadEnd", nullptr, {});
  GameClient::LogEvent::Game_Open.Report();
  Engine::StartupTimes::Mark("Game_Open");
  if (client->Player) {
    client->Player->CheckEnterMain(true);
    client->Player->RestoreIAP(false);
  }
  Engine::StartupTimes::MarkNextPresent("list shown");
}

static const bool registered = Framework::Launcher::RegisterScreen<ScreenView_Main>(ScreenViewEnum::Main, true);

}  // namespace Kestrune::GameUI
