// The inventory: one entry per item row, its saved form, AddItem's analytics and saving, rewards.
#include <string>

#include "EconomyTestKit.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModGame.h"
#include "engine/core/Log.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient::Testing {
namespace {

constexpr ItemEnum kHammer = ItemEnum(3001);
constexpr ItemEnum kEnergy = ItemEnum(2001);
constexpr ItemEnum kBoost = ItemEnum(4001);

class BagTest : public EconomyTest {
 protected:
  // A started client whose item table also has a prop, a refilling energy and a countdown, with `saved`
  // as ModBag's member of the archive.
  Client& StartWithItems(const std::string& saved) {
    // The text is pasted in unescaped, so it must be a complete JSON object. The file has to exist
    // before StartClient, which loads it.
    WriteFile(MainFile(), Encrypted(R"({"ModBag":)" + saved + R"(,"ModGame":{"UnlockLevelIndex":4}})"));
    Client& c = StartClient();
    // Hammer starts at 2 with a maximum of 10, Energy is full at 5 and regains one per 600
    // seconds, and Boost starts with 300 seconds. The amounts in the tests below rest on these
    // rows.
    ItemData hammer{3001, "Hammer", "", int32_t(ItemType::Prop), 2, 10, 0, false, 1, 3, {1001, 20}, false, ""};
    ItemData energy{2001, "Energy", "", int32_t(ItemType::AutoRestore), 5, 5, 600, false, 1, 0, {}, false, ""};
    ItemData boost{4001, "Boost", "", int32_t(ItemType::AutoTiming), 300, 0, 0, false, 1, 0, {}, false, ""};
    for (const ItemData& row : {hammer, energy, boost}) c.Item->ItemDatas[ItemEnum(row.Id)] = row;
    c.Game->UnlockLevelIndex = 1;  // as at the start of a run: ModGame loads after the inventory
    // The first load ran before the three rows were in the table, so the inventory is loaded again
    // to match the saved entries with them.
    Reload();
    return c;
  }
};

TEST_F(BagTest, AFreshInventoryHoldsEveryItemRowAtItsInitialAmount) {
  Client& c = StartWithItems("{}");
  ASSERT_EQ(c.Bag->ItemInfos.size(), c.Item->ItemDatas.size());
  for (const auto& [id, row] : c.Item->ItemDatas) {
    SCOPED_TRACE(row.Name);
    const BagItemInfo* entry = c.Bag->GetItem(id);
    // The assertion on the next line ends the test on a null entry, before the pointer is used.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Amount, row.InitAmount);
    EXPECT_TRUE(entry->IsNew);
  }
  EXPECT_EQ(c.Bag->GetItem(kEnergy)->RestoreAmount->NowValue(), 5);
  EXPECT_EQ(c.Bag->GetItem(kBoost)->TimingAmount->RemainTime(), 300);
  ASSERT_EQ(c.Bag->GetItems(ItemType::Prop).size(), 1u);
}

TEST_F(BagTest, SavedEntriesComeBackAndEntriesForRowsThatAreGoneAreDropped) {
  // The saved refill spans 1800 seconds, three periods of 600, to go from 2 to the full 5. Of
  // these, 700 have passed, which is one whole period, so the value loads as 3.
  const int64_t now = Plugin::Util::Utility::Stamp_NowDateTime();
  const std::string energy = R"({"Amount":5,"RestoreValue":2,"RestoreStart":)" + std::to_string(now - 700) +
                             R"(,"RestoreEnd":)" + std::to_string(now + 1100) + "}";
  Client& c = StartWithItems(R"({"1001":{"Amount":120,"New":false,"CostCount":3},"3001":{"Amount":4,"Selected":true},)"
                             R"("2001":)" + energy + R"(,"777":{"Amount":9},"coins":{"Amount":1}})");
  EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 120);
  EXPECT_FALSE(c.Bag->GetItem(ItemEnum::Coin)->IsNew);
  EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->CostCount, 3);
  // The hammer unlocks at level 4 and ModGame loads after the inventory: the selection must survive that.
  EXPECT_TRUE(c.Bag->GetItem(kHammer)->IsSelected());
  EXPECT_EQ(c.Bag->GetItem(kEnergy)->RestoreAmount->NowValue(), 3) << "one period passed since the save";
  EXPECT_EQ(c.Bag->GetItem(ItemEnum(777)), nullptr);

  // Writing the inventory out again shows that the entry without a row is gone for good, and that
  // the refilled 3 is stored in place of the old 2.
  const JObjectPtr written = c.Bag->ToJson();
  EXPECT_TRUE((*written)["777"]->IsNone());
  EXPECT_EQ(written->Get("1001.Amount")->OptInt(0), 120);
  EXPECT_TRUE(written->Get("3001.Selected")->OptBool(false));
  EXPECT_EQ(written->Get("2001.RestoreValue")->OptInt(0), 3);
}

// The event depends on the item: coins report Coin_Add, a prop reports Tool_Add with its id as the
// name. The test never asks for a save, so the stored 150 shows that AddItem does so itself.
TEST_F(BagTest, AddingItemsReportsTheSourceAndSavesTheInventory) {
  Client& c = StartWithItems(R"({"1001":{"Amount":100},"3001":{"Amount":9}})");
  EXPECT_TRUE(c.Bag->AddItem(ItemEnum::Coin, 50, "IAP"));
  EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 150);
  ASSERT_EQ(sdk->Named("Coin_Add").size(), 1u);
  EXPECT_EQ(sdk->Named("Coin_Add")[0]->params->ToString(),
            R"({"add_reason":"IAP","add_count":50,"count_before":100,"count_after":150})");
  EXPECT_EQ(Saved()->Get("ModBag.1001.Amount")->OptInt(0), 150);

  // count_after is the plain sum even where the maximum caps the amount.
  EXPECT_TRUE(c.Bag->AddItem(kHammer, 5, "Shop"));
  EXPECT_EQ(c.Bag->GetItem(kHammer)->Amount, 10);
  ASSERT_EQ(sdk->Named("Tool_Add").size(), 1u);
  EXPECT_EQ(sdk->Named("Tool_Add")[0]->params->ToString(),
            R"({"tool_name":"3001","add_reason":"Shop","add_count":5,"count_before":9,"count_after":14})");

  // Spending goes through the refilling value of a refilling item.
  EXPECT_TRUE(c.Bag->AddItem(kEnergy, -2, "Play"));
  // The archive has no entry for Energy, so it starts at its initial 5 and spending 2 leaves 3.
  EXPECT_EQ(c.Bag->GetItem(kEnergy)->RestoreAmount->NowValue(), 3);
}

// An amount of 0, spending 101 out of 100 and an id without a row each return false. The checks
// after the loop show that none of them changed the coins, created an entry or sent Coin_Add.
TEST_F(BagTest, AddItemRefusesNothingAnOverdraftAndUnknownItems) {
  Client& c = StartWithItems(R"({"1001":{"Amount":100}})");
  struct Case {
    ItemEnum id;
    int32_t amount;
    const char* error;  // "" for none
  };
  const Case cases[] = {
      {ItemEnum::Coin, 0, ""},
      {ItemEnum::Coin, -101, ""},
      {ItemEnum(9999), 10, "Item 9999 not exist! ItemEnum: 9999"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.amount);
    Engine::Log::Capture log;
    EXPECT_FALSE(c.Bag->AddItem(test.id, test.amount, "Test"));
    // An empty text means the log is not looked at, not that it has to be silent.
    if (*test.error) {
      EXPECT_TRUE(log.Contains(test.error));
    }
  }
  EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, 100);
  EXPECT_EQ(c.Bag->GetItem(ItemEnum(9999)), nullptr);
  EXPECT_TRUE(sdk->Named("Coin_Add").empty());
}

TEST_F(BagTest, ARemoveAdsRewardSwitchesAdvertisingOffEvenWithAnAmountOfZero) {
  Client& c = StartWithItems("{}");
  ASSERT_FALSE(c.Ad->IsRemoveAd());
  // AddItem refuses an amount of 0, so the removal of ads cannot hang on its success. The coins in
  // the same list must still be added.
  c.Bag->AddRewards({std::make_shared<RewardItemInfo>(ItemEnum::NoAd, 0),
                     std::make_shared<RewardItemInfo>(ItemEnum::Coin, 30)},
                    "IAP");
  EXPECT_TRUE(c.Ad->IsRemoveAd());
  EXPECT_TRUE(c.Ad->isRemoveAd) << "for good, not for this run";
  // NowAmount reads what the inventory holds, here the 30 just added, and not the 5 this reward
  // was built with.
  const RewardItemInfo coins(ItemEnum::Coin, 5);
  EXPECT_EQ(coins.NowAmount(), 30);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
