#include "ui/startup/Window_Start.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/UITweens.h"
#include "framework/Launcher.h"
#include "ui/main/Component_LevelItem.h"
#include "ui/main/Window_Main.h"
#include "ui/startup/Window_Loading.h"

namespace Kestrune::GameUI {

using GameClient::Client;
using GameClient::WindowEnum;

namespace {
constexpr const char* kDots = "...";
}  // namespace

void Window_Start::OnInit() {
  txtLoading = Find<Engine::UI::Text>("LoadTip/Ing");
  // The loading screen lives in the scene, the window on the top layer: line their origins up.
  Window_Loading* loading = Window_Loading::Inst();
  Framework::WindowManager* windows = Framework::WindowManager::Inst();
  if (loading && windows) {
    Engine::Transform& screen = loading->transform();
    // The shift is relative to the current position, so running it twice would move the screen
    // twice.
    screen.SetLocalPosition(screen.LocalPosition() - windows->TopLayer().LocalPosition());
  }
}

void Window_Start::OnOpen(const Framework::WindowMessage& message) {
  if (Window_Loading* loading = Window_Loading::Inst()) loading->Show();
  if (const auto* msg = Framework::MessageAs<Msg_Window_Start>(message)) Msg = *msg;
  if (Engine::UI::Text* text = txtLoading.get()) {
    text->SetText("");
    dots_.Kill();
    // Typed to the nearest dot rather than the last one reached, so that all three stand for a while
    // before the next round begins instead of flashing up for a single frame.
    Engine::Ref<Engine::UI::Text> target = text;
    // The setter holds a Ref and checks it at each step, because the loop has no end of its own
    // and the text may go first.
    dots_ = Engine::To<float>([] { return 0.0f; },
                              [target](float typed) {
                                // Rounding gives one dot from 1/6 of the round, two from 1/2 and
                                // three from 5/6: at 0.5, 1.5 rounds to 2. Equal text is not set
                                // again.
                                const std::string dots(kDots, size_t(std::clamp(std::lround(typed * 3.0f), 0L, 3L)));
                                if (Engine::UI::Text* t = target.get(); t && t->GetText() != dots) t->SetText(dots);
                              },
                              1.0f, DotsSeconds)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart)
                .SetUpdate(true)
                .SetTarget(text);
  }
  if (Engine::UI::CanvasGroup* g = group()) g->SetAlpha(1.0f);
  // Hooked before StartInit: a start that finished at once could already reach DoClose, which
  // unhooks, and hooking afterwards would leave the listener behind.
  listenSplash();
  StartInit();
}

void Window_Start::StartInit() {
  // The game's unscaled clock, not the wall clock: a paused game still waits, and a --fixed-dt run waits the
  // same frames every time. Whole seconds, as the wait was always counted.
  startTime = Engine::Time::RealtimeSinceStartup();
  CommitProps();
  Client* client = Client::Inst();
  if (!client) {
    Engine::Log::Error("[Window_Start] No client to start");
    return;
  }
  client->InitStart([] {
    if (Framework::WindowManager* windows = Framework::WindowManager::Inst()) windows->CloseWindow(WindowEnum::Start);
  });
}

void Window_Start::Close() {
  if (!IsOpen()) return;
  isTryClose = true;
  const Client* client = Client::Inst();
  const bool splashOver = client && client->Ad && client->Ad->IsShowSplashAd;
  const int64_t elapsed = int64_t(Engine::Time::RealtimeSinceStartup() - startTime);
  const int64_t wait = (splashOver ? AfterSplashWaitSeconds : SplashWaitSeconds) - elapsed;
  if (wait <= 0) {
    DoClose();
    return;
  }
  twClose.Kill();
  twClose = Engine::DelayedCall(float(wait), [this] { DoClose(); }, true).SetTarget(this);
  if (!warming_) {
    warming_ = true;
    Engine::StartRoutine(this, warmList());
  }
}

// The list opens the moment the wait is over; its first screen's pictures are drawn meanwhile, so it shows
// at once instead of a long frame later. What is not done by then is drawn when first shown, as always.
Engine::Routine Window_Start::warmList() {
  using Clock = std::chrono::steady_clock;
  const std::vector<std::shared_ptr<const Engine::Sprite>> art = Window_Main::FirstViewArt();
  Clock::time_point frameStart = Clock::now();
  for (const auto& sprite : art) {
    if (isDoClose) co_return;
    if (!sprite || !sprite->texture || sprite->texture->Realized()) continue;
    sprite->texture->Realize();
    if (overBudget(frameStart)) {
      co_await Engine::NextFrame();
      frameStart = Clock::now();
    }
  }
  // The other cards' pictures are only looked up, their SVGs read but not drawn: making the rows then costs
  // no file reads.
  for (GameClient::LevelInfo* level : Window_Main::ListedLevels()) {
    if (isDoClose) co_return;
    if (level) Component_LevelItem::Art(*level);
    if (overBudget(frameStart)) {
      co_await Engine::NextFrame();
      frameStart = Clock::now();
    }
  }
  Engine::StartupTimes::Mark("list art ready");
}

bool Window_Start::overBudget(std::chrono::steady_clock::time_point frameStart) {
  const double budget = WarmShareOfFrame * double(Engine::Time::UnscaledDeltaTime());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count() >= budget;
}

void Window_Start::OnSplashEnd(GameClient::EventEnum, const GameClient::EventArgs&) {
  // Before initialisation is done the splash's end only shortens the wait that Close works out.
  if (!isTryClose) return;
  twClose.Kill();
  DoClose();
}

void Window_Start::DoClose() {
  if (isDoClose) return;
  isDoClose = true;
  Engine::StartupTimes::Mark("wait over");
  if (Msg.OnDone) Msg.OnDone();
  if (Window_Loading* loading = Window_Loading::Inst()) loading->Hide(CloseFadeSeconds);
  if (Engine::UI::CanvasGroup* g = group()) {
    fade_ = Engine::UI::DOFade(*g, 0.0f, CloseFadeSeconds).SetUpdate(true).OnComplete([this] {
      UIWindow::Close();
    });
  } else {
    UIWindow::Close();
  }
  stopListeningSplash();
}

void Window_Start::OnClose() { dots_.Kill(); }

void Window_Start::OnDestroy() {
  // The client outlives windows in a normal run, but not always in tests and at shutdown.
  stopListeningSplash();
}

Engine::UI::CanvasGroup* Window_Start::group() {
  if (!canvasGroup) canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
  return canvasGroup.get();
}

void Window_Start::listenSplash() {
  // Dropping an earlier hook first keeps a reopened window from handling the event twice.
  stopListeningSplash();
  Client* client = Client::Inst();
  if (!client || !client->Event) return;
  splashHandle_ = client->Event->AddEvent(GameClient::EventEnum::SplashAdRefresh,
                                          [this](GameClient::EventEnum type, const GameClient::EventArgs& args) {
                                            OnSplashEnd(type, args);
                                          });
}

void Window_Start::stopListeningSplash() {
  // Zero means nothing is hooked, so DoClose and OnDestroy can both call this.
  if (splashHandle_ == 0) return;
  if (Client* client = Client::Inst(); client && client->Event)
    client->Event->RemoveEvent(GameClient::EventEnum::SplashAdRefresh, splashHandle_);
  splashHandle_ = 0;
}

static const bool registered =
    Framework::Launcher::RegisterWindow<Window_Start>(WindowEnum::Start, Window_Start::TemplatePath);

}  // namespace Kestrune::GameUI
