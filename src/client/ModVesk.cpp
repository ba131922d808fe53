// ModVesk: each operation is one SDK method with its arguments in the SDK's order.
//   [SDK]       the process-wide SDK object and the call helpers
//   [Phases]    pre-load (bridge, callback interface, scene components) and the "init" data phase
//   [Calls]     general, sign-in and cloud, purchases, advertising
//   [Local]     tracking and URLs, served without the SDK
//   [Events]    callback ids and native events

#include "client/ModVesk.h"

#include <utility>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/VeskBridgeReceiver.h"
#include "engine/core/OpenUrl.h"
#include "engine/scene/GameObject.h"

namespace Kestrune::GameClient {
namespace {

using Sdk::NativeArgs;

// Returned by reference so that SetNativeSdk can replace the object that nativeSdk hands out.
std::shared_ptr<Sdk::INativeSdk>& cachedSdk() {
  static std::shared_ptr<Sdk::INativeSdk> sdk;
  return sdk;
}

// The SDK is fetched on the first call and then reused, unless SetNativeSdk has already supplied
// one. The pointer is dereferenced unchecked, so Sdk::Ins must not return null.
Sdk::INativeSdk& nativeSdk() {
  auto& sdk = cachedSdk();
  if (!sdk) sdk = Sdk::Ins();
  return *sdk;
}

// The compact text of an object; "{}" for none.
std::string jsonText(const JObjectPtr& object) { return object ? object->ToString() : "{}"; }

}  // namespace

// ---- [SDK] ----

ModVesk::ModVesk() = default;
ModVesk::~ModVesk() = default;

// Set the object before PreLoad: setCallback is sent only there, so an SDK swapped in later would
// not receive the callback interface. Passing null makes the next call fetch the default one
// again.
void ModVesk::SetNativeSdk(std::shared_ptr<Sdk::INativeSdk> sdk) { cachedSdk() = std::move(sdk); }

void ModVesk::call(const std::string& method, const NativeArgs& args) { nativeSdk().Call(method, args); }

// The argument order is fixed: placement, the optional info, then the ids for start, finish and
// click. An empty callback still takes its place as NoCallbackID, so the later arguments do not
// shift.
void ModVesk::callAd(const std::string& method, const std::string& placement, const std::string* info,
                     Result start, Result finish, Result click) {
  NativeArgs args{placement};
  // A null info means that the SDK method has no such argument, while an empty string is still
  // sent as one.
  if (info) args.emplace_back(*info);
  args.emplace_back(WrapCallback(std::move(start)));
  args.emplace_back(WrapCallback(std::move(finish)));
  args.emplace_back(WrapCallback(std::move(click)));
  call(method, args);
}

// ---- [Phases] ----

void ModVesk::PreLoad(Done onDone) {
  Client* client = Client::Inst();
  // The bridge comes first because WrapCallback and RegisterEvent depend on it; until it exists
  // they log an error and return without registering anything.
  bridge_ = std::make_unique<VeskBridge>(client);
  androidBridge_ = std::make_shared<AndroidBridge>();
  // The cast gives the argument the interface type instead of the concrete class. The member keeps
  // its own share of the object.
  call("setCallback", {std::static_pointer_cast<Sdk::INativeCallback>(androidBridge_)});
  if (client) {
    if (client->Config) {
      // Both functions capture this, so the module must outlive any use the configuration makes of
      // them.
      client->Config->SetNativeAccess({
          [this](const std::string& key) { return GetConfig(key); },
          [this](const std::string& eventName, std::function<void(const JObjectPtr&)> handler) {
            // The handle is dropped, so a handler registered this way cannot be taken off again
            // through RemoveEvent.
            RegisterEvent(eventName, std::move(handler));
          },
      });
    }
    Engine::GameObject& object = client->gameObject();
    // The components are added only when absent, so running the pre-load again on the same object
    // does not double them.
    if (!object.GetComponent<VeskBridgeReceiver>()) object.AddComponent<VeskBridgeReceiver>();
    if (!object.GetComponent<VeskBackClick>()) object.AddComponent<VeskBackClick>();
  }
  IModBase::PreLoad(std::move(onDone));
}

void ModVesk::InitData(Done onDone) {
  // The start-up waits here until the SDK has answered: its configuration must be in before the rest.
  const int32_t id = WrapCallback([this, onDone = std::move(onDone)](const JObjectPtr& result) mutable {
    // An empty answer does not stop the start-up: the configuration is then updated with null and
    // the phase still completes.
    const JObjectPtr config = result ? (*result)["Config"]->GetObject() : nullptr;
    // The update comes before the base call, because that call carries onDone and so lets the
    // start-up go on.
    if (Client* client = Client::Inst(); client && client->Config) client->Config->UpdateByNative(config);
    IModBase::InitData(std::move(onDone));
  });
  call("init", {id});
}

// ---- [Calls] ----

void ModVesk::RunFunction(const std::string& funName, const JObjectPtr& param, Result cb) {
  // Objects cross to the SDK as JSON text and callbacks as integer ids, here and in the calls
  // below. A null param arrives as "{}", so the number of arguments stays the same.
  call("runFunction", {funName, jsonText(param), WrapCallback(std::move(cb))});
}

std::optional<std::string> ModVesk::GetConfig(const std::string& configName) {
  // The answer is the return value itself, so this needs no callback id and works without the
  // bridge.
  return nativeSdk().CallString("getConfig", {configName});
}

std::optional<std::string> ModVesk::GetChannelName() { return nativeSdk().CallString("getChannelName", {}); }

void ModVesk::Exit() { call("exit", {}); }
void ModVesk::Review() { call("review", {}); }

void ModVesk::ReportEvent(const std::string& actionId, const JObjectPtr& parameters) {
  call("reportEvent", {actionId, jsonText(parameters)});
}

void ModVesk::Vibrator(int32_t duration, int32_t amplitude) { call("vibrator", {duration, amplitude}); }
void ModVesk::OpenWifiSetting() { call("openWifiSetting", {}); }
void ModVesk::InitLeaderboard() { call("initLeaderboard", {}); }
void ModVesk::ShowLeaderboard(const std::string& id) { call("showLeaderboard", {id}); }

void ModVesk::ReportLeaderboard(const std::string& id, const std::string& score) {
  call("reportLeaderboard", {id, score});
}

void ModVesk::LocalNotification(const std::string& title, const std::string& message, int64_t time,
                                bool isRepeatDay) {
  call("localNotification", {title, message, time, isRepeatDay});
}

void ModVesk::CleanNotification() { call("cleanNotification", {}); }

void ModVesk::SignIn(const std::string& type, Result result) {
  call("signIn", {type, WrapCallback(std::move(result))});
}

void ModVesk::SignOut(Result result) { call("signOut", {WrapCallback(std::move(result))}); }

void ModVesk::GetCloudFileMetadata(const std::string& fileName, Result result) {
  call("getCloudFileMetadata", {fileName, WrapCallback(std::move(result))});
}

void ModVesk::UploadCloudFile(const std::string& fileName, const std::string& filePath, const JObjectPtr& param,
                              Result result) {
  // Four arguments in fixed order: the cloud name, the local path, the parameters as text and the
  // callback id.
  call("uploadCloudFile", {fileName, filePath, jsonText(param), WrapCallback(std::move(result))});
}

void ModVesk::GetCloudFileUrl(const std::string& fileName, Result result) {
  call("getCloudFileUrl", {fileName, WrapCallback(std::move(result))});
}

void ModVesk::DeleteCloudFile(const std::string& fileName, Result result) {
  call("deleteCloudFile", {fileName, WrapCallback(std::move(result))});
}

void ModVesk::Purchases(const JObjectPtr& info, Result cb) {
  // The callback is registered while the argument list is being built, so its id is already valid
  // if the SDK answers before the call returns.
  call("purchases", {jsonText(info), WrapCallback(std::move(cb))});
}

void ModVesk::Consumable(const JObjectPtr& info, Result cb) {
  call("consumable", {jsonText(info), WrapCallback(std::move(cb))});
}

void ModVesk::QueryPurchases(const JObjectPtr& info, Result cb) {
  call("queryPurchases", {jsonText(info), WrapCallback(std::move(cb))});
}

void ModVesk::CheckSubscription(const JObjectPtr& info, Result cb) {
  call("checkSubscription", {jsonText(info), WrapCallback(std::move(cb))});
}

// Sent one way: there is no callback, so the caller does not learn the outcome.
void ModVesk::UpdatePrice(const JObjectPtr& info) { call("updatePrice", {jsonText(info)}); }

void ModVesk::UpdateAdsConfig(const JObjectPtr& info) { call("updateAdsConfig", {jsonText(info)}); }

bool ModVesk::IsNetworkReachable() { return nativeSdk().CallBool("isNetworkReachable", {}); }

bool ModVesk::IsVideoAdsReady(const std::string& placement) {
  // The SDK is asked on each call and nothing is cached here, so the answer holds only for the
  // moment of asking.
  return nativeSdk().CallBool("isVideoAdsReady", {placement});
}

bool ModVesk::IsInterAdsReady(const std::string& placement) {
  return nativeSdk().CallBool("isInterAdsReady", {placement});
}

void ModVesk::ShowVideoAds(const std::string& placement, Result start, Result finish, Result click) {
  // The null pointer leaves out the info argument, so the SDK gets four arguments here and five
  // for the native, float and box ads.
  callAd("showVideoAds", placement, nullptr, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::ShowInterAds(const std::string& placement, Result start, Result finish, Result click) {
  callAd("showInterAds", placement, nullptr, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::ShowBannerAds(const std::string& placement, Result start, Result finish, Result click) {
  callAd("showBannerAds", placement, nullptr, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::HideBannerAds() { call("hideBannerAds", {}); }

void ModVesk::ShowNativeAds(const std::string& placement, const std::string& info, Result start, Result finish,
                            Result click) {
  // Passing the address of info is enough, since callAd copies the text into the argument list
  // before it returns.
  callAd("showNativeAds", placement, &info, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::HideNativeAds() { call("hideNativeAds", {}); }

void ModVesk::ShowFloatAds(const std::string& placement, const std::string& info, Result start, Result finish,
                           Result click) {
  callAd("showFloatAds", placement, &info, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::HideFloatAds() { call("hideFloatAds", {}); }

void ModVesk::ShowBoxAds(const std::string& placement, const std::string& info, Result start, Result finish,
                         Result click) {
  callAd("showBoxAds", placement, &info, std::move(start), std::move(finish), std::move(click));
}

void ModVesk::HideBoxAds() { call("hideBoxAds", {}); }

// ---- [Local] ----

void ModVesk::RequestTracking(Result cb) {
  // The callback is run before this method returns, so the caller must be ready for the answer at
  // the time of the call. Without a callback there is nothing to do.
  if (!cb) return;
  auto status = std::make_shared<JObject>();
  status->Add("Status", 1);
  cb(status);
}

void ModVesk::OpenURL(const std::string& url) {
  // Addresses come from the configuration, which the remote layer can change.
  if (!ModConfig::IsOpenableUrl(url)) {
    LogError("[ModVesk] Refused to open " + url);
    return;
  }
  // A refused or failed address is only logged; the caller gets no result.
  if (!Engine::OpenURL(url)) LogError("[ModVesk] Can not open " + url);
}

// ---- [Events] ----

int32_t ModVesk::WrapCallback(Result callback) {
  // A missing callback is a normal case and is not logged, unlike the missing bridge below, where
  // an answer the caller expects is lost.
  if (!callback) return NoCallbackID;
  if (!bridge_) {
    LogError("[ModVesk] A call before the pre-load: its answer will be lost");
    // The caller still sends its SDK method with this id, so the operation itself goes ahead.
    return NoCallbackID;
  }
  return bridge_->WrapCallback(std::move(callback));
}

NativeEventHandle ModVesk::RegisterEvent(const std::string& eventName, Result callback) {
  if (!bridge_) {
    LogError("[ModVesk] RegisterEvent " + eventName + " before the pre-load");
    // 0 stands for no registration, so a caller that stores the handle can tell that it failed.
    return 0;
  }
  return bridge_->RegisterEvent(eventName, std::move(callback));
}

void ModVesk::RemoveEvent(const std::string& eventName, NativeEventHandle handle) {
  // Without a bridge no event can have been registered, so there is nothing to remove and nothing
  // to log.
  if (bridge_) bridge_->RemoveEvent(eventName, handle);
}

void ModVesk::OnEvent(const std::string& eventName, const std::string& content) {
  // Events that arrive before the pre-load are dropped without a log entry; they are not queued
  // for handlers registered later.
  if (bridge_) bridge_->OnEvent(eventName, content);
}

}  // namespace Kestrune::GameClient
