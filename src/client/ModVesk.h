// The game's only door to the native SDK: each service request becomes a call of a named SDK method with
// its arguments in a fixed order, result handlers become callback ids, and the SDK's answers and events come
// back through the bridge. Other modules call these operations and never the SDK itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/IModBase.h"
#include "client/VeskBridge.h"
#include "sdk/NativeSdk.h"

namespace Kestrune::GameClient {

class ModVesk : public IModBase {
 public:
  using Result = NativeResult;

  ModVesk();
  ~ModVesk() override;

  // The SDK object is fetched once ("ins") and kept for the process; tests install a fake here, and
  // nullptr makes the next call fetch it again.
  static void SetNativeSdk(std::shared_ptr<Sdk::INativeSdk> sdk);

  // Null until the pre-load phase has made it.
  VeskBridge* Bridge() const { return bridge_.get(); }

  void PreLoad(Done onDone) override;
  void InitData(Done onDone) override;

  // Set-up and general calls.
  void RunFunction(const std::string& funName, const JObjectPtr& param, Result cb);
  std::optional<std::string> GetConfig(const std::string& configName);
  std::optional<std::string> GetChannelName();
  void Exit();
  void Review();
  void ReportEvent(const std::string& actionId, const JObjectPtr& parameters);
  void Vibrator(int32_t duration, int32_t amplitude);
  void OpenWifiSetting();
  void InitLeaderboard();
  void ShowLeaderboard(const std::string& id);
  void ReportLeaderboard(const std::string& id, const std::string& score);
  void LocalNotification(const std::string& title, const std::string& message, int64_t time, bool isRepeatDay);
  void CleanNotification();

  // Sign-in and cloud files.
  void SignIn(const std::string& type, Result result);
  void SignOut(Result result);
  void GetCloudFileMetadata(const std::string& fileName, Result result);
  void UploadCloudFile(const std::string& fileName, const std::string& filePath, const JObjectPtr& param,
                       Result result);
  void GetCloudFileUrl(const std::string& fileName, Result result);
  void DeleteCloudFile(const std::string& fileName, Result result);

  // Purchases.
  void Purchases(const JObjectPtr& info, Result cb);
  void Consumable(const JObjectPtr& info, Result cb);
  void QueryPurchases(const JObjectPtr& info, Result cb);
  void CheckSubscription(const JObjectPtr& info, Result cb);
  void UpdatePrice(const JObjectPtr& info);

  // Advertising.
  void UpdateAdsConfig(const JObjectPtr& info);
  bool IsVideoAdsReady(const std::string& placement);
  bool IsNetworkReachable();
  bool IsInterAdsReady(const std::string& placement);
  void ShowVideoAds(const std::string& placement, Result start, Result finish, Result click);
  void ShowInterAds(const std::string& placement, Result start, Result finish, Result click);
  void ShowBannerAds(const std::string& placement, Result start, Result finish, Result click);
  void HideBannerAds();
  void ShowNativeAds(const std::string& placement, const std::string& info, Result start, Result finish,
                     Result click);
  void HideNativeAds();
  void ShowFloatAds(const std::string& placement, const std::string& info, Result start, Result finish,
                    Result click);
  void HideFloatAds();
  void ShowBoxAds(const std::string& placement, const std::string& info, Result start, Result finish,
                  Result click);
  void HideBoxAds();

  // Served without the SDK.
  void RequestTracking(Result cb);  // cb, when given, gets {"Status": 1} at once
  void OpenURL(const std::string& url);

  // Native events and callback ids.
  int32_t WrapCallback(Result callback);
  NativeEventHandle RegisterEvent(const std::string& eventName, Result callback);
  void RemoveEvent(const std::string& eventName, NativeEventHandle handle);
  void OnEvent(const std::string& eventName, const std::string& content);

 private:
  void call(const std::string& method, const Sdk::NativeArgs& args);
  void callAd(const std::string& method, const std::string& placement, const std::string* info, Result start,
              Result finish, Result click);

  std::unique_ptr<VeskBridge> bridge_;
  std::shared_ptr<AndroidBridge> androidBridge_;
};

}  // namespace Kestrune::GameClient
