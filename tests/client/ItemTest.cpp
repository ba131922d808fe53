// Items and icons: the amount rules of ItemInfo per item type (refilling and countdown items on a
// controlled clock), selection, price and the error paths, the item table's lists and icon lookups.
#include <string>
#include <vector>

#include "EconomyTestKit.h"
#include "client/ItemInfo.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "engine/core/Log.h"
#include "plugin/json/JArray.h"

namespace Kestrune::GameClient::Testing {
namespace {

// Builds a row with a fixed InitAmount of 300, which the countdown test relies on as its starting
// seconds, and the name "Coin" whatever the id. The default maxAmount of 0 means no upper limit.
ItemData Row(int32_t id, ItemType type, int32_t maxAmount = 0, int32_t restoreTime = 0, bool canOverflow = false) {
  ItemData row;
  row.Id = id;
  row.Name = "Coin";
  row.ItemType = int32_t(type);
  row.InitAmount = 300;
  row.MaxAmount = maxAmount;
  row.RestoreTime = restoreTime;
  row.CanOverflow = canOverflow;
  return row;
}

using ItemTest = EconomyTest;

TEST_F(ItemTest, PlainAmountsStayBetweenZeroAndTheMaximumAndReportRealChangesOnly) {
  struct Case {
    int32_t maxAmount;
    int32_t start;
    int32_t set;
    int32_t expected;
  };
  // A maximum of 0 or -1 sets no cap, so 2000000000 and 150 go through unchanged; with 99, a set
  // of 150 ends at 99 and a set of -5 at 0.
  const Case cases[] = {{99, 10, -5, 0}, {99, 10, 150, 99}, {99, 10, 99, 99}, {0, 10, 2000000000, 2000000000},
                        {-1, 10, 150, 150}, {99, 10, 10, 10}};
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "max " << test.maxAmount << ", set " << test.set);
    const ItemData row = Row(1001, ItemType::Currency, test.maxAmount);
    ItemInfo item(&row, test.start);
    std::vector<std::pair<int32_t, int32_t>> heard;
    item.OnAmountChange.Add([&heard](int32_t from, int32_t to) { heard.emplace_back(from, to); });
    item.SetAmount(test.set);
    EXPECT_EQ(item.Amount, test.expected);
    // Listeners hear the stored amount, not the requested one: from 10 with a maximum of 99, a set
    // of 150 gives the single pair {10, 99}. Setting 10 again gives none.
    const std::vector<std::pair<int32_t, int32_t>> expected =
        test.expected == test.start ? std::vector<std::pair<int32_t, int32_t>>{}
                                    : std::vector<std::pair<int32_t, int32_t>>{{test.start, test.expected}};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(ItemTest, ChangingAPlainAmountNeverGoesBelowZero) {
  struct Case {
    int32_t start;
    int32_t delta;
    bool changed;
    int32_t expected;
  };
  // Unlike SetAmount, which clamps, ChangeAmount refuses a change that would go below zero: 2 - 3
  // returns false and leaves 2. A delta of 0 also returns false. At the top it saturates:
  // 2000000000 + 2000000000 does not fit in 32 bits, so the amount stops at 2147483647 and the
  // change still counts.
  const Case cases[] = {{2, -3, false, 2}, {2, -2, true, 0}, {2, 0, false, 2}, {5, 7, true, 12},
                        {2000000000, 2000000000, true, 2147483647}};
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.start << " + " << test.delta);
    const ItemData row = Row(1001, ItemType::Prop);
    ItemInfo item(&row, test.start);
    EXPECT_EQ(item.ChangeAmount(test.delta), test.changed);
    EXPECT_EQ(item.Amount, test.expected);
  }
  const ItemData row = Row(1001, ItemType::Prop);
  ItemInfo item(&row, 3);
  // The whole stock may be used, but a use of 0 is no use.
  EXPECT_TRUE(item.CanUse(3));
  EXPECT_FALSE(item.CanUse(4));
  EXPECT_FALSE(item.CanUse(0));
  bool used = false;
  // The callback has to run before Use returns, since the flag is read on the next line without a
  // frame in between.
  item.Use(2, [&used](bool ok) { used = ok; });
  EXPECT_TRUE(used);
  EXPECT_EQ(item.Amount, 1);
}

TEST_F(ItemTest, ARefillingItemRefillsOneUnitPerPeriodUpToItsMaximum) {
  const ItemData row = Row(2001, ItemType::AutoRestore, 5, 600);
  ItemInfo item(&row, 5);
  ASSERT_TRUE(item.RestoreAmount);
  EXPECT_TRUE(item.IsAutoRestore());
  EXPECT_TRUE(item.ChangeAmount(-3));  // the refill starts now
  // The row has a maximum of 5 and a period of 600 seconds, so 5 - 3 leaves 2. The next -3 is
  // refused because 2 units do not cover it.
  EXPECT_EQ(item.RestoreAmount->NowValue(), 2);
  EXPECT_EQ(item.Amount, 5) << "a refilling item keeps its count in the refilling value";
  EXPECT_FALSE(item.ChangeAmount(-3));

  const DateTime start = Now();
  // 1199 seconds hold one full period, so 2 + 1 = 3, and the next unit is due at 1200, one second
  // away. At 1800 three periods have passed and 2 + 3 reaches the maximum of 5.
  SetNow(DateTime{start.value + std::chrono::seconds(1199)});
  EXPECT_EQ(item.RestoreAmount->NowValue(), 3);
  EXPECT_EQ(item.RestoreAmount->RestoreNextTime(), 1);
  SetNow(DateTime{start.value + std::chrono::seconds(1800)});
  EXPECT_EQ(item.RestoreAmount->NowValue(), 5);
  // A full item is written with RestoreStart and RestoreEnd at 0. The comparison is on text, so
  // the order of the members counts too.
  EXPECT_EQ(item.ToJson()->ToString(),
            R"({"Amount":5,"Selected":false,"New":true,"CostCount":0,"RestoreValue":5,"RestoreStart":0,"RestoreEnd":0})");

  // Overflow only where the row allows it; a refill time of 0 is no refilling item at all.
  const ItemData overflow = Row(2002, ItemType::AutoRestore, 5, 600, true);
  ItemInfo extra(&overflow, 5);
  EXPECT_TRUE(extra.ChangeAmount(4));
  EXPECT_EQ(extra.RestoreAmount->NowValue(), 9);
  const ItemData capped = Row(2003, ItemType::AutoRestore, 5, 600, false);
  ItemInfo full(&capped, 5);
  // The return value is true even though the cap holds the value at 5, so true does not prove that
  // the count grew.
  EXPECT_TRUE(full.ChangeAmount(4));
  EXPECT_EQ(full.RestoreAmount->NowValue(), 5);
  const ItemData still = Row(2004, ItemType::AutoRestore, 5, 0);
  EXPECT_FALSE(ItemInfo(&still, 1).RestoreAmount);
}

TEST_F(ItemTest, ACountdownItemStartsAtItsInitialTimeAndIsExtended) {
  const ItemData row = Row(4001, ItemType::AutoTiming);
  ItemInfo item(&row, 0);
  ASSERT_TRUE(item.TimingAmount);
  // The time comes from the row's InitAmount of 300, not from the amount of 0 passed to the
  // constructor.
  EXPECT_EQ(item.TimingAmount->RemainTime(), 300);
  SetNow(DateTime{Now().value + std::chrono::seconds(200)});
  EXPECT_TRUE(item.ChangeAmount(300));
  // 200 of the 300 seconds are gone, and the 100 left plus 300 make 400.
  EXPECT_EQ(item.TimingAmount->RemainTime(), 400);
  SetNow(DateTime{Now().value + std::chrono::seconds(1000)});
  EXPECT_TRUE(item.ChangeAmount(300));
  // The 400 seconds ran out 600 seconds ago; that deficit is not taken off the new 300.
  EXPECT_EQ(item.TimingAmount->RemainTime(), 300) << "an expired countdown starts again from now";
  EXPECT_EQ(item.Amount, 0);
}

TEST_F(ItemTest, OnlyAnUnlockedItemThePlayerHoldsCanBeSelected) {
  Client& c = StartClient();
  ItemData row = Row(3001, ItemType::Prop);
  row.UnlockLevel = 3;
  struct Case {
    int32_t progressLevel;
    int32_t amount;
    bool selected;
  };
  // Reaching the row's UnlockLevel of 3 exactly is enough. The other two cases each break one
  // condition, the level or the amount held.
  for (const Case test : {Case{3, 1, true}, Case{2, 1, false}, Case{3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << test.progressLevel << ", amount " << test.amount);
    c.Game->UnlockLevelIndex = test.progressLevel;
    ItemInfo item(&row, test.amount);
    item.SetIsSelected(true);
    EXPECT_EQ(item.IsSelected(), test.selected);
  }
  // A flag set while unlocked is cleared when read after the level fell back.
  c.Game->UnlockLevelIndex = 3;
  ItemInfo item(&row, 1);
  item.SetIsSelected(true);
  c.Game->UnlockLevelIndex = 1;
  // This read is needed for the next check. If it merely answered false without clearing the flag,
  // the selection would come back once the level is 3 again.
  EXPECT_FALSE(item.IsSelected());
  c.Game->UnlockLevelIndex = 3;
  EXPECT_FALSE(item.IsSelected());
}

TEST_F(ItemTest, ThePriceComesFromTheCostPairAndABrokenCostIsReportedOnEveryRead) {
  StartClient();
  ItemData row = Row(3001, ItemType::Prop);
  // Cost is a pair of item id and amount, here 25 of item 1001. A single number, as set further
  // down, is not a price.
  row.Cost = {1001, 25};
  ItemInfo priced(&row, 1);
  ASSERT_TRUE(priced.Cost());
  EXPECT_EQ(priced.Cost()->GetItemEnum(), ItemEnum::Coin);
  EXPECT_EQ(priced.Cost()->Amount, 25);
  EXPECT_EQ(priced.Format(), "1 Coin");

  row.Cost = {1001};
  ItemInfo broken(&row, 1);
  Engine::Log::Capture log;
  EXPECT_EQ(broken.Cost(), nullptr);
  EXPECT_EQ(broken.Cost(), nullptr);
  // Two reads must give two equal lines: the failure is not remembered, so each call to Cost logs
  // it again.
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Item Cost is Error!"), 2);
}

TEST_F(ItemTest, RecordsWithoutARowAreLoggedAndUnusable) {
  StartClient();
  struct Case {
    // The item is made through a function so that its constructor runs inside the log capture
    // opened in the loop; an item built in the table itself would log too early to be seen.
    std::function<std::unique_ptr<ItemInfo>()> make;
    const char* error;
  };
  const Case cases[] = {
      {[] { return std::make_unique<ItemInfo>(nullptr, 5); }, "Item Data is not Exist!"},
      {[] { return std::make_unique<ItemInfo>(ItemEnum(7777)); }, "Item Data is not Exist!"},
      {[] { return std::make_unique<ItemInfo>(Plugin::Json::JArray::Parse("[1001]")); }, "Item Info Error: [1001]"},
      {[] { return std::make_unique<ItemInfo>(Plugin::Json::JArray::Parse("[7777,1]")); },
       "Item Data is not Exist! ItemEnum: 7777"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.error);
    Engine::Log::Capture log;
    const auto item = test.make();
    EXPECT_TRUE(log.Contains(test.error));
    EXPECT_FALSE(item->Data);
    // Without a row even a positive change is refused.
    EXPECT_FALSE(item->ChangeAmount(5));
  }
  const ItemInfo fromArray(Plugin::Json::JArray::Parse("[1001,40]"));
  EXPECT_EQ(fromArray.GetItemEnum(), ItemEnum::Coin);
  EXPECT_EQ(fromArray.Amount, 40);
}

TEST_F(ItemTest, TheItemTableListsVisibleRowsAndUnknownIconsAreLoggedOnEveryCall) {
  Client& c = StartClient();
  ASSERT_TRUE(c.Item->GetItem(ItemEnum::Coin));
  EXPECT_EQ((*c.Item)[ItemEnum::NoAd]->Name, "No Ads");
  EXPECT_EQ(c.Item->GetItem(ItemEnum(7777)), nullptr);
  // The tables here are the shipped ones, so a second visible currency row would fail this.
  ASSERT_EQ(c.Item->GetItems(ItemType::Currency).size(), 1u);
  EXPECT_TRUE(c.Item->GetItems(ItemType::Ad).empty()) << "the remove-ads entitlement is hidden";

  Engine::Log::Capture log;
  EXPECT_EQ(c.Icon->GetIcon(424242), nullptr);
  EXPECT_EQ((*c.Icon)[424242], nullptr);
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Not exist icon: 424242"), 2);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
