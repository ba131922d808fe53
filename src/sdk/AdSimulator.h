// The stand-in's simulated ads: a splash at start-up, full-screen rewarded videos and interstitials (one at
// a time, wrapped in "Ad.Start" and "Ad.End"), and a banner strip and native, float and box cards that stay
// until hidden. The overlay view reads the state; its buttons, tests and scripted modes call the actions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/Outbox.h"

namespace Kestrune::Sdk {

enum class AdKind { Splash, Video, Inter, Banner, Native, Float, Box };

// The three callback ids of an ad request.
struct AdIds {
  int32_t start = kNoCallback;
  int32_t finish = kNoCallback;
  int32_t click = kNoCallback;
};

// A screen rectangle in fractions of the screen, the top edge measured downward from the top.
struct AdRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};
// "left|top|width|height" as the game sends it; nothing for a text that is not four finite numbers with a
// positive width and height.
std::optional<AdRect> ParseCornerText(std::string_view text);

struct FullScreenAd {
  AdKind kind = AdKind::Video;
  std::string placement;
  float secondsLeft = 0;  // the countdown of a video or the splash; 0 = watched to the end
  AdIds ids;
  int ticks = 0;  // frames it has been up
  float secondsShown = 0;  // simulated seconds it has been up (the overlay's progress and close delay)
  bool Watched() const { return secondsLeft <= 0; }
};

struct PlacedAd {
  AdKind kind = AdKind::Banner;
  std::string placement;
  AdRect rect;  // the banner: the full-width strip at the bottom
  AdIds ids;
};

class AdSimulator {
 public:
  static constexpr float kSplashSeconds = 1.5f;
  // The game registers for "Ad.Splash" a frame or two after "init" is answered: a splash ending sooner
  // would go unheard, so it lasts at least these many frames.
  static constexpr int kSplashMinTicks = 3;
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr float kBannerHeight = 165.0f;  // pixels of the 1080 × 1920 reference screen
  static constexpr float kFloatHeight = 450.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  explicit AdSimulator(Outbox& outbox) : outbox_(outbox) {}

  // Full screen. A request while another full-screen ad is up is refused (its start answered empty).
  void ShowSplash(float seconds);
  bool ShowVideo(const std::string& placement, const AdIds& ids, float seconds = kVideoSeconds);
  bool ShowInter(const std::string& placement, const AdIds& ids);
  // Placed ads; a second one of the same kind replaces the first (which is finished).
  bool ShowPlaced(AdKind kind, const std::string& placement, const AdRect& rect, const AdIds& ids);
  bool ShowBanner(const std::string& placement, const AdIds& ids);
  void Hide(AdKind kind);
  // Answers the start empty: the ad did not show, and nothing else follows.
  void Refuse(const AdIds& ids);

  void Tick(float seconds);

  // The player's answers.
  void Close();   // closes the full-screen ad; a video counts as watched only once its countdown is over
  void Finish();  // watches the full-screen ad to its end and closes it
  void Click(AdKind kind);  // the full-screen ad (Video, Inter) or the placed ad of that kind

  const std::optional<FullScreenAd>& FullScreen() const { return fullScreen_; }
  const std::optional<PlacedAd>& Placed(AdKind kind) const;
  bool BannerShown() const { return Placed(AdKind::Banner).has_value(); }

 private:
  std::optional<PlacedAd>* slot(AdKind kind);  // null for the full-screen kinds
  bool busy(const AdIds& ids);

  Outbox& outbox_;
  std::optional<FullScreenAd> fullScreen_;
  std::array<std::optional<PlacedAd>, 4> placed_;  // Banner, Native, Float, Box
};

}  // namespace Kestrune::Sdk
