// The stand-in's dispatch by method name.
//
// Sections:
//   [Args]      reading a call's arguments by position and kind
//   [Set-up]    construction, modes, ticking, the start-up answer and remote configuration
//   [General]   functions, exit, analytics, vibration, notifications, queries answered at once
//   [Accounts]  sign-in and cloud files
//   [Store]     purchases, consumption, queries, prices
//   [Ads]       readiness, full-screen and placed ads
#include "sdk/DesktopSdk.h"

#include <SDL.h>

#include <type_traits>
#include <variant>

#include "engine/core/FileUtil.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Kestrune::Sdk {
namespace {

using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;

// The answer shape of sign-in, sign-out, upload and delete: {"Status": true} or {"Status": false}.
// Other methods report failure with an empty text instead, so the two must not be mixed up.
std::string statusObject(bool status) {
  auto object = std::make_shared<JObject>();
  object->Add("Status", status);
  return object->ToString();
}

// Quitting goes through SDL's event queue, so the program ends by its normal event handling and
// not inside the exit prompt. SDL copies the event, which is why a local one will do.
void pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace

// ---- [Args] ----

// A call's arguments by position. A missing argument or one of the wrong kind is logged and reads as the
// empty value of its kind (a callback id as -1, so nothing is answered).
class DesktopSdk::Args {
 public:
  // Keeps references to both parameters, so an Args must not outlive the call it was made for.
  // Handlers copy out whatever they need later; the getters return values, not references.
  Args(const std::string& method, const NativeArgs& args) : method_(method), args_(args) {}

  const std::string& Method() const { return method_; }
  std::string Str(size_t i) const { return get<std::string>(i, "a String").value_or(std::string()); }
  int32_t Int(size_t i) const { return get<int32_t>(i, "an int").value_or(0); }
  int64_t Long(size_t i) const { return get<int64_t>(i, "a long").value_or(0); }
  bool Bool(size_t i) const { return get<bool>(i, "a boolean").value_or(false); }
  // Reads the same type as Int but falls back to kNoCallback, since 0 could be taken for a real
  // id. Use this one for every callback id.
  int32_t Id(size_t i) const { return get<int32_t>(i, "an int").value_or(kNoCallback); }
  // Takes three neighbouring positions in the order start, finish, click. Video, interstitial and
  // banner calls begin at 1; calls with a rectangle begin at 2.
  AdIds Ids(size_t first) const { return {Id(first), Id(first + 1), Id(first + 2)}; }
  std::shared_ptr<INativeCallback> Callback(size_t i) const {
    return get<std::shared_ptr<INativeCallback>>(i, "the callback").value_or(nullptr);
  }
  // The arguments as text, for the log.
  std::string Text() const {
    // An empty string argument still adds its two quotes, so out is never empty after the first
    // argument and the comma test holds.
    std::string out;
    for (const NativeArg& arg : args_) {
      if (!out.empty()) out += ", ";
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The branches must be chosen at compile time, because std::to_string accepts neither
            // a string nor a callback. A bool needs its own branch, or it would print as 1 or 0.
            if constexpr (std::is_same_v<T, std::string>) out += "\"" + value + "\"";
            else if constexpr (std::is_same_v<T, bool>) out += value ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::shared_ptr<INativeCallback>>) out += "<callback>";
            else out += std::to_string(value);
          },
          arg);
    }
    return out;
  }

 private:
  // The stored type must match exactly, because std::get_if converts nothing: an int32_t passed
  // where Long is read counts as the wrong kind, is logged and reads as 0.
  template <typename T>
  std::optional<T> get(size_t i, const char* kind) const {
    if (i < args_.size())
      if (const T* value = std::get_if<T>(&args_[i])) return *value;
    Engine::Log::Error(Engine::Format("[Sdk] {0}: argument {1} is not {2}", method_, i, kind));
    return std::nullopt;
  }

  const std::string& method_;
  const NativeArgs& args_;
};

// ---- [Set-up] ----

DesktopSdk::DesktopSdk()
    : ads_(outbox_),
      store_(outbox_, [] { return Engine::Paths::DataDir() / "sdk" / "purchases.json"; }),
      signIn_(outbox_),
      exitPrompt_(pushQuit),
      cloud_([] { return Engine::Paths::DataDir() / "cloud"; }),
      nativeConfig_(DefaultNativeConfig()),
      priceTexts_(std::make_shared<JObject>()) {
  // Call finds its handler here, so a new method without a direct result needs an entry as well as
  // a member function. Methods that return a text or a boolean are matched by name in CallString
  // and CallBool instead. The entries that share logOnly write a log line and answer no callback.
  handlers_ = {
      {"setCallback", &DesktopSdk::setCallback},
      {"init", &DesktopSdk::init},
      {"runFunction", &DesktopSdk::runFunction},
      {"exit", &DesktopSdk::exit},
      {"review", &DesktopSdk::logOnly},
      {"reportEvent", &DesktopSdk::reportEvent},
      {"vibrator", &DesktopSdk::vibrator},
      {"openWifiSetting", &DesktopSdk::logOnly},
      {"initLeaderboard", &DesktopSdk::logOnly},
      {"showLeaderboard", &DesktopSdk::logOnly},
      {"reportLeaderboard", &DesktopSdk::logOnly},
      {"localNotification", &DesktopSdk::localNotification},
      {"cleanNotification", &DesktopSdk::cleanNotification},
      {"signIn", &DesktopSdk::signIn},
      {"signOut", &DesktopSdk::signOut},
      {"getCloudFileMetadata", &DesktopSdk::getCloudFileMetadata},
      {"uploadCloudFile", &DesktopSdk::uploadCloudFile},
      {"getCloudFileUrl", &DesktopSdk::getCloudFileUrl},
      {"deleteCloudFile", &DesktopSdk::deleteCloudFile},
      {"purchases", &DesktopSdk::purchases},
      {"consumable", &DesktopSdk::consumable},
      {"queryPurchases", &DesktopSdk::queryPurchases},
      {"checkSubscription", &DesktopSdk::checkSubscription},
      {"updatePrice", &DesktopSdk::updatePrice},
      {"updateAdsConfig", &DesktopSdk::updateAdsConfig},
      {"showVideoAds", &DesktopSdk::showVideoAds},
      {"showInterAds", &DesktopSdk::showInterAds},
      {"showBannerAds", &DesktopSdk::showBannerAds},
      {"hideBannerAds", &DesktopSdk::hideBannerAds},
      {"showNativeAds", &DesktopSdk::showNativeAds},
      {"hideNativeAds", &DesktopSdk::hideNativeAds},
      {"showFloatAds", &DesktopSdk::showFloatAds},
      {"hideFloatAds", &DesktopSdk::hideFloatAds},
      {"showBoxAds", &DesktopSdk::showBoxAds},
      {"hideBoxAds", &DesktopSdk::hideBoxAds},
  };
}

JObjectPtr DesktopSdk::DefaultNativeConfig() {
  // What the desktop can do: a store, ads, cloud files and vibration (logged); no leaderboard or review.
  auto config = std::make_shared<JObject>();
  config->Add("Platform", "Desktop");
  config->Add("IAPEnable", true);
  config->Add("IAAEnable", true);
  config->Add("VibrationEnable", true);
  config->Add("CloudArchiveEnable", true);
  config->Add("ExitEnable", true);
  config->Add("EmailEnable", true);
  // These two flags only tell the game what is on offer; the leaderboard and review methods still
  // accept calls and log them.
  config->Add("LeaderboardEnable", false);
  config->Add("ReviewEnable", false);
  return config;
}

// Replaces the whole configuration: keys left out are not filled in from the defaults. A null
// config becomes an empty object, because init copies nativeConfig_ without a null test. The
// change shows in the next answer to init.
void DesktopSdk::SetNativeConfig(const JObjectPtr& config) {
  nativeConfig_ = config ? config->Copy() : std::make_shared<JObject>();
}

// Null becomes an empty object here too, since updatePrice dereferences priceTexts_ directly.
void DesktopSdk::SetPriceTexts(const JObjectPtr& prices) {
  priceTexts_ = prices ? prices->Copy() : std::make_shared<JObject>();
}

void DesktopSdk::SetRemoteConfigFile(std::filesystem::path file) {
  remoteConfigFile_ = std::move(file);
  // Before init the path is only remembered and init delivers it; afterwards the new file is sent
  // at once.
  if (initAnswered_) deliverRemoteConfig();
}

void DesktopSdk::Call(const std::string& method, const NativeArgs& args) {
  const auto handler = handlers_.find(method);
  // An unknown method gets no answer: the position of the callback id differs from method to
  // method, so there is none to read here.
  if (handler == handlers_.end()) {
    Engine::Log::Error("[Sdk] Unknown method " + method);
    return;
  }
  (this->*handler->second)(Args(method, args));
}

void DesktopSdk::Tick(float seconds) {
  // The ads advance before the outbox is drained, so what they put into it can reach the game in
  // the same tick.
  ads_.Tick(seconds);
  outbox_.Drain(callback_.get());
}

// A missing argument or one of the wrong kind leaves callback_ null, replacing any callback set
// earlier.
void DesktopSdk::setCallback(const Args& a) { callback_ = a.Callback(0); }

void DesktopSdk::init(const Args& a) {
  // Deny answers empty and shows no splash, but the remote configuration below is still delivered.
  // Offline is not treated as a failure here.
  if (mode_ == SdkMode::Deny) {
    outbox_.Answer(a.Id(0), "");
  } else {
    auto answer = std::make_shared<JObject>();
    answer->Add("Config", nativeConfig_->Copy());
    outbox_.Answer(a.Id(0), answer->ToString());
    // Auto asks for 0 seconds, yet the splash still stays up for kSplashMinTicks frames, which
    // gives the game time to register for its event.
    ads_.ShowSplash(mode_ == SdkMode::Auto ? 0.0f : AdSimulator::kSplashSeconds);
  }
  // Set in every mode, so that a later SetRemoteConfigFile delivers at once. The answer to init is
  // already in the outbox by now, ahead of the "Config.Update" event.
  initAnswered_ = true;
  deliverRemoteConfig();
}

// Reads the file anew on each delivery. No file set means nothing to do; a missing file or one
// without a JSON object is logged, and no event is sent.
void DesktopSdk::deliverRemoteConfig() {
  if (!remoteConfigFile_) return;
  if (!Engine::FileUtil::Exists(*remoteConfigFile_)) {
    Engine::Log::Error("[Sdk] The remote configuration " + remoteConfigFile_->string() + " is missing");
    return;
  }
  const auto text = Engine::FileUtil::ReadAllText(*remoteConfigFile_);
  // The nullptr fallback keeps a failed parse distinct from an empty object. An unreadable file
  // ends up in the same error branch.
  const JObjectPtr config = text ? JObject::OptParse(*text, nullptr) : nullptr;
  if (!config) {
    Engine::Log::Error("[Sdk] The remote configuration " + remoteConfigFile_->string() + " is not a JSON object");
    return;
  }
  // Sends the parsed object written out again, so the spacing of the event's text need not match
  // the file's.
  outbox_.Event("Config.Update", config->ToString());
}

// ---- [General] ----

void DesktopSdk::runFunction(const Args& a) {
  const std::string name = a.Str(0);
  Engine::Log::Info("[Sdk] runFunction " + name + " " + a.Str(1));
  // "LoadEnd" is the one function that succeeds, with an empty object; any other name gets an
  // empty text, so the caller is answered either way.
  if (name == "LoadEnd") {
    outbox_.Answer(a.Id(2), "{}");
    return;
  }
  Engine::Log::Warning("[Sdk] No function " + name);
  outbox_.Answer(a.Id(2), "");
}

void DesktopSdk::exit(const Args&) {
  switch (mode_) {
    case SdkMode::Deny:
      Engine::Log::Info("[Sdk] Exit refused");
      break;
    case SdkMode::Auto:
      exitPrompt_.Toggle();
      // Toggle can also close a prompt that was already open, so Confirm runs only if the prompt
      // is showing afterwards.
      if (exitPrompt_.Shown()) exitPrompt_.Confirm();
      break;
    case SdkMode::Normal:
    case SdkMode::Offline:
      exitPrompt_.Toggle();
      break;
  }
}

// Events are recorded in every mode, Deny included. The result of Append is dropped, as the caller
// has no callback to tell.
void DesktopSdk::reportEvent(const Args& a) { analytics_.Append(a.Str(0), a.Str(1)); }

void DesktopSdk::vibrator(const Args& a) {
  Engine::Log::Info(Engine::Format("[Sdk] Vibrate {0} ms, amplitude {1}", a.Int(0), a.Int(1)));
}

void DesktopSdk::logOnly(const Args& a) { Engine::Log::Info("[Sdk] " + a.Method() + "(" + a.Text() + ")"); }

void DesktopSdk::localNotification(const Args& a) {
  Notification note{a.Str(0), a.Str(1), a.Long(2), a.Bool(3)};
  Engine::Log::Info(Engine::Format("[Sdk] Notification \"{0}\" at {1} ms{2}", note.title, note.timeMillis,
                                   note.repeatDaily ? ", every day" : ""));
  // Must come after the log line, because the move takes the title out of note. The entry is only
  // kept in the list until cleanNotification; nothing is scheduled here.
  notifications_.push_back(std::move(note));
}

void DesktopSdk::cleanNotification(const Args&) {
  if (!notifications_.empty()) Engine::Log::Info("[Sdk] Notifications cleared");
  notifications_.clear();
}

// The result is returned directly and does not pass through the outbox. An unknown setting name
// and an unknown method both give nothing, but only the unknown method is logged.
std::optional<std::string> DesktopSdk::CallString(const std::string& method, const NativeArgs& args) {
  const Args a(method, args);
  if (method == "getConfig") {
    const std::string name = a.Str(0);
    if (name == "IsShowBannerAd") return std::string(ads_.BannerShown() ? "1" : "0");
    // The two heights are constants in pixels of the reference screen, the same whether or not an
    // ad is up.
    if (name == "BannerAdHeight") return Engine::Format("{0}", AdSimulator::kBannerHeight);
    if (name == "FloatAdHeight") return Engine::Format("{0}", AdSimulator::kFloatHeight);
    return std::nullopt;
  }
  if (method == "getChannelName") return std::string("desktop");
  Engine::Log::Error("[Sdk] Unknown text method " + method);
  return std::nullopt;
}

// ---- [Accounts] ----

void DesktopSdk::signIn(const Args& a) {
  const int32_t id = a.Id(1);
  if (mode_ == SdkMode::Deny) {
    outbox_.Answer(id, statusObject(false));
    return;
  }
  // Auto takes the first choice at once, but only if Open accepted this request. In the other
  // modes the id stays with signIn_ until a choice is made. Only Deny refuses; Offline does not.
  if (signIn_.Open(a.Str(0), id) && mode_ == SdkMode::Auto) signIn_.Choose(0);
}

void DesktopSdk::signOut(const Args& a) { outbox_.Answer(a.Id(0), statusObject(mode_ != SdkMode::Deny)); }

void DesktopSdk::getCloudFileMetadata(const Args& a) {
  // unreachable() is tested first, so the storage is not touched while the cloud counts as out of
  // reach. The game gets the same empty text then as for a file that does not exist.
  const auto meta = unreachable() ? std::nullopt : cloud_.Metadata(a.Str(0));
  outbox_.Answer(a.Id(1), meta ? (*meta)->ToString() : "");
}

void DesktopSdk::uploadCloudFile(const Args& a) {
  // The arguments are cloud name, local path, metadata text and callback id. A refused name, a
  // failed copy and an unreachable cloud all end as Status false.
  const bool ok = !unreachable() && cloud_.Upload(a.Str(0), a.Str(1), a.Str(2));
  outbox_.Answer(a.Id(3), statusObject(ok));
}

void DesktopSdk::getCloudFileUrl(const Args& a) {
  const auto url = unreachable() ? std::nullopt : cloud_.Url(a.Str(0));
  if (!url) {
    outbox_.Answer(a.Id(1), "");
    return;
  }
  auto answer = std::make_shared<JObject>();
  answer->Add("Url", *url);
  outbox_.Answer(a.Id(1), answer->ToString());
}

void DesktopSdk::deleteCloudFile(const Args& a) {
  // Deleting a file that was never there counts as success; an unreachable cloud does not.
  const bool ok = !unreachable() && cloud_.Delete(a.Str(0));
  outbox_.Answer(a.Id(1), statusObject(ok));
}

// ---- [Store] ----

void DesktopSdk::purchases(const Args& a) {
  const int32_t id = a.Id(1);
  const auto product = ParseProduct(a.Str(0));
  // Both cases answer empty, but only text that is not a product is logged; a refusal by Deny is
  // silent.
  if (!product || mode_ == SdkMode::Deny) {
    if (!product) Engine::Log::Error("[Sdk] purchases: not a product: " + a.Str(0));
    outbox_.Answer(id, "");
    return;
  }
  // Auto pays at once, and only when Open accepted this purchase, so it cannot pay for one that
  // was already open.
  if (store_.Open(*product, id) && mode_ == SdkMode::Auto) store_.Pay();
}

void DesktopSdk::consumable(const Args& a) {
  const auto product = ParseProduct(a.Str(0));
  if (!product || mode_ == SdkMode::Deny) {
    outbox_.Answer(a.Id(1), "");
    return;
  }
  store_.Consume(*product, a.Id(1));
}

void DesktopSdk::queryPurchases(const Args& a) {
  if (mode_ == SdkMode::Deny) {
    outbox_.Answer(a.Id(1), "");
    return;
  }
  // A request without a usable "type" is queried as type 0.
  store_.Query(JObject::OptParse(a.Str(0))->operator[]("type")->OptInt(0), a.Id(1));
}

void DesktopSdk::checkSubscription(const Args& a) {
  const auto product = ParseProduct(a.Str(0));
  if (!product || mode_ == SdkMode::Deny) {
    outbox_.Answer(a.Id(1), "");
    return;
  }
  store_.CheckSubscription(*product, a.Id(1));
}

void DesktopSdk::updatePrice(const Args& a) {
  // There is no callback id in this call, so Deny simply sends nothing; otherwise the prices
  // travel as an "IAP.Update" event.
  if (mode_ == SdkMode::Deny) return;
  const JObjectPtr asked = JObject::OptParse(a.Str(0));
  auto prices = std::make_shared<JObject>();
  for (const std::string& storeId : asked->Keys()) {
    // Only the keys of the request matter. An id without a price text is left out: asked for "a"
    // and "b" with a text for "a" alone, the event carries just "a", and with no match it is an
    // empty object.
    const auto text = (*priceTexts_)[storeId]->GetString();
    if (text) prices->Add(storeId, *text);
  }
  outbox_.Event("IAP.Update", prices->ToString());
}

// ---- [Ads] ----

bool DesktopSdk::CallBool(const std::string& method, const NativeArgs& args) {
  // Depends on the mode alone: an ad already on screen does not make this false, although a
  // further full-screen request would then be refused.
  if (method == "isVideoAdsReady" || method == "isInterAdsReady")
    return mode_ != SdkMode::Deny && mode_ != SdkMode::Offline;
  // Deny still reports a network; only Offline does not.
  if (method == "isNetworkReachable") return mode_ != SdkMode::Offline;
  Engine::Log::Error("[Sdk] Unknown boolean method " + method + "(" + Args(method, args).Text() + ")");
  return false;
}

void DesktopSdk::updateAdsConfig(const Args& a) {
  // A missing "IsRemoveAds" reads as false, so a configuration without it clears an earlier true.
  // Ads already on screen are not hidden here.
  adsRemoved_ = (*JObject::OptParse(a.Str(0)))["IsRemoveAds"]->OptBool(false);
  Engine::Log::Info(std::string("[Sdk] Ads removed: ") + (adsRemoved_ ? "yes" : "no"));
}

void DesktopSdk::showVideoAds(const Args& a) {
  const AdIds ids = a.Ids(1);
  // ShowVideo returns false when another full-screen ad is up. Finish acts on whichever ad is
  // showing, so without that test Auto would end the other ad.
  if (unreachable()) ads_.Refuse(ids);
  else if (ads_.ShowVideo(a.Str(0), ids) && mode_ == SdkMode::Auto) ads_.Finish();
}

void DesktopSdk::showInterAds(const Args& a) {
  const AdIds ids = a.Ids(1);
  if (unreachable()) ads_.Refuse(ids);
  else if (ads_.ShowInter(a.Str(0), ids) && mode_ == SdkMode::Auto) ads_.Finish();
}

void DesktopSdk::showBannerAds(const Args& a) {
  const AdIds ids = a.Ids(1);
  // No Auto step here, because a banner has no end to reach and stays until hidden. It brings no
  // rectangle either: AdSimulator places the strip itself.
  if (unreachable()) ads_.Refuse(ids);
  else ads_.ShowBanner(a.Str(0), ids);
}

void DesktopSdk::showPlaced(AdKind kind, const Args& a) {
  const AdIds ids = a.Ids(2);
  // "0.1|0.5|0.8|0.25" gives left 0.1, top 0.5, width 0.8 and height 0.25; a text with only three
  // numbers gives nothing.
  const auto rect = ParseCornerText(a.Str(1));
  if (!rect) Engine::Log::Error("[Sdk] " + a.Method() + ": not a screen rectangle: " + a.Str(1));
  // The rectangle is dereferenced only in the else branch, where it is known to exist. Both
  // failures answer the start empty.
  if (unreachable() || !rect) ads_.Refuse(ids);
  else ads_.ShowPlaced(kind, a.Str(0), *rect, ids);
}

// The handler table holds functions that take only Args, so each ad kind needs its own small
// member to pass the kind on.
void DesktopSdk::showNativeAds(const Args& a) { showPlaced(AdKind::Native, a); }
void DesktopSdk::showFloatAds(const Args& a) { showPlaced(AdKind::Float, a); }
void DesktopSdk::showBoxAds(const Args& a) { showPlaced(AdKind::Box, a); }
// The hide calls do not test unreachable(), so a placed ad can be taken down in every mode.
void DesktopSdk::hideBannerAds(const Args&) { ads_.Hide(AdKind::Banner); }
void DesktopSdk::hideNativeAds(const Args&) { ads_.Hide(AdKind::Native); }
void DesktopSdk::hideFloatAds(const Args&) { ads_.Hide(AdKind::Float); }
void DesktopSdk::hideBoxAds(const Args&) { ads_.Hide(AdKind::Box); }

}  // namespace Kestrune::Sdk
