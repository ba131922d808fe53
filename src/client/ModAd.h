// Every advertisement the game asks for: rewarded videos, interstitials, the banner and the native, floating
// and box ads placed in a screen rectangle. Each request is reported to analytics at every step; the module
// keeps the remove-ads state and the ad counters in the save archive, and decides when an interstitial may
// interrupt the player (CanShowInter, TryShowInter).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/ClientUi.h"
#include "client/IModBase.h"
#include "engine/scene/HookList.h"

namespace Kestrune::Engine {
class CameraComponent;
}

namespace Kestrune::GameClient {

// Only the names leave the process, as analytics values.
enum class AdType : int32_t {
  None = 0,
  Banner = 1000,
  Inter = 2000,
  Video = 3000,
  Native = 4000,
  Float = 5000,
  Box = 6000,
};
const char* AdTypeName(AdType type);

enum class AdTip : int32_t { NotReady = 0, NotFinish = 1 };

// A handler of an ad request; any of them may be empty.
using AdHandler = std::function<void(bool)>;

class ModAd : public IModBase {
 public:
  ~ModAd() override;

  bool isRemoveAd = false;
  bool isTmpRemoveAd = false;
  bool TryShowBannerAd = false;
  bool IsShowSplashAd = false;
  bool IsBlockInterAd = false;  // the next interstitial check says no, once
  int32_t VideoFinishCount = 0;
  int32_t NativeFinishCount = 0;
  int32_t InterDailyFinishCount = 0;
  int64_t LastShowInterAdsTime = 0;
  int64_t PauseStartTime = 0;

  // Asks the SDK; a test may put its own answer here.
  std::function<bool()> IsNetworkReachable = [] { return AskNetworkReachable(); };

  bool IsRemoveAd() const { return isRemoveAd || isTmpRemoveAd; }
  bool IsShowBannerAd();
  float BannerAdHeight();
  float FloatAdHeight();

  void RemoveAd(bool isTmp);
  void RecoverAd(bool isTmp);

  void ShowBanner(const std::string& placement, AdHandler start = {}, AdHandler finish = {}, AdHandler click = {});
  void HideBanner();
  void RefreshBanner(bool isShow = false);

  bool IsInterReady(const std::string& placement);
  void ShowInter(const std::string& placement, AdHandler start, AdHandler finish, AdHandler click, bool isResume,
                 bool isCheck);
  bool CanShowInter(const std::string& placement, bool isResume);

  bool IsVideoReady(const std::string& placement);
  void ShowVideo(const std::string& placement, AdHandler start = {}, AdHandler finish = {}, AdHandler click = {});

  // rect: where the ad goes (nothing: logged and not requested); mainCamera: the camera drawing it, or null
  // for an overlay canvas.
  void ShowNative(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                  const std::string& placement, AdHandler start = {}, AdHandler finish = {}, AdHandler click = {});
  void HideNative();
  void ShowFloat(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                 const std::string& placement, AdHandler start = {}, AdHandler finish = {}, AdHandler click = {});
  void HideFloat();
  void ShowBox(const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
               const std::string& placement, AdHandler start = {}, AdHandler finish = {}, AdHandler click = {});
  void HideBox();

  // "left|top|width|height" in screen fractions, the top measured downward.
  static std::string GetCornerInfo(const RectCorners& rect, const Engine::CameraComponent* mainCamera);

  void OnShowTip(AdTip tip);

  // At a natural break of the game: an interstitial (isPause, with the pause window behind it) or a
  // full-screen native ad, and when that does not start, a native ad is_time seconds later.
  static void TryShowInter(const std::string& placement, bool isPause);
  // Cancels the pending fallback native ad.
  static void StopShowInter();
  static bool HasPendingInter();

  // Runs with true when a full-screen ad starts and false when it ends; the audio manager listens.
  static Engine::HookList<bool>& OnSilence();

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
  void OnApplicationPause(bool pauseState) override;
  void OnDailyRefresh();

 private:
  static bool AskNetworkReachable();
  enum class Placed { Native, Float, Box };
  void showPlaced(Placed kind, const std::optional<RectCorners>& rect, const Engine::CameraComponent* mainCamera,
                  const std::string& placement, AdHandler start, AdHandler finish, AdHandler click);
  void updateAdsConfig();
};

}  // namespace Kestrune::GameClient
