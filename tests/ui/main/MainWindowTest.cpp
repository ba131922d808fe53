// The main window as the player meets it: the rows of each section, a locked toy unlocked by a video, an
// open toy started from its card, the random button in and out of a free try, a long list scrolled to its
// end, the scroll bar's handle icon, a toy not in this build, and the settings button.
#include <set>
#include <string>
#include <vector>

#include "MainTestKit.h"
#include "client/ModAd.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModLocalization.h"
#include "client/ModPlayer.h"
#include "engine/components/RenderResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuild.h"
#include "plugin/util/Utility.h"
#include "sdk/DesktopSdk.h"
#include "ui/common/Theme.h"
#include "ui/main/Item_AdIcon.h"
#include "ui/main/LevelNames.h"

namespace Kestrune::GameUI::Testing {
namespace {

constexpr LevelType N = LevelType::Nomal;
constexpr LevelType Q = LevelType::Quiet;

// Reads the badge's own active flag, so the answer does not depend on whether the card's parents
// are shown. The template must hold an AdIcon child, since the result of Find is used unchecked.
bool Badged(Component_LevelItem& card) { return card.Find<Engine::GameObject>("AdIcon")->ActiveSelf(); }

TEST_F(MainWindowTest, EachSectionShowsARowPerTwoToysAndAnEmptySectionNone) {
  struct Case {
    // The toy at index i gets level id i + 1, which the card loop below relies on.
    std::vector<LevelType> types;
    // Open cards per open row, from the top; an empty list means that the section opens no row at
    // all.
    std::vector<int> nomals, quiets;
    bool scrolls;  // the list is taller than the screen: the scroll bar shows
  };
  // Toys are dealt into rows of two within their own section, whatever their order in the table.
  // In the second case ids 2 and 4 fill one everyday row, while ids 1, 3 and 5 make a quiet row of
  // two and one of one. The case with the most everyday rows comes first, so the later ones can be
  // met from rows already made, which the child count after the loop depends on.
  const Case cases[] = {
      {{N, N, N, N, N}, {2, 2, 1}, {}, true},
      {{Q, N, Q, N, Q}, {2}, {2, 1}, true},
      {{Q, Q}, {}, {2}, false},
  };
  Start();
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.nomals) + " / " + ::testing::PrintToString(test.quiets));
    // The table has to be in place before the window opens, as the sections are filled from it.
    UseLevels(test.types);
    Window_Main& main = OpenMain();
    EXPECT_EQ(OpenRows(*main.trmNomals), test.nomals);
    EXPECT_EQ(OpenRows(*main.trmQuiets), test.quiets);
    EXPECT_EQ(main.Find<Engine::GameObject>("Content/Levels/Viewport/Content/QuietTitle")->ActiveSelf(),
              !test.quiets.empty())
        << "the quiet heading shows only over quiet toys";
    EXPECT_EQ(main.Find<Engine::UI::Image>("Content/Levels/Scrollbar/Handle")->Enabled(), test.scrolls);
    // Each level has its card, badged exactly when locked.
    for (size_t id = 1; id <= test.types.size(); ++id) {
      Component_LevelItem* card = Card(int32_t(id));
      ASSERT_NE(card, nullptr) << id;
      EXPECT_EQ(Badged(*card), test.types[id - 1] == Q) << id;
    }
  }
  // Rows are made once and reused: the first case's three rows are all there is.
  EXPECT_EQ(window()->trmNomals->ChildCount(), 3);
  // Still three after a last case with no everyday toys: rows not needed are closed, not
  // destroyed, and reopening the window adds none.
  EXPECT_EQ(window()->comNormalCells.size(), 3u);

  // Asserted, not expected, because the next line dereferences the placed banner.
  ASSERT_TRUE(Sdk::Desktop().Ads().BannerShown());
  EXPECT_EQ(Sdk::Desktop().Ads().Placed(Sdk::AdKind::Banner)->placement, "Main");
}

TEST_F(MainWindowTest, AWatchedVideoUnlocksTheTappedToyAndTakesItsBadgeAwayWithoutStartingIt) {
  Start();
  UseLevels({N, Q, Q});
  OpenMain();
  // Counted after the window is open, so any later difference comes from the taps alone.
  const int32_t starts = client().Game->GameStartCount;
  Component_LevelItem* locked = Card(2);
  ASSERT_NE(locked, nullptr);
  ASSERT_TRUE(Badged(*locked));

  Tap(CanvasPoint(locked->transform()));
  Frames(10);
  EXPECT_TRUE(client().Level->GetLevel(2)->IsUnLock());
  EXPECT_FALSE(Badged(*locked)) << "the card refreshed by itself";
  EXPECT_TRUE(Badged(*Card(3))) << "its neighbour stays locked";
  EXPECT_TRUE(Calls("fade").empty());
  EXPECT_EQ(client().Game->GameStartCount, starts);

  // Now it plays like any open toy.
  Tap(CanvasPoint(locked->transform()));
  // The level index equals 2 only if this second tap got past the lock, as the first tap started
  // nothing.
  Frames(2);
  EXPECT_EQ(Calls("fade").size(), 1u);
  EXPECT_EQ(client().Game->CurrentLevelIndex(), 2);
}

TEST_F(MainWindowTest, AVideoNotWatchedToTheEndLeavesTheToyLockedAndBadged) {
  Start();
  UseLevels({N, Q});
  OpenMain();
  Component_LevelItem* locked = Card(2);
  ASSERT_NE(locked, nullptr);
  struct Case {
    const char* name;
    Sdk::SdkMode mode;
  };
  // Both cases share one card and one level. That works because neither may unlock the toy, so the
  // second starts from the same locked state as the first.
  for (const Case& test : {Case{"no video ready", Sdk::SdkMode::Deny}, Case{"closed early", Sdk::SdkMode::Normal}}) {
    SCOPED_TRACE(test.name);
    // Emptied for each case, so the single tip counted below belongs to this tap.
    calls->clear();
    Sdk::Desktop().SetMode(test.mode);
    Tap(CanvasPoint(locked->transform()));
    Frames(3);
    // Only in Normal mode does the video stay on screen waiting for the player. Closing it here,
    // before it has finished, is what makes it count as not watched.
    if (test.mode == Sdk::SdkMode::Normal) {
      ASSERT_TRUE(Sdk::Desktop().Ads().FullScreen().has_value());
      Sdk::Desktop().Ads().Close();
    }
    Frames(10);
    EXPECT_FALSE(client().Level->GetLevel(2)->IsUnLock());
    EXPECT_TRUE(Badged(*locked));
    EXPECT_EQ(Calls("tip").size(), 1u) << "the ad module tells the player why";
    EXPECT_TRUE(Calls("fade").empty());
  }
}

TEST_F(MainWindowTest, TappingAnOpenToyStartsItBehindTheFadeOnTheGameScreen) {
  Start();
  UseLevels({N, N, Q});
  OpenMain();
  calls->clear();
  const int32_t starts = client().Game->GameStartCount;

  Tap(CanvasPoint(Card(2)->transform()));
  Frames(2);
  // The whole list is compared, so the order counts: the fade comes first and the screen change
  // follows from its callback. The recording shell runs that callback inside Fade, so no fade time
  // has to pass.
  EXPECT_EQ(*calls, (std::vector<std::string>{"fade", "screen 1"}));
  EXPECT_EQ(client().Game->GameStartCount, starts + 1);
  EXPECT_EQ(client().Game->CurrentLevelIndex(), 2);
  ASSERT_NE(Engine::SceneManager::ActiveScene(), nullptr);
  // UseLevels hands out the shipped scenes in table order, and level 2 gets this one.
  EXPECT_EQ(Engine::SceneManager::ActiveScene()->Name(), "Block2048");
  EXPECT_NE(Engine::SceneManager::ActiveScene()->Find("Block2048Root"), nullptr);
}

TEST_F(MainWindowTest, TheRandomButtonPicksEverydayToysAndDuringAFreeTryAlsoLockedQuietOnes) {
  Start();
  UseLevels({N, Q, N, Q});
  Window_Main& main = OpenMain();
  // One real tap proves the wiring; the loops below call the handler directly and so need no
  // frames between draws.
  Tap(CanvasPoint(*main.Find<Engine::Transform>("Content/BtnRandom")));
  EXPECT_EQ(Calls("fade").size(), 1u) << "the button is wired";

  std::set<int32_t> outside, inside;
  // Enough draws to make a missed toy negligible. If draws are even and independent, one of two
  // toys is missed in 40 with a chance of 2 x 0.5^40, and one of four in 60 with about 4 x
  // 0.75^60, roughly one in eight million.
  for (int i = 0; i < 40; ++i) {
    main.BtnRandom();
    outside.insert(client().Game->CurrentLevelIndex());
  }
  EXPECT_EQ(outside, (std::set<int32_t>{1, 3}));

  // Set only after the first loop, since a running free try would let the locked toys into that
  // set too.
  client().Player->FreeTryEndTime = Plugin::Util::Utility::Stamp_NowDateTime() + 600;
  for (int i = 0; i < 60; ++i) {
    main.BtnRandom();
    inside.insert(client().Game->CurrentLevelIndex());
  }
  EXPECT_EQ(inside, (std::set<int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(client().Level->GetLevel(2)->IsUnLock()) << "a free try plays a quiet toy without unlocking it";

  // The free try is still running here, so the empty table is the only reason left for nothing to
  // start.
  UseLevels({});
  calls->clear();
  main.BtnRandom();
  EXPECT_TRUE(Calls("fade").empty()) << "no toy, no start";
}

TEST_F(MainWindowTest, SixtyToysEachGetACardAndTheListScrollsDownToTheLastOne) {
  Start();
  std::vector<LevelType> types(40, N);
  // Ids 1 to 40 are everyday toys and 41 to 60 quiet ones, so the last card, 60, is a locked one.
  types.insert(types.end(), 20, Q);
  UseLevels(types);
  Window_Main& main = OpenMain();
  EXPECT_EQ(OpenRows(*main.trmNomals), std::vector<int>(20, 2));
  EXPECT_EQ(OpenRows(*main.trmQuiets), std::vector<int>(10, 2));

  auto* scroll = main.Find<Engine::UI::ScrollRect>("Content/Levels");
  ASSERT_NE(scroll, nullptr);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.01f) << "the list opens at its top";
  // Canvas y points up, so a finger going from 500 to 1500 pushes the content up and brings later
  // rows in. Sixteen drags cover 16000 units, and the seconds after them let the list come to rest
  // at its end, where the normalized position is 0.
  for (int fling = 0; fling < 16; ++fling) Drag({540.0f, 500.0f}, {540.0f, 1500.0f}, 4);
  Seconds(4.0f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.01f);

  // The last card sits in view, clear of the random button, and takes a tap.
  Component_LevelItem* last = Card(60);
  ASSERT_NE(last, nullptr);
  const glm::vec2 at = CanvasPoint(last->transform());
  const glm::vec2 random = CanvasPoint(*main.Find<Engine::Transform>("Content/BtnRandom"));
  // The margins are taken from the two centres: with the button at y 200, the card's centre would
  // have to lie above 200 + 92 + 226 = 518. Without that gap the tap below could land on the
  // button instead.
  EXPECT_GT(at.y - 226.0f, random.y + 92.0f);
  EXPECT_LT(at.y, 1920.0f - 250.0f);
  Tap(at);
  Frames(10);
  // A tap on a locked toy unlocks it through the video, so this shows that the tap reached card 60
  // and no other.
  EXPECT_TRUE(client().Level->GetLevel(60)->IsUnLock());
}

// A card's picture is drawn from its art only once the card is first on screen; scrolled there it shows
// like the cards on top, and scrolling back gives the very picture the list opened with.
TEST_F(MainWindowTest, PicturesOfCardsBelowTheFoldAppearWhenScrolledIntoView) {
  Start();
  Window_Main& main = OpenMain();
  auto* scroll = main.Find<Engine::UI::ScrollRect>("Content/Levels");
  ASSERT_NE(scroll, nullptr);
  Frames(3);
  const Engine::Image top = Shot();

  // The quiet section lies below the everyday one, so its last toy is the furthest from view; the
  // everyday toys serve when there are no quiet ones.
  std::vector<LevelInfo*> levels = client().Level->GetLevelsByType(Q);
  if (levels.empty()) levels = client().Level->GetLevelsByType(N);
  ASSERT_FALSE(levels.empty());
  Component_LevelItem* last = Card(levels.back()->Index());
  ASSERT_NE(last, nullptr);
  // Holding the sprite keeps the same texture object for both checks, so the change from not
  // realized to realized is seen on one picture.
  const std::shared_ptr<const Engine::Sprite> picture = last->Find<Engine::UI::Image>("Icon")->sprite();
  ASSERT_TRUE(picture && picture->texture);
  EXPECT_FALSE(picture->texture->Realized()) << "out of sight, so not drawn yet";

  scroll->SetVerticalNormalizedPosition(0.0f);
  // Drops any speed left in the list, so the position just set still holds when the shot is taken.
  scroll->StopMovement();
  Frames(3);
  const Engine::Image bottom = Shot();
  EXPECT_TRUE(picture->texture->Realized());
  const glm::vec2 icon = CanvasPoint(*last->Find<Engine::Transform>("Icon"));
  EXPECT_FALSE(ColorNear(ColorAt(bottom, icon), Theme::Card, 0.03f)) << "the toy's picture, not a bare card";

  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->StopMovement();
  Seconds(2.0f);  // the scroll bar's handle slides back out of sight
  const Engine::Image back = Shot();
  // An exact comparison of all pixels, so everything on screen must be at rest in both shots.
  EXPECT_TRUE(back.pixels == top.pixels) << "the top of the list looks as it did before scrolling";
}

TEST_F(MainWindowTest, TheHandleIconSlidesInWhileTheListMovesAndOutASecondAfterItStops) {
  Start();
  Window_Main& main = OpenMain();
  Engine::Transform& icon = *main.trmHandle;
  EXPECT_FLOAT_EQ(icon.LocalPosition().x, Window_Main::HandleHiddenX);

  // The drag moves the list, which brings the icon in. After the list is stopped, 0.9 s is still
  // inside the one-second wait, and 0.7 s more, 1.6 s in all, covers the rest of the wait and the
  // slide out.
  Drag({540.0f, 700.0f}, {540.0f, 1000.0f}, 10);
  Seconds(0.5f);
  EXPECT_TRUE(main.isHandleShowing);
  EXPECT_NEAR(icon.LocalPosition().x, Window_Main::HandleShownX, 1.0f) << "slid in while scrolling";
  // The list comes to rest; a second later the icon goes.
  Seconds(0.5f);
  main.Find<Engine::UI::ScrollRect>("Content/Levels")->StopMovement();
  Seconds(0.9f);
  EXPECT_TRUE(main.isHandleShowing);
  Seconds(0.7f);
  EXPECT_FALSE(main.isHandleShowing);
  EXPECT_NEAR(icon.LocalPosition().x, Window_Main::HandleHiddenX, 1.0f) << "slid out after it stopped";

  // Every movement puts the slide-out a second further off.
  main.OnBarChange(0.4f);
  Seconds(0.8f);
  main.OnBarChange(0.3f);
  Seconds(0.8f);
  EXPECT_TRUE(main.isHandleShowing);
  EXPECT_NEAR(icon.LocalPosition().x, Window_Main::HandleShownX, 1.0f);
  Seconds(0.8f);
  EXPECT_FALSE(main.isHandleShowing);
}

TEST_F(MainWindowTest, AToyWhoseSceneIsNotBuiltSaysComingSoonInThePlayersLanguage) {
  Start();
  auto& texts = client().Localization->LocalizationDatas;
  // Added only when the table lacks the entry, so a shipped translation is kept and tested.
  if (!texts.count("Coming Soon")) texts["Coming Soon"] = {999, "Coming Soon", "尽情期待", "盡情期待"};
  LevelData row;
  row.Id = 77;
  row.Type = int32_t(N);
  row.IconId = 101;
  row.SceneName = "NotBuiltYet";
  // The row goes straight into the table because UseLevels gives its rows shipped scenes, which
  // are all registered. This name is not, so the level is inactive.
  client().Level->LevelDatas.emplace(row.Id, row);
  LevelInfo* level = client().Level->GetLevel(77);
  ASSERT_FALSE(level->IsActive());

  // The card is opened on its own on the bottom layer, so the main window is not needed.
  auto* card = manager().CreateComponent<Component_LevelItem>(Component_LevelItem::TemplatePath,
                                                               &manager().Layer(Framework::UILayer::Bottom));
  card->Open(Msg_Component_LevelItem{level});
  struct Case {
    const char* lang;
    const char* tip;
  };
  for (const Case& test : {Case{"en", "tip Coming Soon"}, Case{"zh-Hans", "tip 尽情期待"}, Case{"zh-Hant", "tip 盡情期待"}}) {
    SCOPED_TRACE(test.lang);
    // The language changes while the card stays open, so the tip must be looked up at the click,
    // not when the card opened.
    GameClient::ModLocalization::SetLanguageCode(test.lang);
    calls->clear();
    card->OnClick();
    Frames(3);
    EXPECT_EQ(*calls, std::vector<std::string>{test.tip}) << "a tip and nothing else: no video, no start";
    EXPECT_FALSE(Sdk::Desktop().Ads().FullScreen().has_value());
  }
}

TEST_F(MainWindowTest, TheSettingsButtonOpensTheSettingsWindow) {
  const auto ids = Framework::WindowManager::RegisteredIds();
  // Decided before Start, so a skipped run never brings up the App.
  if (std::find(ids.begin(), ids.end(), int(GameClient::WindowEnum::Setting)) == ids.end())
    GTEST_SKIP() << "the settings window is not in this build";
  Start();
  Window_Main& main = OpenMain();
  Tap(CanvasPoint(*main.Find<Engine::Transform>("Content/BtnSetting")));
  EXPECT_TRUE(manager().IsOpen(GameClient::WindowEnum::Setting));
  EXPECT_EQ(manager().History().back(), int(GameClient::WindowEnum::Setting));
}

TEST_F(MainWindowTest, TheVideoBadgeShowsItsAlternativePictureUnderTheAdPolicy) {
  Start();
  const auto own = Engine::RenderResources::Art().LoadSprite("Image/Common/IconVideo");
  const auto alternative = Engine::RenderResources::Art().LoadSprite("Image/Common/IconStar");
  for (const bool policy : {false, true}) {
    SCOPED_TRACE(policy);
    // Must be set before the badge is switched on below, and each pass builds a new badge, so
    // nothing carries over from the other policy.
    client().Config->ADPolicyEnable = policy;
    Engine::UI::RectTransform& rect = Engine::UI::CreateElement("Badge", &manager().Layer(Framework::UILayer::Bottom));
    // Kept inactive while it is put together, so that the image and altSprite are both set by the
    // time the badge becomes active.
    rect.gameObject().SetActive(false);
    auto* image = rect.gameObject().AddComponent<Engine::UI::Image>(own);
    rect.gameObject().AddComponent<Item_AdIcon>()->altSprite = alternative;
    rect.gameObject().SetActive(true);
    EXPECT_EQ(image->sprite(), policy ? alternative : own);
  }
}

TEST(LevelNamesTest, ShippedToysHaveTheirNamesAndOthersAreSplitAtTheirCapitals) {
  struct Case {
    const char* scene;
    const char* name;
  };
  // The first two names cannot come from splitting: NewtonCradle would give "Newton Cradle". The
  // others show the split: before a capital that starts a word, before a digit, and with a run of
  // capitals kept whole up to its last letter, so UFOCatcher breaks before the C. An empty name
  // stays empty.
  for (const Case& test : {Case{"Watermelon", "Merge Fruit"}, Case{"NewtonCradle", "Newton's Cradle"},
                           Case{"RainStick", "Rain Stick"}, Case{"UFOCatcher", "UFO Catcher"}, Case{"Level2", "Level 2"}, Case{"", ""}}) {
    EXPECT_EQ(LevelDisplayName(test.scene), test.name) << test.scene;
  }
}

}  // namespace
}  // namespace Kestrune::GameUI::Testing
