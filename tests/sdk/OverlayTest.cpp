// The stand-in's overlay over a headless game: what it shows, the taps and keys it takes, what the game
// below still gets, and how it looks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppTestKit.h"
#include "engine/app/App.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/Format.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "plugin/json/JObject.h"
#include "sdk/DesktopSdk.h"
#include "sdk/SdkOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"

namespace Kestrune::Sdk {
namespace {

using namespace Engine::AppTesting;
using Engine::Color;
using Plugin::Json::JObject;

// ---- [The game below] ----

const Color kFloor{1.0f, 0.95f, 0.84f, 1.0f};
// BackToSdk reads this from inside the running game, where it has no way to reach the fixture.
// SetUp and each test that replaces `sdk` must point it at the new object, and TearDown clears it.
DesktopSdk* liveSdk = nullptr;  // the running test's stand-in
// False stands for a game that ignores the back key, so that only the overlay can react to it.
bool gameHandlesBack = true;
int gamePresses = 0;

// The game's whole screen: counts the presses that reach it.
class Floor : public Engine::Copyable<Floor>, public Engine::IPointerHandler {
 public:
  // Counts finger-downs, not finished taps, so a press that the overlay should have kept is
  // noticed even if its release goes elsewhere.
  void OnPointerDown(const Engine::PointerEvent&) override { ++gamePresses; }
};

// The game's back handler, as the client has it: the back key asks the SDK for its exit prompt.
class BackToSdk : public Engine::Copyable<BackToSdk> {
 public:
  void Update() override {
    // When the overlay has already used the key for this frame, BackPressed must be false here.
    // Otherwise one press would close a dialog and open the exit prompt as well.
    if (gameHandlesBack && liveSdk && Engine::Input::BackPressed()) liveSdk->Call("exit", {});
  }
};

// The world is 10.8 by 19.2 units, 100 reference units to one world unit. The camera's
// orthographicSize of 9.6 is half the height, so the floor fills the view exactly and a tap
// anywhere lands on it unless the overlay takes it.
void buildGame(Engine::Scene&) {
  Engine::GameObject* eye = Engine::GameObject::Create("Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  eye->AddComponent<Engine::CameraComponent>()->camera.orthographicSize = 9.6f;
  Engine::GameObject* floor = Engine::GameObject::Create("Floor");
  auto* sprite = floor->AddComponent<Engine::SpriteRenderer>(Engine::RenderResources::Art().LoadSprite("Image/Sdk/Blank"));
  sprite->color = kFloor;
  // Dividing by the sprite's own size makes the floor 10.8 by 19.2 whatever the size of the blank
  // picture.
  floor->transform().SetLocalScale({10.8f / sprite->sprite->Size().x, 19.2f / sprite->sprite->Size().y, 1.0f});
  floor->AddComponent<Floor>();
  floor->AddComponent<BackToSdk>();
}

// Runs during static initialisation, before any test, so that Play can open the scene by its name.
// SetUp asserts the result.
const bool registered = Engine::SceneRegistry::Add("OverlayTest.Game", &buildGame);

// The game under its windows: a full-screen opaque overlay canvas, as the window manager's layers are.
void buildCoveredGame(Engine::Scene& scene) {
  buildGame(scene);
  Engine::UI::Canvas& canvas = Engine::UI::CreateCanvas("Windows", 100);
  Engine::UI::RectTransform& cover = Engine::UI::CreateElement("Cover", &canvas.transform());
  // Anchors at opposite corners with a zero size delta stretch the cover over the whole canvas at
  // any resolution.
  cover.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  cover.SetSizeDelta({0.0f, 0.0f});
  cover.gameObject().AddComponent<Engine::UI::Image>()->SetColor(Color(0.1f, 0.8f, 0.2f, 1.0f));
}

const bool registeredCovered = Engine::SceneRegistry::Add("OverlayTest.Covered", &buildCoveredGame);

// ---- [The fixture] ----

// The game's side of the callback interface.
struct Answers : INativeCallback {
  // Keyed by the callback id that the test passed in its SDK call.
  std::map<int32_t, std::string> answers;
  std::vector<std::string> events;
  // emplace keeps the first answer for an id and drops later ones. A test that reuses an id must
  // clear the map or start with new Answers, or it reads the old answer.
  void onCallback(int32_t id, const std::string& content) override { answers.emplace(id, content); }
  void onEvent(const std::string& name, const std::string&) override { events.push_back(name); }

  // Tells "never answered" (nullopt) from "answered with an empty text". The store's Cancel
  // answers with an empty string, so comparing Of(1) with "" fails when no answer came at all.
  std::optional<std::string> Of(int32_t id) const {
    const auto it = answers.find(id);
    return it == answers.end() ? std::nullopt : std::optional(it->second);
  }
  // Null when the id has no answer yet, so callers assert the pointer before they read its
  // members.
  Plugin::Json::JObjectPtr ObjectOf(int32_t id) const {
    const auto text = Of(id);
    return text ? JObject::OptParse(*text, nullptr) : nullptr;
  }
};

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registered);
    Engine::Paths::SetDataDir(dir / "data");
    sdk = std::make_unique<DesktopSdk>();
    // Quitting is only counted; the real effect would end the test program.
    sdk->SetExitHandler([this] { ++exits; });
    sdk->Call("setCallback", {answers});
    liveSdk = sdk.get();
    gameHandlesBack = true;
    gamePresses = 0;
    tick = Engine::FrameHooks::OnModuleUpdate().Add([this] { sdk->Tick(Engine::Time::UnscaledDeltaTime()); });
    overlay = std::make_unique<SdkOverlay>(*sdk);
  }
  void TearDown() override {
    // The overlay goes first because it was built on `*sdk`, which lives until the fixture's
    // members are destroyed. The hook must go too: it captured this fixture and would be called by
    // the next test's frames.
    overlay.reset();
    Engine::FrameHooks::OnModuleUpdate().Remove(tick);
    liveSdk = nullptr;
  }

  // Runs the game headless through `script`, with a frame before it for the scene to wake and two after it
  // for the answers to arrive. The stand-in's state carries over from one run to the next.
  void Play(const std::string& script, const char* scene = "OverlayTest.Game") {
    // Each call builds a new App and loads the scene afresh, so nothing in the game itself
    // survives between runs. A failed assertion here leaves only Play; the calling test carries on
    // with its own checks.
    Engine::LaunchOptions options = Headless(scene);
    options.input = dir.Write("input.txt", "frames 1\n" + script + "\nframes 2\n").string();
    Engine::App app(options);
    ASSERT_EQ(app.Run(), 0);
  }

  // A tap on the middle of an overlay button, in the script's points (y down).
  std::string TapOn(OverlayAction action, int arg = 0) const {
    // The button is looked up now, not when the script runs, so whatever shows it must already be
    // open. A missing button is reported with ADD_FAILURE, since ASSERT can not be used in a
    // function that returns a value, and a harmless script is returned in its place.
    const auto button = overlay->Frame().Find(action, arg);
    if (!button) {
      ADD_FAILURE() << "no button " << int(action) << " on the overlay";
      return "frames 1";
    }
    return Tap({button->rect.x + button->rect.width * 0.5f, button->rect.y + button->rect.height * 0.5f});
  }
  static std::string Tap(glm::vec2 reference) {
    // Overlay rectangles count y upwards and scripts count it downwards: the point {540, 80} near
    // the bottom becomes "tap 540 1840".
    return Engine::Format("tap {0} {1}", reference.x, 1920.0f - reference.y);
  }

  // Compares a label's whole text, after translation; a part of it does not count.
  bool Shows(const std::string& text) const {
    for (const OverlayItem& item : overlay->Frame().items)
      if (const auto* label = std::get_if<OverlayLabel>(&item); label && label->text == text) return true;
    return false;
  }

  // The last three arguments are callback ids. The tests read the finish under 2 and, for banners
  // and native cards, the click under 3.
  void ShowVideo() { sdk->Call("showVideoAds", {std::string("UnLock"), int32_t(1), int32_t(2), int32_t(3)}); }
  // The product travels as JSON text and the 1 after it is the callback id, under which the tests
  // find either the paid product or an empty text.
  void OpenStore() {
    auto product = std::make_shared<JObject>();
    product->Add("id", 1);
    product->Add("name", "Remove Ads");
    product->Add("desc", "Play without any ads");
    product->Add("storeID", "noads");
    product->Add("usPrice", 2.99);
    product->Add("type", 1);
    sdk->Call("purchases", {product->ToString(), int32_t(1)});
  }
  void OpenSignIn() { sdk->Call("signIn", {std::string("Google"), int32_t(1)}); }
  void OpenExitPrompt() { sdk->Call("exit", {}); }

  // The colour of a screenshot at a reference point (y up).
  static Color At(const Engine::Image& shot, glm::vec2 reference) {
    // Scales the point to the picture's real size and turns y over, since picture rows start at
    // the top. In a 540 by 960 shot, {150, 420} is read at pixel 75, 750.
    return shot.PixelColor(int(reference.x * float(shot.width) / 1080.0f),
                           int((1920.0f - reference.y) * float(shot.height) / 1920.0f));
  }

  TempDir dir;
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::unique_ptr<DesktopSdk> sdk;
  std::unique_ptr<SdkOverlay> overlay;
  // The handle of the per-frame hook, needed to remove it again.
  uint64_t tick = 0;
  int exits = 0;
};

// ---- [Rewarded video] ----

TEST_F(OverlayTest, ClosingTheVideoEarlyIsNotFinishedAndWatchingToTheEndIs) {
  struct Case {
    const char* what;
    std::string before;
    bool finished;
  };
  // The video is half-way at 2.5 seconds in the screenshot test below, so 5.2 seconds is just past
  // its end.
  const Case cases[] = {{"closed at once", "frames 2", false}, {"watched to the end", "wait 5.2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers->answers.clear();
    answers->events.clear();
    ShowVideo();
    Play(c.before);
    ASSERT_TRUE(sdk->Ads().FullScreen());
    EXPECT_EQ(Shows("Reward granted"), c.finished);
    EXPECT_FALSE(answers->Of(2)) << "nothing is decided before the close button";

    Play(TapOn(OverlayAction::CloseAd));
    EXPECT_FALSE(sdk->Ads().FullScreen());
    const auto finish = answers->ObjectOf(2);
    ASSERT_TRUE(finish);
    // The fallback is the opposite of the expected value, so a missing Status fails the check. The
    // other tests choose their fallbacks the same way.
    EXPECT_EQ((*finish)["Status"]->OptBool(!c.finished), c.finished);
    // The game hears the same start and end in both cases; only the Status tells whether the
    // reward was earned.
    EXPECT_EQ(answers->events, (std::vector<std::string>{"Ad.Start", "Ad.End"}));
  }
}

TEST_F(OverlayTest, TheInterstitialOffersItsCloseButtonOnlyAfterAMoment) {
  sdk->Call("showInterAds", {std::string("Main"), int32_t(1), int32_t(2), int32_t(3)});
  // Nine frames in all with those Play adds, too few for the close button to appear.
  Play("frames 6");
  EXPECT_FALSE(overlay->Frame().Find(OverlayAction::CloseAd));
  Play("wait 1.5");
  Play(TapOn(OverlayAction::CloseAd));
  EXPECT_FALSE(sdk->Ads().FullScreen());
  EXPECT_EQ(answers->Of(2), "{}");
}

// ---- [Dialogs] ----

TEST_F(OverlayTest, DialogButtonsAnswerTheGame) {
  struct Case {
    const char* what;
    std::function<void()> open;
    OverlayAction button;
    int arg;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"Pay", [&] { OpenStore(); }, OverlayAction::Pay, 0,
       [&] {
         const auto paid = answers->ObjectOf(1);
         ASSERT_TRUE(paid);
         EXPECT_EQ((*paid)["storeID"]->OptString(), "noads");
         EXPECT_FALSE(sdk->Store().Current());
       }},
      {"Cancel in the store", [&] { OpenStore(); }, OverlayAction::CancelStore, 0,
       [&] {
         // An empty answer, not a missing one: the game is told that nothing was bought.
         EXPECT_EQ(answers->Of(1), "");
         EXPECT_FALSE(sdk->Store().Current());
       }},
      {"the second test account", [&] { OpenSignIn(); }, OverlayAction::ChooseAccount, 1,
       [&] {
         const auto signedIn = answers->ObjectOf(1);
         ASSERT_TRUE(signedIn);
         EXPECT_TRUE((*signedIn)["Status"]->OptBool(false));
         // The account argument counts from 0 and the user id from 1, so account 1 gives the id
         // ending in 2.
         EXPECT_EQ((*signedIn)["UserID"]->OptString(), "desktop-Google-2");
       }},
      {"Cancel in the sign-in dialog", [&] { OpenSignIn(); }, OverlayAction::CancelSignIn, 0,
       [&] {
         const auto refused = answers->ObjectOf(1);
         ASSERT_TRUE(refused);
         EXPECT_FALSE((*refused)["Status"]->OptBool(true));
         EXPECT_FALSE(sdk->SignIn().Provider());
       }},
      {"Quit", [&] { OpenExitPrompt(); }, OverlayAction::Quit, 0, [&] { EXPECT_EQ(exits, 1); }},
      {"Stay", [&] { OpenExitPrompt(); }, OverlayAction::Stay, 0,
       [&] {
         EXPECT_EQ(exits, 0);
         EXPECT_FALSE(sdk->Exit().Shown());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers->answers.clear();
    exits = 0;
    gamePresses = 0;
    c.open();
    // Must come after open(), since the button exists only while its dialog is shown.
    const std::string tap = TapOn(c.button, c.arg);
    Play(tap);
    c.check();
    // The floor lies under every button, so a tap that leaked through the dialog would be counted.
    EXPECT_EQ(gamePresses, 0);
  }
}

TEST_F(OverlayTest, TheBackKeyClosesWhatIsOnTopAndTheGameDoesNotAlsoGetItsExitPrompt) {
  struct Case {
    const char* what;
    std::function<void()> open;
    bool gameHandlesBack;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"nothing shown: the game asks for the exit prompt", [] {}, true,
       [&] { EXPECT_TRUE(sdk->Exit().Shown()); }},
      {"the exit prompt: stay", [&] { OpenExitPrompt(); }, true,
       [&] {
         // Also catches a key used twice: had the game seen the same press, it would have asked
         // for the prompt again and it would be showing.
         EXPECT_FALSE(sdk->Exit().Shown());
         EXPECT_EQ(exits, 0);
       }},
      {"the exit prompt, with a game that leaves the key to the SDK", [&] { OpenExitPrompt(); }, false,
       [&] { EXPECT_FALSE(sdk->Exit().Shown()); }},
      {"a video: closed early", [&] { ShowVideo(); }, true,
       [&] {
         EXPECT_FALSE(sdk->Ads().FullScreen());
         const auto finish = answers->ObjectOf(2);
         ASSERT_TRUE(finish);
         EXPECT_FALSE((*finish)["Status"]->OptBool(true));
         EXPECT_FALSE(sdk->Exit().Shown());
       }},
      {"the store: cancelled", [&] { OpenStore(); }, true,
       [&] {
         EXPECT_EQ(answers->Of(1), "");
         EXPECT_FALSE(sdk->Exit().Shown());
       }},
      {"the sign-in dialog: cancelled", [&] { OpenSignIn(); }, true,
       [&] {
         EXPECT_FALSE(sdk->SignIn().Provider());
         EXPECT_FALSE(sdk->Exit().Shown());
       }},
      {"the splash: it stays", [&] { sdk->Ads().ShowSplash(10.0f); }, true,
       [&] {
         // The 10 seconds far outlast this run of a few frames, so a splash that is gone was
         // closed by the key.
         EXPECT_TRUE(sdk->Ads().FullScreen());
         EXPECT_FALSE(sdk->Exit().Shown());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk = std::make_unique<DesktopSdk>();
    sdk->SetExitHandler([this] { ++exits; });
    answers = std::make_shared<Answers>();
    sdk->Call("setCallback", {answers});
    liveSdk = sdk.get();
    overlay = std::make_unique<SdkOverlay>(*sdk);
    gameHandlesBack = c.gameHandlesBack;
    c.open();
    Play("key Escape");
    c.check();
  }
}

// ---- [The game below] ----

TEST_F(OverlayTest, TheGameGetsNoFingerOnAModalScreenOrOnAnAdCard) {
  // `at` is in reference units with y up. `clickAnswered` is the callback id that must have been
  // answered, or empty when no click is checked.
  struct Case {
    const char* what;
    std::function<void()> show;
    glm::vec2 at;
    int gamePresses;
    std::optional<int32_t> clickAnswered;
  };
  const Case cases[] = {
      {"nothing shown", [] {}, {540, 960}, 1, std::nullopt},
      {"a video, on its card", [&] { ShowVideo(); }, {540, 960}, 0, std::nullopt},
      {"a video, beside its card", [&] { ShowVideo(); }, {30, 1880}, 0, std::nullopt},
      {"the splash", [&] { sdk->Ads().ShowSplash(10.0f); }, {540, 300}, 0, std::nullopt},
      {"the store dialog, beside it", [&] { OpenStore(); }, {30, 30}, 0, std::nullopt},
      {"the exit prompt, beside it", [&] { OpenExitPrompt(); }, {1050, 1880}, 0, std::nullopt},
      {"the banner, on it",
       [&] { sdk->Call("showBannerAds", {std::string("Main"), int32_t(1), int32_t(2), int32_t(3)}); }, {540, 80}, 0,
       3},
      {"the banner, above it",
       [&] { sdk->Call("showBannerAds", {std::string("Main"), int32_t(1), int32_t(2), int32_t(3)}); }, {540, 400}, 1,
       std::nullopt},
      {"a native card, on it",
       [&] {
         // The text is x, y, width and height as fractions of the screen from the top-left. Here
         // the card runs from 384 to 960 units below the top, which is y 960 to 1536 counted
         // upwards: 1300 is on it and 800 is below it.
         sdk->Call("showNativeAds", {std::string("Main"), std::string("0.1|0.2|0.8|0.3"), int32_t(1), int32_t(2),
                                     int32_t(3)});
       },
       {540, 1300}, 0, 3},
      {"a native card, below it",
       [&] {
         sdk->Call("showNativeAds", {std::string("Main"), std::string("0.1|0.2|0.8|0.3"), int32_t(1), int32_t(2),
                                     int32_t(3)});
       },
       {540, 800}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk = std::make_unique<DesktopSdk>();
    answers = std::make_shared<Answers>();
    sdk->Call("setCallback", {answers});
    liveSdk = sdk.get();
    overlay = std::make_unique<SdkOverlay>(*sdk);
    gamePresses = 0;
    c.show();
    Play(Tap(c.at));
    EXPECT_EQ(gamePresses, c.gamePresses);
    if (c.clickAnswered) {
      EXPECT_TRUE(answers->Of(*c.clickAnswered)) << "the ad heard its click";
    }
  }
}

TEST_F(OverlayTest, PlacedCardsCloseWithTheirCrossAndAFloatStaysSmallAndClearOfTheBar) {
  // The break native ad over the whole screen: its × dismisses it and the game hears the finish.
  sdk->Call("showNativeAds", {std::string("Main"), std::string("0|0|1|1"), int32_t(1), int32_t(2), int32_t(3)});
  ASSERT_TRUE(sdk->Ads().Placed(AdKind::Native));
  // ClosePlaced takes the ad's kind as its argument, because cards of different kinds can each
  // have a cross.
  Play(TapOn(OverlayAction::ClosePlaced, int(AdKind::Native)));
  EXPECT_FALSE(sdk->Ads().Placed(AdKind::Native));
  EXPECT_TRUE(answers->Of(2)) << "the finish was answered";
  EXPECT_EQ(gamePresses, 0) << "the tap on the × is the ad's";

  // A float given the whole screen is a small card on the right, below the in-game bar's 160 units.
  sdk->Call("showFloatAds", {std::string("GamePause"), std::string("0|0|1|1"), int32_t(4), int32_t(5), int32_t(6)});
  const auto card = overlay->Frame().Find(OverlayAction::ClickAd, int(AdKind::Float));
  ASSERT_TRUE(card);
  // A tenth of the screen at most: 207,360 of its 2,073,600 square units.
  EXPECT_LE(card->rect.width * card->rect.height, 0.1f * 1080.0f * 1920.0f);
  // With y up, y plus height is the card's top edge, which must stay under 1760.
  EXPECT_LT(card->rect.y + card->rect.height, 1920.0f - 160.0f);
  EXPECT_GE(card->rect.x + card->rect.width, 1079.0f);
  EXPECT_TRUE(overlay->Frame().Find(OverlayAction::ClosePlaced, int(AdKind::Float)));
  // Everywhere else the game keeps its fingers.
  Play(Tap({200, 960}));
  // The count was still 0 after the tap on the cross, so this one press is the tap at the left,
  // clear of the card.
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(OverlayTest, TheOverlaysTextsAreInThePlayersLanguage) {
  // The translator is shared by all overlays, so it must be reset below or later tests would get
  // it too. The reset also shows that texts are translated when the frame is asked for: the same
  // open ad changes its label.
  SdkOverlay::SetTranslator([](std::string_view text) { return text == "Play now" ? std::string("立即试玩") : std::string(text); });
  sdk->Ads().ShowInter("Main", {});
  EXPECT_TRUE(Shows("立即试玩"));
  EXPECT_FALSE(Shows("Play now"));
  SdkOverlay::SetTranslator({});
  EXPECT_TRUE(Shows("Play now"));
}

// ---- [Vibration] ----

TEST_F(OverlayTest, AVibrationThroughTheSdkNudgesTheInstalledOverlayBriefly) {
  // This is the program-wide overlay on Desktop(), apart from the fixture's own pair, so the call
  // goes through Ins() and not through `sdk`.
  SdkOverlay::Install();
  ASSERT_TRUE(SdkOverlay::Installed());
  Ins()->Call("vibrator", {int32_t(200), int32_t(-1)});
  // Read before any frame has run, while the nudge is still fresh.
  const float shake = glm::length(SdkOverlay::Installed()->ShakeOffset());
  EXPECT_GT(shake, 0.0f);
  EXPECT_LE(shake, SdkOverlay::kNudgePixels);
  Play("wait 0.5");
  EXPECT_EQ(SdkOverlay::Installed()->ShakeOffset(), glm::vec2(0.0f));
  SdkOverlay::Uninstall();
  EXPECT_EQ(Ins().get(), &Desktop()) << "the stand-in answers directly again";
}

// ---- [How it looks] ----

Color over(const Color& below, const Color& above) {
  // Ordinary alpha blending onto an opaque ground. For kDimmed the red is 1.0 * 0.45 + 0.22 * 0.55
  // = 0.571.
  return Color(glm::vec3(below) * (1.0f - above.a) + glm::vec3(above) * above.a, 1.0f);
}

// Follows from kFloor, which is defined earlier in this source and so is initialised first. The
// colours from here on must match what the overlay draws, so a change to its palette has to be
// repeated here.
const Color kDimmed = over(kFloor, Color(0.22f, 0.18f, 0.30f, 0.55f));
const Color kCream{1.0f, 248 / 255.0f, 238 / 255.0f, 1.0f};
const Color kMint{154 / 255.0f, 219 / 255.0f, 197 / 255.0f, 1.0f};
const Color kLavender{228 / 255.0f, 218 / 255.0f, 242 / 255.0f, 1.0f};
const Color kPeach{1.0f, 201 / 255.0f, 168 / 255.0f, 1.0f};
const Color kTrack{237 / 255.0f, 230 / 255.0f, 243 / 255.0f, 1.0f};

TEST_F(OverlayTest, ScreenshotsShowTheVideoAndTheStoreDialog) {
  struct Spot {
    const char* what;
    glm::vec2 at;
    Color color;
  };
  struct Case {
    const char* what;
    std::function<void()> show;
    std::string wait;
    std::vector<Spot> spots;
  };
  // The two bar points lie on either side of the middle, x 540. At half time the fill has passed
  // 300 and has not reached 880, so the check does not depend on the exact frame.
  const Case cases[] = {
      {"video half-way", [&] { ShowVideo(); }, "wait 2.5",
       {{"the dimmed game", {30, 1890}, kDimmed},
        {"the card", {150, 420}, kCream},
        {"the progress bar's filled part", {300, 740}, kPeach},
        {"the progress bar still to fill", {880, 740}, kTrack},
        {"the close button", {400, 520}, kLavender}}},
      {"store dialog", [&] { OpenStore(); }, "frames 2",
       {{"the dimmed game", {30, 30}, kDimmed},
        {"the card", {200, 1300}, kCream},
        {"the Pay button", {600, 670}, kMint},
        {"the Cancel button", {240, 670}, kLavender}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk = std::make_unique<DesktopSdk>();
    sdk->Call("setCallback", {answers});
    liveSdk = sdk.get();
    overlay = std::make_unique<SdkOverlay>(*sdk);
    c.show();
    const auto file = dir / "shot.png";
    // The picture is taken right after the wait, before the two closing frames that Play adds.
    Play(c.wait + "\nscreenshot " + file.string());
    const Engine::Image shot = LoadPng(file);
    // Stops before any pixel is read from a picture that did not load.
    ASSERT_GT(shot.width, 0);
    for (const Spot& spot : c.spots) EXPECT_TRUE(ColorNear(At(shot, spot.at), spot.color)) << spot.what;
  }
}

// The game's windows are an overlay canvas of their own; the stand-in's ads and dialogs must cover them.
TEST_F(OverlayTest, AdsAreDrawnOverTheGamesOverlayCanvas) {
  ASSERT_TRUE(registeredCovered);
  ShowVideo();
  const auto file = dir / "over.png";
  Play("wait 2.5\nscreenshot " + file.string(), "OverlayTest.Covered");
  const Engine::Image shot = LoadPng(file);
  ASSERT_GT(shot.width, 0);
  // The cover is opaque green over the whole screen, so cream can only appear here if the ad was
  // drawn after it.
  EXPECT_TRUE(ColorNear(At(shot, {150, 420}), kCream)) << "the video card";
}

}  // namespace
}  // namespace Kestrune::Sdk
