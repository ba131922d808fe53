// The shop: limits, refills and daily video entries on a controlled clock and across midnight, offers,
// the lists a shop window shows, purchases through the stand-in and restored purchases.
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModBank.h"
#include "client/ModConfig.h"
#include "client/ModShop.h"
#include "engine/core/Log.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

constexpr int kNormal = int(ShopItemType::Normal);
constexpr int kBundle = int(ShopItemType::Bundle);
constexpr int kOffer = int(ShopItemType::Offer);
constexpr int kAd = int(ShopItemType::Ad);
constexpr int kFree = int(ShopItemType::Free);

// Goods is a flat list of pairs, an id followed by its amount. The default pair makes one
// successful get worth 10 coins, which the coin sums below rely on.
ShopItemData Entry(int32_t id, int32_t order, int32_t type, int32_t limitCount, std::vector<int32_t> goods = {1001, 10},
                   int32_t limitTime = 0) {
  ShopItemData row;
  row.Id = id;
  row.OrderIndex = order;
  row.Name = "Entry|" + std::to_string(id);
  row.Type = type;
  row.Goods = std::move(goods);
  row.LimitCount = limitCount;
  row.LimitTime = limitTime;
  return row;
}

class ShopTest : public EconomyTest {
 protected:
  // The table can only be replaced once a client exists, and Reload then builds the entries from
  // the new rows.
  Client& StartWithEntries(const std::vector<ShopItemData>& rows) {
    Client& c = StartClient();
    c.Shop->ItemDatas.clear();
    for (const ShopItemData& row : rows) c.Shop->ItemDatas[row.Id] = row;
    Reload();
    return c;
  }
  // Gets the entry `times` times, a few frames apart; how many gets succeeded.
  int GetTimes(ShopItemInfo& entry, int times) {
    int got = 0;
    for (int i = 0; i < times; ++i) {
      // The callback counts into a local by reference, so the result has to arrive during the 2.5
      // s run below. That run also moves the test clock: four gets cost 10 s.
      entry.Get([&got](bool ok) { got += ok; }, "Shop", "Shop");
      Seconds(2.5f);
    }
    return got;
  }
  int32_t Coins() { return client().Bag->GetItem(ItemEnum::Coin)->Amount; }
  void MoveClock(int64_t seconds) { SetNow(DateTime{Now().value + std::chrono::seconds(seconds)}); }
};

TEST_F(ShopTest, TheLimitCountDecidesHowOftenAnEntryCanBeGot) {
  Client& c = StartWithEntries({Entry(1, 1, kFree, -1), Entry(2, 2, kFree, 1), Entry(3, 3, kFree, 0)});
  struct Case {
    int32_t id;
    int got;
  };
  // A limit of -1 allows all four gets, 1 allows one and 0 none. GetCount rises for the unlimited
  // entry too.
  for (const Case test : {Case{1, 4}, Case{2, 1}, Case{3, 0}}) {
    SCOPED_TRACE(test.id);
    const int32_t before = Coins();
    EXPECT_EQ(GetTimes(*c.Shop->GetItem(test.id), 4), test.got);
    EXPECT_EQ(Coins(), before + 10 * test.got);
    EXPECT_EQ(c.Shop->GetItem(test.id)->GetCount, test.got);
  }
  EXPECT_EQ(Saved()->Get("ModShop.2.GetCount")->OptInt(0), 1);
}

TEST_F(ShopTest, ARefillingEntryGetsItsGetBackAfterItsPeriod) {
  Client& c = StartClient();
  ShopItemInfo& gift = *c.Shop->GetItem(2005);  // free, one get a day
  ASSERT_TRUE(gift.RestoreCount);
  EXPECT_EQ(GetTimes(gift, 2), 1);
  EXPECT_FALSE(gift.IsRemainCount());
  // The two tries have already run 5 s, so this move leaves the first get about 86395 s old, just
  // short of a day; the next 10 s take it to about 86405.
  MoveClock(86400 - 10);
  EXPECT_FALSE(gift.IsRemainCount());
  MoveClock(10);
  EXPECT_TRUE(gift.IsRemainCount());
  EXPECT_EQ(GetTimes(gift, 1), 1);

  // The refill's state is saved with the entry and read back.
  c.OnApplicationPause(true);
  const auto saved = Saved();
  EXPECT_EQ(saved->Get("ModShop.2005.RestoreValue")->OptInt(-1), 0);
  EXPECT_GT(saved->Get("ModShop.2005.RestoreStart")->OptLong(0), 0);
  // The refilled get was used before the pause, so the new client must read back an entry with
  // nothing left. c and gift belong to the earlier client and are not used from here on.
  Client& next = StartClient();
  EXPECT_FALSE(next.Shop->GetItem(2005)->IsRemainCount());
}

TEST_F(ShopTest, VideoEntriesAndTheDailyFlagsResetAcrossMidnight) {
  // Four gets take 10 s, so they all fall before midnight; the 40 s run below then ends at
  // 00:00:10 or a little later.
  SetNow(DateTime::From(2024, 3, 10, 23, 59, 20));
  Client& c = StartClient();
  ShopItemInfo& video = *c.Shop->GetItem(2004);  // three videos a day
  EXPECT_EQ(GetTimes(video, 4), 3);
  EXPECT_EQ(sdk->Named("Ad_Finish").size(), 3u);
  c.Shop->HasDailyShow = true;
  c.Bank->HasDailyShow = true;
  c.Shop->GetItem(2001)->GetCount = 2;

  Seconds(40.0f);  // past 00:00, and a daily check or two
  EXPECT_EQ(video.GetCount, 0);
  EXPECT_TRUE(video.IsRemainCount());
  EXPECT_FALSE(c.Shop->HasDailyShow);
  EXPECT_FALSE(c.Bank->HasDailyShow);
  EXPECT_EQ(c.Shop->GetItem(2001)->GetCount, 2) << "only video entries are daily";
  Seconds(1.6f);
  EXPECT_EQ(Saved()->Get("ModShop.2004.GetCount")->OptInt(-1), 0);
  EXPECT_FALSE(Saved()->Get("ModShop.HasDailyShow")->OptBool(true));
}

TEST_F(ShopTest, AnOfferIsOnShowForItsTimeAndComesBackAfterTheRefreshDays) {
  Client& c = StartClient();
  ShopItemInfo* offer = c.Shop->OfferItem();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->Index(), 2007);
  EXPECT_EQ(offer->StartShowTime, Plugin::Util::Utility::Stamp_NowDateTime());
  MoveClock(86400 - 5);
  EXPECT_EQ(c.Shop->OfferItem(), offer);
  MoveClock(5);
  EXPECT_EQ(c.Shop->OfferItem(), nullptr) << "expired";
  // The refresh days count from the start of the show: one day on show plus these four make five,
  // and one more makes the six after which the offer returns. RefreshOffer is called by hand
  // because moving the clock runs no frame.
  MoveClock(4 * 86400);
  c.Shop->RefreshOffer();
  EXPECT_EQ(c.Shop->OfferItem(), nullptr) << "six days have not passed yet";
  MoveClock(86400);
  c.Shop->RefreshOffer();
  EXPECT_EQ(c.Shop->OfferItem(), offer);

  c.Config->IAPEnable = false;
  EXPECT_EQ(c.Shop->OfferItem(), nullptr);
}

TEST_F(ShopTest, TheShortListHoldsTheOfferTwoBundlesOneVideoAndTwoNormalsByOrder) {
  Client& c = StartWithEntries({Entry(10, 9, kOffer, 1, {1001, 10}, 3600), Entry(11, 1, kBundle, 1),
                                Entry(12, 5, kBundle, 1), Entry(13, 2, kBundle, 1), Entry(14, 8, kAd, 3),
                                Entry(15, 3, kAd, 3), Entry(16, 7, kNormal, -1), Entry(17, 4, kNormal, -1),
                                Entry(18, 6, kNormal, -1), Entry(19, 0, kFree, 1)});
  std::vector<int32_t> ids;
  for (const ShopItemInfo* entry : c.Shop->GetShowItems(false)) ids.push_back(entry->Index());
  // GetItems sorts each type first: bundles 11, 13 (then 12), video 15, normals 17, 18 (then 16).
  EXPECT_EQ(ids, (std::vector<int32_t>{11, 13, 15, 17, 18, 10}));
  ids.clear();
  // The full list is ordered by OrderIndex across the types, from 0 for entry 19 up to 9 for the
  // offer 10. The short list keeps that order but takes no free entry and leaves out 12, 16 and 14
  // as beyond their type's share.
  for (const ShopItemInfo* entry : c.Shop->GetShowItems(true)) ids.push_back(entry->Index());
  EXPECT_EQ(ids, (std::vector<int32_t>{19, 11, 13, 15, 17, 12, 18, 16, 14, 10}));

  // The bar in "Entry|11" splits the name: the full name shows it as a space, the short name stops
  // before it.
  EXPECT_EQ(c.Shop->GetItem(11)->Name(), "Entry 11");
  EXPECT_EQ(c.Shop->GetItem(11)->ShortName(), "Entry");
}

TEST_F(ShopTest, TheRemoveAdsEntryLeavesEveryListOnceAdvertisingIsRemoved) {
  Client& c = StartClient();
  auto shows = [&c](int32_t id) {
    const auto all = c.Shop->GetShowItems(true);
    return std::any_of(all.begin(), all.end(), [id](const ShopItemInfo* e) { return e->Index() == id; });
  };
  EXPECT_TRUE(shows(2006));
  c.Ad->RemoveAd(false);
  EXPECT_FALSE(shows(2006));
  EXPECT_TRUE(c.Shop->GetItems(ShopItemType::Once).empty());
  EXPECT_TRUE(shows(2001));
}

TEST_F(ShopTest, APaidEntryIsBoughtThroughTheStoreAndGrantedOnlyWhenPaid) {
  struct Case {
    Sdk::SdkMode mode;
    bool paid;
  };
  for (const Case test : {Case{Sdk::SdkMode::Auto, true}, Case{Sdk::SdkMode::Deny, false}}) {
    SCOPED_TRACE(test.paid ? "paid" : "refused");
    // The first case leaves a purchase in the save; with it the refused case would not start from
    // a count of 0.
    std::filesystem::remove(MainFile());
    Client& c = StartClient();
    Sdk::Desktop().SetMode(test.mode);
    const int32_t before = Coins();
    ShopItemInfo& pouch = *c.Shop->GetItem(2001);
    EXPECT_EQ(GetTimes(pouch, 1), test.paid ? 1 : 0);
    EXPECT_EQ(Coins(), before + (test.paid ? 500 : 0));
    EXPECT_EQ(pouch.GetCount, test.paid ? 1 : 0);
  }
}

TEST_F(ShopTest, RestoredStoreIdsApplyTheirEntryAgainOrBreakTheBank) {
  Client& c = StartClient();
  c.Bank->Balance = 600;
  const int32_t before = Coins();
  c.Shop->ApplyItemsByStoreID(
      Plugin::Json::JArray::Parse(R"(["com.kestrune.toys.coins500","com.kestrune.toys.piggy600","nothing.of.ours"])"));
  // 500 come from the coin pouch and 600 from the bank's balance, which is emptied; the unknown id
  // adds nothing. A null or empty list below is accepted and changes nothing.
  EXPECT_EQ(Coins(), before + 500 + 600);
  EXPECT_EQ(c.Shop->GetItem(2001)->GetCount, 1);
  EXPECT_EQ(c.Bank->Balance, 0);
  c.Shop->ApplyItemsByStoreID(nullptr);
  c.Shop->ApplyItemsByStoreID(Plugin::Json::JArray::Parse("[]"));
  EXPECT_EQ(Coins(), before + 1100);
}

TEST_F(ShopTest, AnEntryWhoseGoodsAreNotPairedGivesNothing) {
  Client& c = StartWithEntries({Entry(1, 1, kFree, -1, {1001, 10, 5001})});
  Engine::Log::Capture log;
  const int32_t before = Coins();
  // The get itself still reports success, but one number without a partner voids the whole list:
  // not even the complete pair 1001, 10 is granted. The capture has to exist before the get to
  // hold the logged message.
  EXPECT_EQ(GetTimes(*c.Shop->GetItem(1), 1), 1);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(c.Ad->IsRemoveAd());
  EXPECT_TRUE(log.Contains("商品内容参数配置错误，必须成对！"));
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
