// ModAd: ad requests with their analytics, the remove-ads state and the interstitial pacing.
//   [Helpers]   module access, reporting, the pending fallback of TryShowInter
//   [State]     derived values, removal and recovery, tips
//   [Banner]    show, hide, refresh
//   [Full]      interstitials and rewarded videos
//   [Placed]    native, floating and box ads, the corner text
//   [Pacing]    CanShowInter, TryShowInter, StopShowInter
//   [Lifecycle] native events, saved state, daily reset, pause and resume

#include "client/ModAd.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "client/Client.h"
#include "client/LogEvent.h"
#include "client/ModAnalytics.h"
#include "client/ModConfig.h"
#include "client/ModEvent.h"
#include "client/ModIAP.h"
#include "client/ModPlayer.h"
#include "client/ModVesk.h"
#include "engine/components/CameraComponent.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

using Plugin::Util::Utility::Stamp_NowDateTime;

// ---- [Helpers] ----

Client& client() { return *Client::Inst(); }
// Needs a live client that has its Vesk; startFallback, TryShowInter and AskNetworkReachable can
// run without one and test Client::Inst() themselves.
ModVesk& vesk() { return *client().Vesk; }

// Handlers are optional, and calling an empty std::function throws, so the ad callbacks go through
// here.
void call(const AdHandler& handler, bool value) {
  if (handler) handler(value);
}

void report(const LogEvent& event, AdType type, const std::string& placement) {
  event.Report("ad_adtype", AdTypeName(type), "ad_reason", placement);
}

// The one pending fallback native ad of TryShowInter. Every StopShowInter moves the generation on, so an
// interstitial refused after the fallback was cancelled does not start a new one.
Engine::RoutineId twShowInter = 0;
uint64_t interGeneration = 0;

// The generation is the one TryShowInter read when it made its request. If that was 7 and a
// StopShowInter has since moved the counter to 8, a late refusal still carries 7 and starts
// nothing.
void startFallback(const std::string& placement, uint64_t generation) {
  Client* c = Client::Inst();
  if (!c || !c->Ad || generation != interGeneration) return;
  // Widened to 64 bits before the multiplication, then clamped to what the int parameter can hold:
  // an is_time of 3000000 would be 3000000000 ms and becomes 2147483647, and a negative one
  // becomes 0.
  const int64_t ms = std::clamp<int64_t>(int64_t(c->Config->is_time) * 1000, 0, INT_MAX);
  // Unscaled: it runs on under the pause window, whose time scale is 0.
  twShowInter = Engine::Delay(&c->gameObject(), int(ms), [placement] {
    // Cleared before anything else, so that HasPendingInter stops saying yes and a later
    // StopShowInter does not try to stop a routine that has already fired.
    twShowInter = 0;
    Client* now = Client::Inst();
    if (!now || !now->Ad) return;
    ClientUi& ui = ClientUi::Inst();
    now->Ad->ShowNative(ui.TopLayerCorners(), ui.MainCamera(), placement);
  });
}

// The whole text must be one finite number, otherwise the fallback is used. "165" gives 165, while
// "165px" stops before the end, "inf" fails the finite test, and a missing or empty entry never
// gets parsed.
float configNumber(const std::string& name, float fallback) {
  const auto text = vesk().GetConfig(name);
  if (!text || text->empty()) return fallback;
  float value = 0.0f;
  const char* end = text->data() + text->size();
  const auto [at, ec] = std::from_chars(text->data(), end, value);
  return ec == std::errc() && at == end && std::isfinite(value) ? value : fallback;
}

}  // namespace

// There is no default label, so a compiler with switch warnings can point out a new enumerator
// without a name. The last return covers a number cast to AdType that matches no enumerator.
const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::Banner: return "Banner";
    case AdType::Inter: return "Inter";
    case AdType::Video: return "Video";
    case AdType::Native: return "Native";
    case AdType::Float: return "Float";
    case AdType::Box: return "Box";
  }
  return "None";
}

// The list is built on first use, so a listener can register before any ModAd exists, and it is
// shared by successive instances of the module.
Engine::HookList<bool>& ModAd::OnSilence() {
  static Engine::HookList<bool> hooks;
  return hooks;
}

// ---- [State] ----

bool ModAd::IsShowBannerAd() { return vesk().GetConfig("IsShowBannerAd").value_or("") == "1"; }

float ModAd::BannerAdHeight() { return configNumber("BannerAdHeight", 165.0f); }

float ModAd::FloatAdHeight() { return configNumber("FloatAdHeight", 450.0f); }

// A lasting removal sets both flags, so a later RecoverAd(true) clears the temporary one and
// IsRemoveAd() still answers true. Only isRemoveAd is written by ToJson; a temporary removal is
// not saved.
void ModAd::RemoveAd(bool isTmp) {
  isTmpRemoveAd = true;
  if (!isTmp) isRemoveAd = true;
  // Hidden because ads are off, not because the game stopped wanting it: a recovery brings it back.
  const bool wanted = TryShowBannerAd;
  HideBanner();
  // HideBanner has just cleared the flag, so the remembered value has to go back after that call
  // and before RecoverAd can read it.
  TryShowBannerAd = wanted;
  SaveInfo(true);
  updateAdsConfig();
}

void ModAd::RecoverAd(bool isTmp) {
  isTmpRemoveAd = false;
  if (!isTmp) isRemoveAd = false;
  if (isTmp && isRemoveAd) return;  // a lasting removal outlives a temporary recovery
  // The flags must be cleared by now, because ShowBanner returns at once while IsRemoveAd() is
  // true.
  if (TryShowBannerAd) ShowBanner("Recover");
  SaveInfo(true);
  updateAdsConfig();
}

// Sends the combined answer of both flags, so it has to run after they change.
void ModAd::updateAdsConfig() {
  auto config = std::make_shared<JObject>();
  config->Add("IsRemoveAds", IsRemoveAd());
  vesk().UpdateAdsConfig(config);
}

// NotReady is split by the network state. An empty IsNetworkReachable counts as online, so the tip
// then speaks of the ad and not of the connection.
void ModAd::OnShowTip(AdTip tip) {
  std::string text;
  if (tip == AdTip::NotFinish) text = "Ad video not finished";
  else text = !IsNetworkReachable || IsNetworkReachable() ? "Ad is not Ready" : "Please check your internet connection";
  ClientUi::Inst().ShowTip(Plugin::Util::Utility::Kit_Local(text));
}

// ---- [Banner] ----

void ModAd::ShowBanner(const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  // With ads removed no handler is called, not even start with false, and TryShowBannerAd keeps
  // its value.
  if (IsRemoveAd()) return;
  report(LogEvent::Ad_View, AdType::Banner, placement);
  // Records the wish, not the result: it is set before the SDK answers, and RecoverAd uses it to
  // decide whether a banner should come back.
  TryShowBannerAd = true;
  vesk().ShowBannerAds(
      placement,
      [placement, start](const JObjectPtr&) {
        report(LogEvent::Ad_Show, AdType::Banner, placement);
        call(start, true);
      },
      [placement, finish](const JObjectPtr&) {
        report(LogEvent::Ad_Finish, AdType::Banner, placement);
        call(finish, true);
      },
      [placement, click](const JObjectPtr&) {
        report(LogEvent::Ad_Click, AdType::Banner, placement);
        call(click, true);
      });
}

// Clears the wish as well as the banner, so a later RecoverAd leaves it hidden; a caller that
// wants it back, as RemoveAd does, must restore TryShowBannerAd itself.
void ModAd::HideBanner() {
  TryShowBannerAd = false;
  vesk().HideBannerAds();
  RefreshBanner();
}

// Listeners get a fresh answer from IsShowBannerAd(), which follows the config value and not
// TryShowBannerAd.
void ModAd::RefreshBanner(bool /*isShow*/) {
  client().Event->SendEvent(EventEnum::BannerAdRefresh, {IsShowBannerAd()});
}

// ---- [Full] ----

bool ModAd::IsInterReady(const std::string& placement) { return vesk().IsInterAdsReady(placement); }

// With isCheck a refusal ends in start(false) and finish is never called. Without it no rule is
// applied, not even IsRemoveAd(), so such a caller must have decided already.
void ModAd::ShowInter(const std::string& placement, AdHandler start, AdHandler finish, AdHandler click,
                      bool isResume, bool isCheck) {
  if (isCheck && !CanShowInter(placement, isResume)) {
    call(start, false);
    return;
  }
  report(LogEvent::Ad_View, AdType::Inter, placement);
  // Set after the check, which would otherwise refuse this very request. The next check is then
  // refused once, for example the one made on resume if the ad sent the app to the background.
  IsBlockInterAd = true;
  vesk().ShowInterAds(
      placement,
      [placement, start](const JObjectPtr& content) {
        if (content) report(LogEvent::Ad_Show, AdType::Inter, placement);
        // Null content means that the ad did not start: no Ad_Show is reported and the caller
        // hears false.
        call(start, content != nullptr);
      },
      [this, placement, finish](const JObjectPtr&) {
        // The end of the ad restarts both waits of CanShowInter, the seconds since the last ad and
        // PlayGameCount.
        LastShowInterAdsTime = Stamp_NowDateTime();
        client().Player->PlayGameCount = 0;
        InterDailyFinishCount = Plugin::Util::Utility::CountUp(InterDailyFinishCount);
        report(LogEvent::Ad_Finish, AdType::Inter, placement);
        call(finish, true);
      },
      [placement, click](const JObjectPtr&) {
        report(LogEvent::Ad_Click, AdType::Inter, placement);
        call(click, true);
      });
}

bool ModAd::IsVideoReady(const std::string& placement) { return vesk().IsVideoAdsReady(placement); }

// IsRemoveAd() is not asked, so videos stay available after a removal. Ad_View goes out before the
// readiness test, so it also counts requests for which no video was ready.
void ModAd::ShowVideo(const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  report(LogEvent::Ad_View, AdType::Video, placement);
  if (!IsVideoReady(placement)) {
    OnShowTip(AdTip::NotReady);
    call(start, false);
    return;
  }
  IsBlockInterAd = true;  // coming back from the video is no break for an interstitial
  vesk().ShowVideoAds(
      placement,
      [placement, start](const JObjectPtr& content) {
        if (content) report(LogEvent::Ad_Show, AdType::Video, placement);
        call(start, content != nullptr);
      },
      [this, placement, finish](const JObjectPtr& content) {
        // Set for an abandoned video too, so the is_time wait starts again either way.
        // PlayGameCount is left alone and can still allow an interstitial earlier.
        LastShowInterAdsTime = Stamp_NowDateTime();
        // Only a Status that reads true counts as watched. Null content or a false Status shows
        // the tip and passes false to finish, so a caller can tie its reward to that value.
        if (content && (*content)["Status"]->OptBool(false)) {
          VideoFinishCount = Plugin::Util::Utility::CountUp(VideoFinishCount);
          // The counter is raised first because milestones compare the new total: the fifth
          // finished video sends ad_reward_impression_5.
          client().Analytics->ReportAdImpression(AdType::Video, VideoFinishCount);
          report(LogEvent::Ad_Finish, AdType::Video, placement);
          call(finish, true);
        } else {
          OnShowTip(AdTip::NotFinish);
          call(finish, false);
        }
      },
      [placement, click](const JObjectPtr&) {
        report(LogEvent::Ad_Click, AdType::Video, placement);
        call(click, true);
      });
}

// ---- [Placed] ----

void ModAd::ShowNative(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                       const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  showPlaced(Placed::Native, rect, mainCamera, placement, std::move(start), std::move(finish), std::move(click));
}

void ModAd::ShowFloat(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                      const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  showPlaced(Placed::Float, rect, mainCamera, placement, std::move(start), std::move(finish), std::move(click));
}

void ModAd::ShowBox(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                    const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  showPlaced(Placed::Box, rect, mainCamera, placement, std::move(start), std::move(finish), std::move(click));
}

void ModAd::HideNative() { vesk().HideNativeAds(); }
void ModAd::HideFloat() { vesk().HideFloatAds(); }
void ModAd::HideBox() { vesk().HideBoxAds(); }

// Common path of the three placed kinds. When ads are removed or the rectangle is missing it
// returns without calling a handler, so a caller waiting for start hears nothing, and TryShowInter
// then gets no fallback either.
void ModAd::showPlaced(Placed kind, const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                       const std::string& placement, AdHandler start, AdHandler finish, AdHandler click) {
  if (IsRemoveAd()) return;
  const AdType type = kind == Placed::Native ? AdType::Native : kind == Placed::Float ? AdType::Float : AdType::Box;
  if (!rect) {
    LogError(Engine::Format("[ModAd] Show{0} Rect is NULL", AdTypeName(type)));
    return;
  }
  report(LogEvent::Ad_View, type, placement);
  // A native ad counts as a break like an interstitial, from the request on. The wait therefore
  // restarts even if the ad does not start; the fallback still comes, because startFallback does
  // not ask CanShowInter.
  if (kind == Placed::Native) LastShowInterAdsTime = Stamp_NowDateTime();
  const std::string corners = GetCornerInfo(*rect, mainCamera);

  NativeResult onStart;
  if (kind == Placed::Native) {
    onStart = [this, placement, start](const JObjectPtr& content) {
      if (content) {
        NativeFinishCount = Plugin::Util::Utility::CountUp(NativeFinishCount);
        report(LogEvent::Ad_Show, AdType::Native, placement);
      }
      client().Analytics->ReportAdImpression(AdType::Native, NativeFinishCount);
      call(start, content != nullptr);
    };
  } else {
    onStart = [type, placement, start](const JObjectPtr& content) {
      report(LogEvent::Ad_Show, type, placement);
      call(start, content != nullptr);
    };
  }
  NativeResult onFinish = [type, placement, finish](const JObjectPtr&) {
    report(LogEvent::Ad_Finish, type, placement);
    call(finish, true);
  };
  NativeResult onClick = [type, placement, click](const JObjectPtr&) {
    report(LogEvent::Ad_Click, type, placement);
    call(click, true);
  };
  switch (kind) {
    case Placed::Native:
      vesk().ShowNativeAds(placement, corners, std::move(onStart), std::move(onFinish), std::move(onClick));
      break;
    case Placed::Float:
      vesk().ShowFloatAds(placement, corners, std::move(onStart), std::move(onFinish), std::move(onClick));
      break;
    case Placed::Box:
      vesk().ShowBoxAds(placement, corners, std::move(onStart), std::move(onFinish), std::move(onClick));
      break;
  }
}

// Corner 1 is used as top left and corner 3 as bottom right, with y growing upward. Without a
// camera on a 1000 by 2000 screen, (100, 1800) and (900, 1400) become (0.1, 0.9) and (0.9, 0.7),
// which gives about "0.1|0.1|0.8|0.2".
std::string ModAd::GetCornerInfo(const RectCorners& rect, const Engine::CameraComponent* mainCamera) {
  auto toScreenFraction = [mainCamera](glm::vec3 corner) {
    // With a camera the corner is projected and measured against that camera's PictureArea().
    // Without one the corner is already in screen pixels and is divided by the screen size.
    if (mainCamera) {
      glm::vec3 screen = mainCamera->WorldToScreenPoint(corner);
      screen.z = 0.0f;
      const glm::vec3 viewport = mainCamera->camera.ScreenToViewportPoint(mainCamera->PictureArea(), screen);
      return glm::vec2(viewport.x, viewport.y);
    }
    return glm::vec2(corner.x / float(Engine::Input::ScreenWidth()), corner.y / float(Engine::Input::ScreenHeight()));
  };
  const glm::vec2 topLeft = toScreenFraction(rect[1]);
  const glm::vec2 bottomRight = toScreenFraction(rect[3]);
  return Engine::Format("{0}|{1}|{2}|{3}", topLeft.x, 1.0f - topLeft.y, bottomRight.x - topLeft.x,
                        topLeft.y - bottomRight.y);
}

// ---- [Pacing] ----

bool ModAd::CanShowInter(const std::string& placement, bool isResume) {
  // Asking spends the block, so this is not a pure query: a caller that only wants to know also
  // uses it up. It is spent even when one of the tests below would have refused anyway.
  if (IsBlockInterAd) {
    IsBlockInterAd = false;
    return false;
  }
  Client& c = client();
  if (c.IAP->IsConsuming || IsRemoveAd() || !IsInterReady(placement) || c.Player->IsNewPlayer()) return false;
  const int64_t now = Stamp_NowDateTime();
  // A resume has rules of its own and ignores is_time and is_level. With an is_sleep_time of 30, a
  // pause at 1000 and a return at 1020 is refused. The distance to the last ad is taken without
  // sign, since an ad can finish after the pause began, and exactly 3 s still refuses.
  if (isResume) {
    if (now - PauseStartTime < c.Config->is_sleep_time) return false;
    // Gone to the background within 3 s of the last ad: that ad sent the player away, not the player.
    return std::fabs(float(PauseStartTime - LastShowInterAdsTime)) > 3.0f;
  }
  // Either wait is enough. With an is_time of 60 and an is_level of 3, 40 s after the last ad the
  // answer is yes at a PlayGameCount of 3 and no at 2.
  if (now - LastShowInterAdsTime >= c.Config->is_time) return true;
  return c.Player->PlayGameCount >= c.Config->is_level;
}

// A new break first cancels what the previous one left pending, even if it then shows nothing
// itself. The generation must be read after that StopShowInter, or the refusal of this request
// would look outdated and start no fallback.
void ModAd::TryShowInter(const std::string& placement, bool isPause) {
  StopShowInter();
  Client* c = Client::Inst();
  if (!c || !c->Ad) return;
  ModAd& ad = *c->Ad;
  // The native branch has no other pacing check, so it is made here. A refusal at this point
  // starts no fallback, while one from the second check inside ShowInter reaches the start handler
  // with false and does.
  if (!ad.CanShowInter("", false)) return;

  const uint64_t generation = interGeneration;
  ClientUi& ui = ClientUi::Inst();
  if (isPause) {
    // Shared by two closures that outlive this call. The finish handler of ShowInter always
    // receives true, so it needs this flag to know whether the ad had started.
    auto started = std::make_shared<bool>(false);
    ad.ShowInter(
        placement,
        [placement, generation, started](bool ok) {
          if (!ok) {
            startFallback(placement, generation);
            return;
          }
          *started = true;
          // The player finds the toy paused when the ad is over.
          ClientUi::Inst().ShowWindow(WindowEnum::GamePause, UILayer::Bottom);
        },
        [started](bool) {
          if (!*started) return;
          // Looked up again because this runs long after TryShowInter has returned, when the
          // reference taken there may no longer be valid.
          ModAd& now = *client().Ad;
          ClientUi& shell = ClientUi::Inst();
          // The floating ad and the banner take turns: the banner goes only once the floating ad
          // has really shown, and is requested again when that ad finishes.
          now.ShowFloat(
              shell.TopLayerCorners(), shell.MainCamera(), "GamePause",
              [](bool shown) {
                if (shown) client().Ad->HideBanner();
              },
              [](bool) { client().Ad->ShowBanner("GamePause"); });
        },
        {}, false, true);
  } else {
    // A native ad that does not start is tried once more after the delay. The fallback passes no
    // handlers, so its own failure starts no further attempt.
    ad.ShowNative(ui.TopLayerCorners(), ui.MainCamera(), placement, [placement, generation](bool shown) {
      if (!shown) startFallback(placement, generation);
    });
  }
}

// The generation moves even when nothing is pending, because an ad request may still be waiting
// for its answer and must not start a fallback afterwards.
void ModAd::StopShowInter() {
  ++interGeneration;
  if (twShowInter == 0) return;
  Engine::StopRoutine(twShowInter);
  twShowInter = 0;
}

// True only from startFallback until the delay fires or is stopped; an ad request still waiting
// for its answer does not count.
bool ModAd::HasPendingInter() { return twShowInter != 0; }

// ---- [Lifecycle] ----

bool ModAd::AskNetworkReachable() {
  const Client* c = Client::Inst();
  // Without a client or its Vesk the answer is yes, so OnShowTip does not blame the connection.
  return !c || !c->Vesk || c->Vesk->IsNetworkReachable();
}

ModAd::~ModAd() {
  // The pending fallback was a routine of the client's object, which goes with this module.
  twShowInter = 0;
  // A refusal that arrives after this module is gone then carries an old generation and starts no
  // fallback on its successor.
  ++interGeneration;
}

// The two silence events capture nothing and reach the static hook list; the other two act on this
// module, which must live as long as they can fire.
void ModAd::InitData(Done onDone) {
  ModVesk& bridge = vesk();
  bridge.RegisterEvent("Ad.Start", [](const JObjectPtr&) { OnSilence().Run(true); });
  bridge.RegisterEvent("Ad.End", [](const JObjectPtr&) { OnSilence().Run(false); });
  bridge.RegisterEvent("Ad.Banner", [this](const JObjectPtr&) { RefreshBanner(); });
  bridge.RegisterEvent("Ad.Splash", [this](const JObjectPtr&) {
    IsShowSplashAd = true;
    client().Event->SendEvent(EventEnum::SplashAdRefresh, {true});
  });
  IModBase::InitData(std::move(onDone));
}

// Absent values read as false or 0, which is the state of a new player. The if_no_ads property is
// sent only after isRemoveAd has been loaded, so it reports the saved state.
void ModAd::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  isRemoveAd = (*own)["IsRemoveAd"]->OptBool(false);
  VideoFinishCount = (*own)["VideoFinishCount"]->OptInt(0);
  NativeFinishCount = (*own)["NativeFinishCount"]->OptInt(0);
  InterDailyFinishCount = (*own)["InterDailyFinishCount"]->OptInt(0);
  IsBlockInterAd = false;
  // The first interstitial of a run waits for the time or the toy count like any other.
  LastShowInterAdsTime = Stamp_NowDateTime();
  LogEvent::UserProperty.Report("if_no_ads", IsRemoveAd());
  // Added on each load. This relies on a reload dropping the old listeners, otherwise one day
  // change would run OnDailyRefresh several times.
  client().Event->AddEvent(EventEnum::DailyRefresh, [this](EventEnum, const EventArgs&) { OnDailyRefresh(); });
  IModBase::InitInfo(info, std::move(onDone));
}

void ModAd::ResetInfo() {
  // Hidden without the refresh announcement: the reload drops every listener right after.
  TryShowBannerAd = false;
  vesk().HideBannerAds();
  HideNative();
  HideFloat();
  HideBox();
  IModBase::ResetInfo();
}

// The keys must match those read by InitInfo, or the value falls back to its default on the next
// load. Each call also reports if_no_ads.
JObjectPtr ModAd::ToJson() {
  LogEvent::UserProperty.Report("if_no_ads", IsRemoveAd());
  auto json = std::make_shared<JObject>();
  json->Add("IsRemoveAd", isRemoveAd);
  json->Add("VideoFinishCount", VideoFinishCount);
  json->Add("NativeFinishCount", NativeFinishCount);
  json->Add("InterDailyFinishCount", InterDailyFinishCount);
  return json;
}

// Saved after the reset, so that a later load does not bring back yesterday's count.
void ModAd::OnDailyRefresh() {
  InterDailyFinishCount = 0;
  SaveInfo(true);
}

void ModAd::OnApplicationPause(bool pauseState) {
  if (pauseState) {
    PauseStartTime = Stamp_NowDateTime();
    return;
  }
  ShowInter("AppResume", {}, {}, {}, true, true);
  // A refused check has already spent the flag, but a granted one lets ShowInter set it. Taking it
  // back here keeps an interstitial on resume from also blocking the next break in the game.
  IsBlockInterAd = false;
}

}  // namespace Kestrune::GameClient
