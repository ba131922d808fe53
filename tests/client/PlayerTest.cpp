// The player module: vibration and its throttle, the first interstitial once per installation, the free
// trial and its end, removing ads when they are already gone, buying with items and the support mail link.
#include <memory>
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModItem.h"
#include "client/ModConfig.h"
#include "client/ModPlayer.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

using PlayerTest = ServicesTest;
using Plugin::Util::DateTime;

// Calls the player module's actions and checks their effects in the recorded SDK requests, the UI
// texts and the ad, config and bag modules. Timed behaviour is driven in two ways: SetNow jumps
// the clock, and Seconds runs the client on from there so that it can notice. Tests about lasting
// state quit one client and start another on the same archive.
TEST_F(PlayerTest, VibrationIsDroppedWithinAHundredMillisecondsOfTheLastOne) {
  Client& c = StartClient();
  const DateTime start = Now();
  struct Step {
    int atMilliseconds;
    bool vibrates;
  };
  // The gap is measured from the last vibration that happened, not from a dropped attempt: 100
  // passes though 99 was tried just before. 1150 passes, and 1200 is dropped because it comes only
  // 50 ms later.
  const Step steps[] = {{0, true}, {50, false}, {99, false}, {100, true}, {1150, true}, {1200, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.atMilliseconds);
    SetNow(DateTime{start.value + std::chrono::milliseconds(step.atMilliseconds)});
    const size_t before = sdk->Sent("vibrator").size();
    c.Player->Vibration(30);
    EXPECT_EQ(sdk->Sent("vibrator").size() - before, step.vibrates ? 1u : 0u);
  }
  const auto last = sdk->Sent("vibrator").back();
  EXPECT_EQ(std::get<int32_t>(last.args[0]), 30);
  EXPECT_EQ(std::get<int32_t>(last.args[1]), -1);

  // Either switch off: nothing, however long it has been.
  SetNow(Now().AddSeconds(10));
  const size_t before = sdk->Sent("vibrator").size();
  c.Config->SetIsVibrationOn(false);
  c.Player->Vibration(30);
  c.Config->SetIsVibrationOn(true);
  // The first switch is on again here, so this one alone has to stop the vibration.
  c.Config->VibrationEnable = false;
  c.Player->Vibration(30);
  EXPECT_EQ(sdk->Sent("vibrator").size(), before);
}

TEST_F(PlayerTest, TheFirstInterstitialIsAskedForOncePerInstallation) {
  for (const int run : {1, 2}) {
    SCOPED_TRACE(run);
    Client& c = StartClient();
    sdk->records.clear();
    ui->clear();
    c.Player->CheckEnterMain(true);
    EXPECT_EQ(*ui, std::vector<std::string>{"window 1001"});
    const auto inter = sdk->Sent("showInterAds");
    ASSERT_EQ(inter.size(), run == 1 ? 1u : 0u);
    if (run == 1) {
      EXPECT_EQ(inter[0].Str(0), "FirstInter") << "without the pacing rule, right after the start";
    }
    // True in both runs: the first sets it when it asks for the ad, the second finds it in the
    // archive the first wrote on quitting.
    EXPECT_TRUE(c.Player->HasShowFirstInterAd);
    Frames(3);
    c.OnApplicationQuit();
  }
}

TEST_F(PlayerTest, AFreeTrialLastsTenMinutesAndSaysWhenItIsOver) {
  SetNow(DateTime::From(2024, 3, 10, 12, 0, 0));
  Client& c = StartClient();
  // Set again because starting the client may have moved the clock; the trial has to begin at
  // exactly 12:00:00 for the checks below.
  SetNow(DateTime::From(2024, 3, 10, 12, 0, 0));
  c.Player->GetFreeTryAccess();
  EXPECT_EQ(Ui("tip:"), std::vector<std::string>{"tip: Have Fun"});
  SetNow(DateTime::From(2024, 3, 10, 12, 9, 59));
  EXPECT_TRUE(c.Player->IsFreeTryTime());
  // Runs from 12:09:59 to 12:10:00.5, just over the end of the trial, so the tip must come from
  // the running client without a new call.
  Seconds(1.5f);
  EXPECT_FALSE(c.Player->IsFreeTryTime());
  EXPECT_EQ(Ui("tip:"), (std::vector<std::string>{"tip: Have Fun", "tip: Time is Up"}));
}

TEST_F(PlayerTest, ATrialStillRunningAtAStartEndsOnTimeAndAGrantedAgainOneOnlyAtItsNewEnd) {
  Client& first = StartClient();
  first.Player->GetFreeTryAccess();
  first.OnApplicationQuit();

  SetNow(Now().AddSeconds(300));
  Client& c = StartClient();
  ASSERT_TRUE(c.Player->IsFreeTryTime());
  SetNow(Now().AddSeconds(200));
  // Counted from the first grant, the trial would end at 600 s. This grant comes at about 500 s
  // and moves the end to about 1100 s. The check at 622 s must stay silent, and the one at 1122 s
  // must find a single tip.
  c.Player->GetFreeTryAccess();  // the trial is granted again before its end
  ui->clear();
  SetNow(Now().AddSeconds(120));
  Seconds(2.0f);
  EXPECT_TRUE(ui->empty()) << "the first end has passed, but the trial goes on";
  SetNow(Now().AddSeconds(500));
  Seconds(2.0f);
  EXPECT_EQ(*ui, std::vector<std::string>{"tip: Time is Up"});
}

TEST_F(PlayerTest, RemovingAdsThatAreAlreadyGoneOnlySaysSo) {
  Client& c = StartClient();
  // Ads are switched off directly, without a purchase, so a store request seen below could only
  // come from RemoveAds.
  c.Ad->RemoveAd(false);
  sdk->records.clear();
  ui->clear();
  c.Player->RemoveAds();
  Frames(5);
  EXPECT_EQ(*ui, std::vector<std::string>{"tip: Ad has been removed"});
  EXPECT_TRUE(sdk->Sent("purchases").empty());
}

TEST_F(PlayerTest, AnItemBoughtWithCoinsCostsItsPriceTimesTheCountOrOnlySaysWhatIsMissing) {
  Client& c = StartClient();
  // A tool for 50 coins; the shipped table sells nothing for items.
  constexpr auto kHammer = ItemEnum(3001);
  ItemData hammer;
  hammer.Id = 3001;
  hammer.Name = "Hammer";
  hammer.ItemType = int32_t(ItemType::Prop);
  hammer.Cost = {int32_t(ItemEnum::Coin), 50};
  // The bag entry takes a pointer to its row, so it gets the one stored in the table and not the
  // local hammer.
  const ItemData& row = c.Item->ItemDatas.emplace(kHammer, hammer).first->second;
  c.Bag->ItemInfos.emplace(kHammer, std::make_unique<BagItemInfo>(&row, 0));
  // 120 coins pay for two hammers at 50 and leave 20, which is too little for a third.
  c.Bag->AddItem(ItemEnum::Coin, 120, "Test");

  struct Step {
    int32_t count;
    bool bought;
    int32_t coinsAfter;
    int32_t hammersAfter;
  };
  // Both steps use the same client, so the second starts from the 20 coins and 2 hammers the first
  // left; their order matters.
  for (const Step step : {Step{2, true, 20, 2}, Step{1, false, 20, 2}}) {
    SCOPED_TRACE(step.count);
    ui->clear();
    EXPECT_EQ(c.Player->CanBuyItem(kHammer, step.count), step.bought);
    EXPECT_EQ(c.Player->BuyItem(kHammer, step.count), step.bought);
    EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, step.coinsAfter);
    EXPECT_EQ(c.Bag->GetItem(kHammer)->Amount, step.hammersAfter);
    // One tip is expected from CanBuyItem and BuyItem together, so the two must not both announce
    // the shortage.
    EXPECT_EQ(*ui, step.bought ? std::vector<std::string>{} : std::vector<std::string>{"tip: Coin not Enough"});
  }
}

TEST_F(PlayerTest, TheSupportMailNamesGameVersionAndChannelAndCanNotBeBentIntoOtherRecipients) {
  Client& c = StartClient();
  EXPECT_EQ(c.Player->ContactUrl(), "mailto:support@kestrune.com?subject=Kestrune(1000000,desktop)");
  // The characters ?, =, & and the space are percent-encoded while @ stays. The only bare question
  // mark left is the one ContactUrl adds before its own subject.
  c.Config->EmailURL = "help@kestrune.com?cc=someone@else.com&bcc=x y";
  EXPECT_EQ(c.Player->ContactUrl(),
            "mailto:help@kestrune.com%3Fcc%3Dsomeone@else.com%26bcc%3Dx%20y?subject=Kestrune(1000000,desktop)");
  c.Player->ShowLeaderboard();
  EXPECT_TRUE(c.Ad->IsBlockInterAd) << "coming back from the leaderboard is no break";
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
