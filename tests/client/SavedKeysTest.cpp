// One scripted session through the services and the economy on the shipped tables, then the decrypted
// archive: every key these modules keep must be there, with the values the session left in them.
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModBank.h"
#include "client/ModGame.h"
#include "client/ModLevel.h"
#include "client/ModPlayer.h"
#include "client/ModShop.h"

namespace Kestrune::GameClient::Testing {
namespace {

using SavedKeysTest = ServicesTest;

constexpr int32_t kQuietIncense = 1004;  // a quiet level: unlocked by video
constexpr int32_t kCoinPouch = 2001;     // a store purchase of 500 coins
constexpr int32_t kDailyGift = 2005;     // free entry that refills once a day
constexpr int32_t kSpecialOffer = 2007;  // on show for a limited time

TEST_F(SavedKeysTest, EveryKeyOfTheSessionIsInTheDecryptedArchive) {
  Client& c = StartFreshClient();

  // A video unlocks a quiet toy; a purchase brings coins; a free shop entry is taken; a toy is started.
  bool unlocked = false;
  c.Level->GetLevel(kQuietIncense)->UnLock([&unlocked] { unlocked = true; });
  Frames(5);
  ASSERT_TRUE(unlocked);

  bool paid = false;
  ShopItemInfo* pouch = c.Shop->GetItem(kCoinPouch);
  ASSERT_NE(pouch, nullptr);
  pouch->Get([&paid](bool ok) { paid = ok; }, "", "Shop");
  Frames(10);
  ASSERT_TRUE(paid);

  ShopItemInfo* gift = c.Shop->GetItem(kDailyGift);
  ASSERT_NE(gift, nullptr);
  bool gotGift = false;
  gift->Get([&gotGift](bool ok) { gotGift = ok; }, "", "Shop");
  Frames(10);
  EXPECT_TRUE(gotGift);
  ASSERT_NE(c.Shop->GetItem(kSpecialOffer), nullptr);

  c.Player->GetFreeTryAccess();
  c.Game->StartGame(*c.Level->GetLevel(kQuietIncense));
  Frames(5);

  // Going to the background writes every module.
  c.OnApplicationPause(true);
  const auto saved = ReadObject(MainFile());
  ASSERT_NE(saved, nullptr) << "the archive does not decrypt";

  const std::vector<std::string> keys = {
      "ModAd.IsRemoveAd", "ModAd.VideoFinishCount", "ModAd.NativeFinishCount", "ModAd.InterDailyFinishCount",
      "ModIAP.IsFirstIAP", "ModIAP.FirstPayTime", "ModIAP.TotalPayAmount",
      "ModPlayer.IsNewPlayer", "ModPlayer.HasShowFirstInterAd", "ModPlayer.OpenGameTime",
      "ModPlayer.FreeTryEndTime",
      "ModLevel.1004",
      "ModGame.UnlockLevelIndex", "ModGame.GameStartCount", "ModGame.ShaverInfo", "ModGame.LighterInfo",
      "ModGame.ElectricSawInfo", "ModGame.ChickenInfo", "ModGame.XrayInfo", "ModGame.CloseToolInfo",
      "ModBag.1001.Amount", "ModBag.1001.New", "ModBag.1001.CostCount",
      "ModBank.Balance", "ModBank.HasDailyShow",
      "ModShop.HasDailyShow", "ModShop.2001.GetCount", "ModShop.2005.GetCount", "ModShop.2005.RestoreValue",
      "ModShop.2005.RestoreStart", "ModShop.2005.RestoreEnd", "ModShop.2007.StartShowTime",
  };
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(saved->Get(key)->IsValid()) << "missing from " << saved->ToString();
  }
  // The task table ships empty and an empty member is never written; the task keys are checked where a
  // task table is set up.

  // And what the session did is what they hold.
  EXPECT_TRUE(saved->Get("ModLevel.1004")->OptBool(false));
  EXPECT_GE(saved->Get("ModAd.VideoFinishCount")->OptInt(0), 1);
  EXPECT_FALSE(saved->Get("ModIAP.IsFirstIAP")->OptBool(true));
  EXPECT_GT(saved->Get("ModIAP.FirstPayTime")->OptLong(0), 0);
  EXPECT_NEAR(saved->Get("ModIAP.TotalPayAmount")->OptDouble(0), 0.99, 1e-9);
  EXPECT_GE(saved->Get("ModBag.1001.Amount")->OptInt(0), 520);
  EXPECT_EQ(saved->Get("ModShop.2005.GetCount")->OptInt(0), 1);
  EXPECT_GT(saved->Get("ModPlayer.FreeTryEndTime")->OptLong(0), 0);
  EXPECT_EQ(saved->Get("ModGame.GameStartCount")->OptInt(0), 1);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
