/*
 * Holds at most one full-screen ad and one placed ad per kind, and turns each change into answers
 * and events in the outbox. A show call stores the ad and then answers its start id. Tick runs the
 * countdown, and Close or Hide clears the stored ad before answering its finish id. Requests that
 * can not show go through Refuse, which answers only the start id.
 */
#include "sdk/AdSimulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "plugin/json/JObject.h"

namespace Kestrune::Sdk {
namespace {

using Plugin::Json::JObject;

std::string placementObject(const std::string& placement) {
  auto object = std::make_shared<JObject>();
  object->Add("Placement", placement);
  return object->ToString();
}

std::string statusObject(bool status) {
  auto object = std::make_shared<JObject>();
  object->Add("Status", status);
  return object->ToString();
}

const char* kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Splash: return "Splash";
    case AdKind::Video: return "Video";
    case AdKind::Inter: return "Inter";
    case AdKind::Banner: return "Banner";
    case AdKind::Native: return "Native";
    case AdKind::Float: return "Float";
    case AdKind::Box: return "Box";
  }
  return "?";
}

}  // namespace

// Reads up to five fields although four are wanted, so that a surplus field is noticed:
// "0|0.5|1|0.25" gives four values and a rectangle, "1|2|3|4|5" gives five and nothing. A trailing
// bar leaves an empty last field, which does not parse as a number.
std::optional<AdRect> ParseCornerText(std::string_view text) {
  std::vector<float> values;
  while (values.size() < 5) {
    const size_t bar = text.find('|');
    const std::string_view field = text.substr(0, bar);
    float value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character it can not use, so the end check is what rejects
    // "0.5x". It also accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
    values.push_back(value);
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  if (values.size() != 4 || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return AdRect{values[0], values[1], values[2], values[3]};
}

// Not a plain query: when it returns true it has already answered the request's start id, so the
// caller just returns.
bool AdSimulator::busy(const AdIds& ids) {
  if (!fullScreen_) return false;
  Engine::Log::Info(std::string("[Sdk] Refused an ad: a ") + kindName(fullScreen_->kind) + " ad is showing");
  Refuse(ids);
  return true;
}

void AdSimulator::Refuse(const AdIds& ids) { outbox_.Answer(ids.start, ""); }

// The splash carries no callback ids and is dropped silently while another full-screen ad is up.
void AdSimulator::ShowSplash(float seconds) {
  if (fullScreen_) return;
  fullScreen_ = FullScreenAd{AdKind::Splash, "Splash", seconds, {}};
}

bool AdSimulator::ShowVideo(const std::string& placement, const AdIds& ids, float seconds) {
  if (busy(ids)) return false;
  fullScreen_ = FullScreenAd{AdKind::Video, placement, seconds, ids};
  outbox_.Event("Ad.Start");
  outbox_.Answer(ids.start, placementObject(placement));
  return true;
}

bool AdSimulator::ShowInter(const std::string& placement, const AdIds& ids) {
  if (busy(ids)) return false;
  // With no countdown an interstitial counts as watched from its first frame.
  fullScreen_ = FullScreenAd{AdKind::Inter, placement, 0, ids};
  outbox_.Event("Ad.Start");
  outbox_.Answer(ids.start, placementObject(placement));
  return true;
}

bool AdSimulator::ShowPlaced(AdKind kind, const std::string& placement, const AdRect& rect, const AdIds& ids) {
  if (!slot(kind)) {
    Refuse(ids);
    return false;
  }
  // The old ad's finish is answered before the new ad's start. Replacing a banner therefore sends
  // "Ad.Banner" twice, once for the removal and once for the new strip.
  Hide(kind);
  *slot(kind) = PlacedAd{kind, placement, rect, ids};
  outbox_.Answer(ids.start, placementObject(placement));
  if (kind == AdKind::Banner) outbox_.Event("Ad.Banner");
  return true;
}

bool AdSimulator::ShowBanner(const std::string& placement, const AdIds& ids) {
  // 165 / 1920 is about 0.086, so the strip's top edge lies at about 0.914 of the screen height.
  const float height = kBannerHeight / kReferenceHeight;
  return ShowPlaced(AdKind::Banner, placement, AdRect{0, 1 - height, 1, height}, ids);
}

void AdSimulator::Hide(AdKind kind) {
  std::optional<PlacedAd>* ad = slot(kind);
  if (!ad || !*ad) return;
  // Taken out first, because reset destroys the ad that holds the id.
  const int32_t finish = (*ad)->ids.finish;
  ad->reset();
  outbox_.Answer(finish, "{}");
  if (kind == AdKind::Banner) outbox_.Event("Ad.Banner");
}

void AdSimulator::Tick(float seconds) {
  if (!fullScreen_) return;
  // A negative step counts as zero, and the countdown stops at 0 rather than going below it.
  fullScreen_->secondsLeft = std::max(0.0f, fullScreen_->secondsLeft - std::max(0.0f, seconds));
  fullScreen_->secondsShown += std::max(0.0f, seconds);
  ++fullScreen_->ticks;
  // A splash shown for 0 seconds is watched at once but still stays until its third tick.
  if (fullScreen_->kind == AdKind::Splash && fullScreen_->Watched() && fullScreen_->ticks >= kSplashMinTicks)
    Close();
}

void AdSimulator::Close() {
  if (!fullScreen_) return;
  // Works on a copy, since the stored ad is cleared before its messages are put in the outbox.
  const FullScreenAd ad = *fullScreen_;
  fullScreen_.reset();
  switch (ad.kind) {
    // The splash sent no "Ad.Start", so it returns before "Ad.End".
    case AdKind::Splash:
      outbox_.Event("Ad.Splash");
      return;
    case AdKind::Video:
      outbox_.Answer(ad.ids.finish, statusObject(ad.Watched()));
      break;
    default:
      outbox_.Answer(ad.ids.finish, "{}");
      break;
  }
  outbox_.Event("Ad.End");
}

void AdSimulator::Finish() {
  if (!fullScreen_) return;
  fullScreen_->secondsLeft = 0;
  Close();
}

void AdSimulator::Click(AdKind kind) {
  AdIds* ids = nullptr;
  // Full-screen kinds have no slot, so a click on one that is not showing finds no ids and does
  // nothing.
  if (fullScreen_ && fullScreen_->kind == kind) ids = &fullScreen_->ids;
  else if (auto* ad = slot(kind); ad && *ad) ids = &(*ad)->ids;
  if (!ids) return;
  // The game's click handler is one-shot: later clicks have nobody to tell.
  outbox_.Answer(ids->click, "{}");
  ids->click = kNoCallback;
}

std::optional<PlacedAd>* AdSimulator::slot(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return &placed_[0];
    case AdKind::Native: return &placed_[1];
    case AdKind::Float: return &placed_[2];
    case AdKind::Box: return &placed_[3];
    default: return nullptr;
  }
}

const std::optional<PlacedAd>& AdSimulator::Placed(AdKind kind) const {
  // Gives the full-screen kinds an empty value that outlives the call, as a reference is returned.
  static const std::optional<PlacedAd> none;
  switch (kind) {
    case AdKind::Banner: return placed_[0];
    case AdKind::Native: return placed_[1];
    case AdKind::Float: return placed_[2];
    case AdKind::Box: return placed_[3];
    default: return none;
  }
}

}  // namespace Kestrune::Sdk
