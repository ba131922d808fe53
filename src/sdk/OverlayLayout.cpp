// Sections: [Art] the overlay's SVGs · [Builder] shapes, labels and buttons · [Placed] the banner and the
// cards in the game's rectangles · [FullScreen] splash, rewarded video, interstitial · [Dialogs] store,
// sign-in, exit prompt · [Frame]
#include "sdk/OverlayLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "sdk/DesktopSdk.h"

namespace Kestrune::Sdk {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::TextAlign;

// The size of the design canvas. The coordinates in this layout are in its units, with the origin
// at the bottom left and y growing upwards.
constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;

// Splits 0xRRGGBB into channels from 0 to 1: 0x9ADBC5 gives 154/255, 219/255 and 197/255, about
// 0.60, 0.86 and 0.77.
constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
  return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
               alpha);
}

// A soft pastel palette: cream cards, plum text, mint for going on, lavender for going back.
constexpr Color kWhite{1.0f};
constexpr Color kCream = hex(0xFFF8EE);
constexpr Color kPlum = hex(0x5B4B6B);
constexpr Color kMuted = hex(0x9A8AA8);
constexpr Color kMint = hex(0x9ADBC5);
constexpr Color kMintText = hex(0x2F6B5E);
constexpr Color kLavender = hex(0xE4DAF2);
constexpr Color kLavenderText = hex(0x6B5B7B);
constexpr Color kPink = hex(0xF7B2C4);
constexpr Color kPinkText = hex(0x8A4A5E);
constexpr Color kButter = hex(0xFFD88A);
constexpr Color kButterText = hex(0x8A6A2A);
constexpr Color kPeach = hex(0xFFC9A8);
constexpr Color kCoral = hex(0xE88A7A);
constexpr Color kTrack = hex(0xEDE6F3);
constexpr Color kSky = hex(0xEEF8FD);
constexpr Color kDim{0.22f, 0.18f, 0.30f, 0.55f};

constexpr const char* kAdvertiser = "Petal Pals";
constexpr const char* kAdvertiserLine = "A sample advertiser";

Rect centred(float x, float y, float width, float height) {
  return {x - width * 0.5f, y - height * 0.5f, width, height};
}

// A negative amount grows the rectangle, which the × buttons use to widen their touch area. Too
// large an amount stops at size zero instead of turning negative.
Rect inset(const Rect& r, float by) {
  return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)};
}

float top(const Rect& r) { return r.y + r.height; }
float right(const Rect& r) { return r.x + r.width; }

// The left and bottom edges belong to the rectangle, the right and top edges do not, so two
// rectangles that share an edge never both claim a point.
bool contains(const Rect& r, glm::vec2 p) { return p.x >= r.x && p.x < right(r) && p.y >= r.y && p.y < top(r); }

}  // namespace

// ---- [Art] ----

const OverlayArtInfo& ArtInfo(OverlayArt art) {
  static const OverlayArtInfo infos[] = {
      {"Image/Sdk/Blank", false, {0, 0, 0, 0}},
      {"Image/Sdk/Card", true, {40, 56, 40, 32}},
      {"Image/Sdk/Tile", true, {24, 36, 24, 20}},
      {"Image/Sdk/Pill", true, {24, 36, 24, 16}},
      {"Image/Sdk/Track", true, {0, 0, 0, 0}},
      {"Image/Sdk/Round", false, {16, 30, 16, 12}},
      {"Image/Sdk/Cross", false, {0, 0, 0, 0}},
      {"Image/Sdk/Play", false, {0, 0, 0, 0}},
      {"Image/Sdk/Check", false, {0, 0, 0, 0}},
      {"Image/Sdk/Bag", false, {0, 0, 0, 0}},
      {"Image/Sdk/Avatar", false, {0, 0, 0, 0}},
      {"Image/Sdk/Moon", false, {0, 0, 0, 0}},
      {"Image/Sdk/Bloom", false, {0, 0, 0, 0}},
      {"Image/Sdk/Cloud", false, {0, 0, 0, 0}},
      {"Image/Sdk/SplashBack", false, {0, 0, 0, 0}},
      {"Image/Sdk/Poster", false, {0, 0, 0, 0}},
      {"Image/Sdk/VideoScene", false, {0, 0, 0, 0}},
  };
  // The enum value is the index, so the table's entries must stand in the order of OverlayArt; a
  // new picture needs its entry at the matching place.
  return infos[size_t(art)];
}

// ---- [Builder] ----

namespace {

// Appends shapes, labels and touch areas to one frame. Order carries meaning: a card is added
// before the text that lies on it, and a touch area added later wins over an earlier one beneath
// it.
class Builder {
 public:
  // Both are kept as references, so the frame and the look must outlive the builder.
  Builder(OverlayFrame& frame, const OverlayLook& look) : frame_(frame), look_(look) {}

  void shape(OverlayArt art, const Rect& rect, const Color& color = kWhite) {
    frame_.items.push_back(OverlayShape{art, rect, color});
  }
  // Every label is put into the player's language; names and numbers pass through unchanged.
  void label(std::string text, const Rect& box, float size, const Color& color, TextAlign align = TextAlign::Center,
             bool wrap = false) {
    frame_.items.push_back(OverlayLabel{tr(text), box, size, color, align, wrap});
  }
  // Without a translator the text is used as it stands.
  std::string tr(std::string_view text) const { return look_.local ? look_.local(text) : std::string(text); }
  void hit(OverlayAction action, int arg, const Rect& rect) { frame_.buttons.push_back({action, arg, rect}); }

  bool pressed(OverlayAction action, int arg = 0) const {
    // Both parts must match: account rows share one action and placed cards share another, and arg
    // alone tells which of them is held down.
    return look_.pressed && look_.pressed->action == action && look_.pressed->arg == arg;
  }

  // A pill button; held down, its face sinks towards its lip and darkens a little.
  void button(OverlayAction action, int arg, const Rect& rect, const Color& face, std::string text,
              const Color& textColor, float size = 52.0f) {
    const bool down = pressed(action, arg);
    Rect r = rect;
    // The rectangle's y is its bottom edge, so taking 8 off the height lowers the top and leaves
    // the bottom where it was.
    if (down) r.height -= 8.0f;
    shape(OverlayArt::Pill, r, down ? face * Color(0.92f, 0.92f, 0.92f, 1.0f) : face);
    label(std::move(text), r, size, textColor);
    // The touch area keeps the full rectangle while the face sinks; otherwise a finger on the top
    // 8 units would fall off the button it is pressing.
    hit(action, arg, rect);
  }

  // Everything below the modal screen is out of reach.
  void modal(OverlayModal which, bool dim) {
    frame_.modal = which;
    // This area covers the whole canvas and has to be added before the screen's own buttons.
    // ButtonAt searches from the last one back, so those buttons are found first and other touches
    // end here instead of reaching what was added earlier.
    hit(OverlayAction::Block, 0, {0, 0, kWidth, kHeight});
    if (dim) shape(OverlayArt::Blank, {0, 0, kWidth, kHeight}, kDim);
  }

  // The small yellow "Ad" tag every advertisement carries; `at` is its left edge and vertical centre.
  void adChip(glm::vec2 at, float height) {
    // The tag is 1.8 times as wide as it is high: a height of 52 gives a width of 93.6.
    const Rect r{at.x, at.y - height * 0.5f, height * 1.8f, height};
    shape(OverlayArt::Track, r, kButter);
    label("Ad", r, height * 0.62f, kButterText);
  }

  const OverlayLook& look() const { return look_; }

 private:
  OverlayFrame& frame_;
  const OverlayLook& look_;
};

// ---- [Placed] ----

// A banner or a native, float or box card in its rectangle: an icon, the advertiser and the "Ad" tag. Wide
// rectangles lay out in a row, the others in a column; sizes follow the rectangle.
// A floating ad is a small card the SDK puts inside the rectangle it is given (on the right, under the in-game
// bar and above the toys' bottom controls), never the whole rectangle: the game hands it a whole screen layer.
Rect floatCard(const Rect& given) {
  constexpr float kFloatWidth = 300.0f, kFloatCardHeight = 380.0f, kBelowTop = 420.0f;
  const float width = std::min(kFloatWidth, given.width), height = std::min(kFloatCardHeight, given.height);
  // The card's top edge stays 420 below the top of the given rectangle and of the canvas,
  // whichever is lower, but its bottom never goes under the given one. For the whole canvas, y is
  // min(1500, 1500) - 380 = 1120 and x is 1080 - 300 = 780. A 200 by 200 rectangle at y 100 would
  // come out at -320 and is held at 100.
  const float y = std::max(given.y, std::min(top(given) - kBelowTop, kHeight - kBelowTop) - height);
  return {right(given) - width, y, width, height};
}

// The × of a placed card, as a phone's native and floating ads have: it dismisses the ad.
void closeButton(Builder& b, const Rect& card, AdKind kind) {
  // 12% of the card's shorter side, held between 56 and 96. A full-size floating card is 280 wide
  // after its margin, which gives 33.6 and so 56.
  const float size = std::clamp(std::min(card.width, card.height) * 0.12f, 56.0f, 96.0f);
  const Rect close{right(card) - size - 12.0f, top(card) - size - 12.0f, size, size};
  const bool down = b.pressed(OverlayAction::ClosePlaced, int(kind));
  b.shape(OverlayArt::Round, close, down ? kLavender : kWhite);
  b.shape(OverlayArt::Cross, inset(close, size * 0.22f));
  // Reaches 12 past the × on each side, so a size of 56 is touched as 80. It must be added after
  // the card's ClickAd area, or a touch on the × would count as a click on the ad.
  b.hit(OverlayAction::ClosePlaced, int(kind), inset(close, -12.0f));
}

void placedCard(Builder& b, const PlacedAd& ad) {
  // The ad's rectangle comes as fractions of the screen measured from the top, so y is flipped
  // here. Left 0, top 0.9, width 1 and height 0.1 become x 0, y 0, 1080 by 192: a strip along the
  // bottom.
  const Rect given{ad.rect.left * kWidth, (1.0f - ad.rect.top - ad.rect.height) * kHeight, ad.rect.width * kWidth,
                   ad.rect.height * kHeight};
  const Rect whole = ad.kind == AdKind::Float ? floatCard(given) : given;
  // The margin is 5% of the shorter side and at most 10, so small rectangles keep most of their
  // area.
  const Rect card = inset(whole, std::min(10.0f, std::min(whole.width, whole.height) * 0.05f));
  const int kind = int(ad.kind);
  const bool down = b.pressed(OverlayAction::ClickAd, kind);
  b.shape(OverlayArt::Tile, card, down ? hex(0xF6EEE4) : kCream);
  // Takes the rectangle without the margin, so a touch in the narrow gap around the tile still
  // counts.
  b.hit(OverlayAction::ClickAd, kind, whole);
  // Too small for readable content: only the tile and its touch area, both added above, remain.
  if (card.width < 60.0f || card.height < 40.0f) return;

  const float pad = std::clamp(std::min(card.width, card.height) * 0.1f, 8.0f, 28.0f);
  const Rect inner = inset(card, pad);
  // A 1080 by 192 banner leaves an inner area of about 1026 by 138, more than 1.8 times as wide as
  // high, so it becomes a row. A floating card leaves 224 by 304 and becomes a column.
  if (inner.width >= inner.height * 1.8f) {
    const float chip = std::clamp(inner.height * 0.3f, 30.0f, 44.0f);
    const float icon = std::min(inner.height, inner.width * 0.25f);
    b.shape(OverlayArt::Bloom, {inner.x, inner.y + (inner.height - icon) * 0.5f, icon, icon});
    const float textX = inner.x + icon + pad;
    const float textWidth = right(inner) - textX;
    // The advertiser's line is about seven of its title's font sizes long.
    const float title = std::min({inner.height * 0.34f, 56.0f, textWidth / 7.0f});
    // The two lines meet at the vertical centre: the title's box stands on it and the advertiser's
    // line hangs below it.
    const float middle = inner.y + inner.height * 0.5f;
    b.label(kAdvertiser, {textX, middle, textWidth, title * 1.3f}, title, kPlum, TextAlign::Left);
    b.label(kAdvertiserLine, {textX, middle - title * 1.1f, textWidth, title * 1.1f}, title * 0.72f, kMuted,
            TextAlign::Left);
    b.adChip({right(card) - chip * 1.8f - pad * 0.5f, top(card) - chip * 0.5f - pad * 0.5f}, chip);
    // A banner gets no ×; the other placed kinds do.
    if (ad.kind != AdKind::Banner) closeButton(b, card, ad.kind);
    return;
  }
  // Top to bottom: the tag's row, the icon, the advertiser, its line, in these shares of the height.
  const float chip = std::clamp(inner.height * 0.14f, 22.0f, 44.0f);
  const float rest = inner.height - chip - pad * 0.5f;
  // Limited by the width as well as the height, so a tall, narrow card does not push its icon past
  // the sides. In the floating card, half the remaining height is about 124 but half the width is
  // 112, and 112 is used.
  const float icon = std::min(rest * 0.5f, inner.width * 0.5f);
  const float title = std::min({rest * 0.2f, inner.width * 0.1f, 56.0f});
  b.adChip({inner.x, top(inner) - chip * 0.5f}, chip);
  // From here y is the lower edge of what has been placed so far. Each element is drawn at y minus
  // its own height, and then y moves down by that much.
  float y = top(inner) - chip - pad * 0.5f;
  b.shape(OverlayArt::Bloom, {inner.x + (inner.width - icon) * 0.5f, y - icon, icon, icon});
  y -= icon + rest * 0.05f;
  b.label(kAdvertiser, {inner.x, y - title * 1.3f, inner.width, title * 1.3f}, title, kPlum);
  y -= title * 1.3f;
  b.label(kAdvertiserLine, {inner.x, y - title * 1.1f, inner.width, title * 1.1f}, title * 0.72f, kMuted);
  if (ad.kind != AdKind::Banner) closeButton(b, card, ad.kind);
}

// ---- [FullScreen] ----

void splash(Builder& b, const FullScreenAd& ad) {
  // No dimming is needed because the background drawn next fills the canvas. The splash adds no
  // buttons of its own, so the blocking area takes the touches.
  b.modal(OverlayModal::Splash, false);
  b.shape(OverlayArt::SplashBack, {0, 0, kWidth, kHeight});
  b.shape(OverlayArt::Bloom, centred(540, 1170, 320, 320));
  b.label(b.look().gameName, {0, 880, kWidth, 140}, 104, kPlum);
  b.label("Loading…", {0, 780, kWidth, 70}, 44, kMuted);
  // Three dots that swell one after another.
  for (int i = 0; i < 3; ++i) {
    // The negative half of the sine is cut to 0, so each dot swells and then rests. One cycle
    // takes 2π/5, about 1.26 seconds, and each dot runs 0.9 radians behind the one before it. The
    // size goes from 20 to 28 and the opacity from 0.45 to 1.
    const float wave = std::max(0.0f, std::sin(ad.secondsShown * 5.0f - float(i) * 0.9f));
    const float size = 20.0f + 8.0f * wave;
    b.shape(OverlayArt::Track, centred(500.0f + 40.0f * float(i), 700, size, size), Color(kPink.r, kPink.g, kPink.b, 0.45f + 0.55f * wave));
  }
}

void video(Builder& b, const FullScreenAd& ad) {
  b.modal(OverlayModal::Video, true);
  const Rect card = centred(540, 960, 920, 1240);
  b.shape(OverlayArt::Card, card, kCream);
  b.adChip({card.x + 52, top(card) - 90}, 52);
  b.label("Rewarded video", {card.x, top(card) - 130, card.width, 80}, 58, kPlum);

  // The full length is rebuilt from the two counters: 5 seconds shown and 10 left make 15, so the
  // bar stands at one third.
  const float total = ad.secondsShown + ad.secondsLeft;
  // A total of zero counts as finished, which also avoids dividing by zero.
  const float progress = ad.Watched() || total <= 0 ? 1.0f : std::clamp(ad.secondsShown / total, 0.0f, 1.0f);
  const Rect screen = centred(540, 1190, 840, 472);
  b.shape(OverlayArt::VideoScene, screen);
  // The cloud drifts with the progress. Of the screen's 840 units, 260 are kept back for the
  // cloud's width of 180 and a gap of 40 at each end, so it starts 40 from the left edge and ends
  // 40 from the right one.
  b.shape(OverlayArt::Cloud, {screen.x + 40 + progress * (screen.width - 260), top(screen) - 150, 180, 99},
          Color(1.0f, 1.0f, 1.0f, 0.9f));
  b.hit(OverlayAction::ClickAd, int(AdKind::Video), screen);
  if (ad.Watched()) {
    b.shape(OverlayArt::Check, centred(540, 1190, 180, 180));
    b.label("Reward granted", {card.x, 820, card.width, 90}, 62, kMintText);
  } else {
    b.shape(OverlayArt::Play, centred(540, 1190, 150, 150));
    const Rect badge = centred(right(screen) - 72, top(screen) - 72, 100, 100);
    b.shape(OverlayArt::Round, badge, kCream);
    // Rounded up, so the badge still shows 1 with 0.2 seconds left and reaches 0 only when the
    // time is over.
    b.label(Engine::Format("{0}", int(std::ceil(ad.secondsLeft))), badge, 50, kPlum);
    b.label("Watch to the end for your reward", {card.x, 820, card.width, 90}, 42, kMuted);
  }

  const Rect track = centred(540, 740, 760, 36);
  b.shape(OverlayArt::Track, track, kTrack);
  // Left out at zero progress, where the filled part would have no width.
  if (progress > 0) b.shape(OverlayArt::Track, {track.x, track.y, track.width * progress, track.height}, ad.Watched() ? kMint : kPeach);

  // The button sends the same action before and after the end of the video; only its colours show
  // whether the reward has been reached.
  b.button(OverlayAction::CloseAd, 0, centred(540, 520, 420, 130), ad.Watched() ? kMint : kLavender, "Close",
           ad.Watched() ? kMintText : kLavenderText);
}

void interstitial(Builder& b, const FullScreenAd& ad) {
  b.modal(OverlayModal::Inter, false);
  b.shape(OverlayArt::Blank, {0, 0, kWidth, kHeight}, kSky);
  const Rect poster{0, 820, kWidth, 1100};
  b.shape(OverlayArt::Poster, poster);
  // The poster and the "Play now" button share the same action and arg, so holding the poster down
  // also draws the button as pressed.
  b.hit(OverlayAction::ClickAd, int(AdKind::Inter), poster);
  b.shape(OverlayArt::Bloom, centred(540, 800, 220, 220));
  b.label(kAdvertiser, {0, 580, kWidth, 110}, 86, kPlum);
  b.label("Grow a calm garden, petal by petal.", {90, 440, 900, 130}, 42, kMuted, TextAlign::Center, true);
  b.button(OverlayAction::ClickAd, int(AdKind::Inter), centred(540, 280, 520, 140), kMint, "Play now", kMintText, 56);
  b.adChip({40, kHeight - 70}, 56);
  // Until the delay has passed, neither the × nor its touch area is in the frame, and a touch in
  // that corner lands on the poster.
  if (ad.secondsShown >= kInterCloseDelay) {
    const bool down = b.pressed(OverlayAction::CloseAd);
    const Rect close = centred(990, kHeight - 80, 104, 104);
    b.shape(OverlayArt::Round, close, down ? kLavender : kWhite);
    b.shape(OverlayArt::Cross, centred(990, kHeight - 80, 56, 56));
    // Added after the poster's area, which it overlaps, so that it wins there. The 104 units of
    // the circle grow to 136.
    b.hit(OverlayAction::CloseAd, 0, inset(close, -16));
  }
}

// ---- [Dialogs] ----

std::string priceText(double usPrice) {
  char text[32];
  // Bounded by the buffer's size, so a very long number is cut short instead of written past the
  // end. A price of 1.5 reads "US$1.50".
  std::snprintf(text, sizeof text, "US$%.2f", usPrice);
  return text;
}

void store(Builder& b, const Product& product) {
  b.modal(OverlayModal::Store, true);
  const Rect card = centred(540, 960, 840, 820);
  b.shape(OverlayArt::Card, card, kCream);
  b.shape(OverlayArt::Bag, centred(540, 1250, 170, 170));
  // Without a name the store id stands in; ParseProduct rejects a product whose store id is empty,
  // so products parsed by it have something to show here.
  b.label(product.name.empty() ? product.storeId : product.name, {card.x + 40, 1070, card.width - 80, 84}, 60, kPlum);
  if (!product.desc.empty())
    b.label(product.desc, {card.x + 60, 990, card.width - 120, 80}, 38, kMuted, TextAlign::Center, true);
  b.label(priceText(product.usPrice), {card.x, 880, card.width, 100}, 80, kCoral);
  b.label("Test purchase: nothing is charged", {card.x, 800, card.width, 56}, 32, kMuted);
  b.button(OverlayAction::CancelStore, 0, centred(350, 670, 330, 130), kLavender, "Cancel", kLavenderText);
  b.button(OverlayAction::Pay, 0, centred(730, 670, 330, 130), kMint, "Pay", kMintText);
}

void signIn(Builder& b, const std::string& provider, const std::vector<Account>& accounts) {
  b.modal(OverlayModal::SignIn, true);
  constexpr float kRow = 150, kGap = 24;
  // Gaps lie only between rows: two accounts take 2 × 150 + 24 = 324. The size is unsigned, so the
  // maximum with 1 keeps an empty list from wrapping around to a huge count.
  const float rows = float(accounts.size()) * kRow + float(std::max<size_t>(accounts.size(), 1) - 1) * kGap;
  // From the top: margin, title, subtitle, gap, rows, gap, Cancel button, bottom margin. Two
  // accounts give 850. The steps of y below use the same numbers, so a change here needs the same
  // change there.
  const float height = 90 + 80 + 56 + 40 + rows + 60 + 130 + 70;
  const Rect card = centred(540, 960, 840, height);
  b.shape(OverlayArt::Card, card, kCream);
  float y = top(card) - 90;
  // The pattern is translated before the name goes in, so the translator is asked for the same
  // text whichever provider it is.
  b.label(Engine::Format(b.tr("Sign in with {0}"), provider), {card.x, y - 80, card.width, 80}, 56, kPlum);
  y -= 80;
  b.label("Choose a test account", {card.x, y - 56, card.width, 56}, 38, kMuted);
  y -= 56 + 40;

  static constexpr Color kRowColors[] = {hex(0xF4EEFA), hex(0xE9F7F1), hex(0xFFF1E8)};
  static constexpr Color kAvatarColors[] = {kPink, kMint, kPeach};
  for (size_t i = 0; i < accounts.size(); ++i) {
    const Rect row{card.x + 60, y - kRow, card.width - 120, kRow};
    const int arg = int(i);
    const bool down = b.pressed(OverlayAction::ChooseAccount, arg);
    // Both colour tables have three entries; a fourth account starts again with the first colour.
    const Color tint = kRowColors[i % 3];
    b.shape(OverlayArt::Track, row, down ? tint * Color(0.93f, 0.93f, 0.93f, 1.0f) : tint);
    b.shape(OverlayArt::Avatar, centred(row.x + 85, row.y + kRow * 0.5f, 100, 100), kAvatarColors[i % 3]);
    b.label(accounts[i].name, {row.x + 160, row.y + kRow * 0.5f, row.width - 190, 60}, 44, kPlum, TextAlign::Left);
    b.label(accounts[i].email, {row.x + 160, row.y + kRow * 0.5f - 52, row.width - 190, 48}, 32, kMuted,
            TextAlign::Left);
    // The arg is the row's position in the list, the same index that SignInDialog::Choose expects.
    b.hit(OverlayAction::ChooseAccount, arg, row);
    y -= kRow + kGap;
  }
  // Placed from the card's bottom edge, not from y, which is one gap too low after the last row.
  // The 65 is half the button's height, since centred takes the middle.
  b.button(OverlayAction::CancelSignIn, 0, centred(540, card.y + 70 + 65, 420, 130), kLavender, "Cancel",
           kLavenderText);
}

void exitPrompt(Builder& b) {
  b.modal(OverlayModal::Quit, true);
  const Rect card = centred(540, 960, 800, 660);
  b.shape(OverlayArt::Card, card, kCream);
  b.shape(OverlayArt::Moon, centred(540, 1160, 170, 170));
  b.label(ExitPrompt::kText, {card.x, 970, card.width, 90}, 60, kPlum);
  // The buttons span 200 to 520 and 560 to 880, which leaves 40 between them and 60 to each side
  // of the card.
  b.button(OverlayAction::Quit, 0, centred(360, 770, 320, 130), kPink, "Quit", kPinkText);
  b.button(OverlayAction::Stay, 0, centred(720, 770, 320, 130), kMint, "Stay", kMintText);
}

}  // namespace

// ---- [Frame] ----

std::optional<OverlayButton> OverlayFrame::ButtonAt(glm::vec2 point) const {
  // Searched from the last added to the first, so the topmost button under the point wins: a ×
  // before its ad, and a dialog's buttons before the blocking area beneath them.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (contains(it->rect, point)) return *it;
  return std::nullopt;
}

std::optional<OverlayButton> OverlayFrame::Find(OverlayAction action, int arg) const {
  // Also searched from the end. For an interstitial's ClickAd this finds the "Play now" button
  // rather than the poster, which was added earlier with the same action and arg.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (it->action == action && it->arg == arg) return *it;
  return std::nullopt;
}

// Asks in the reverse of the order in which BuildOverlayFrame draws, so the first match is the
// screen on top and agrees with the frame's modal. A new screen must be added at the matching
// place in both.
OverlayModal TopModal(DesktopSdk& sdk) {
  if (sdk.Exit().Shown()) return OverlayModal::Quit;
  if (sdk.SignIn().Provider()) return OverlayModal::SignIn;
  if (sdk.Store().Current()) return OverlayModal::Store;
  if (const auto& ad = sdk.Ads().FullScreen()) {
    switch (ad->kind) {
      case AdKind::Splash: return OverlayModal::Splash;
      case AdKind::Video: return OverlayModal::Video;
      default: return OverlayModal::Inter;
    }
  }
  return OverlayModal::None;
}

OverlayFrame BuildOverlayFrame(DesktopSdk& sdk, const OverlayLook& look) {
  OverlayFrame frame;
  Builder b(frame, look);
  AdSimulator& ads = sdk.Ads();
  // Built from back to front: placed cards, the full-screen ad, the store, sign-in and the exit
  // prompt. Several can be in one frame, and each modal screen blocks what was added before it.
  for (AdKind kind : {AdKind::Banner, AdKind::Native, AdKind::Float, AdKind::Box})
    if (const auto& ad = ads.Placed(kind)) placedCard(b, *ad);
  if (const auto& ad = ads.FullScreen()) {
    switch (ad->kind) {
      case AdKind::Splash: splash(b, *ad); break;
      case AdKind::Video: video(b, *ad); break;
      default: interstitial(b, *ad); break;
    }
  }
  if (const auto& product = sdk.Store().Current()) store(b, *product);
  if (const auto& provider = sdk.SignIn().Provider()) signIn(b, *provider, sdk.SignIn().Accounts());
  // Last, so the exit prompt covers the other dialogs and its modal value is the one that stays in
  // the frame.
  if (sdk.Exit().Shown()) exitPrompt(b);
  return frame;
}

}  // namespace Kestrune::Sdk
