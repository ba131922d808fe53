// The piggy bank: tiers by balance, deposits up to the highest limit, breaking it by purchase through the
// stand-in, and an empty tier table.
#include <string>

#include "EconomyTestKit.h"
#include "client/ModBag.h"
#include "client/ModBank.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"

namespace Kestrune::GameClient::Testing {
namespace {

using BankTest = EconomyTest;

// A balance equal to a limit still belongs to that tier: 300 picks the 300 tier, 301 moves on to
// 600. Past the last limit, as with 1200, the last tier stays current instead of there being none.
TEST_F(BankTest, TheCurrentTierIsTheFirstWhoseLimitHoldsTheBalance) {
  Client& c = StartClient();  // the shipped tiers: 300, 600, 1000
  struct Case {
    int32_t balance;
    int32_t limit;
    const char* tip;
  };
  const Case cases[] = {
      {0, 300, "Add at least 300 coins to the\nPiggy Bank to buy it at a great deal!"},
      {300, 300, "Break Piggy Bank to collect coins\nor save more coins for best deal!"},
      {301, 600, "Break Piggy Bank to collect coins\nor save more coins for best deal!"},
      {1000, 1000, "Piggy Bank is full\nBreak it now for best deal!"},
      {1200, 1000, "Piggy Bank is full\nBreak it now for best deal!"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.balance);
    c.Bank->Balance = test.balance;
    // Stops the test when no tier is found, because the next line dereferences the pointer.
    ASSERT_TRUE(c.Bank->CurrentBankInfo());
    EXPECT_EQ(c.Bank->CurrentBankInfo()->Data.Limit, test.limit);
    EXPECT_EQ(c.Bank->TransferTip(), test.tip);
    // Breaking opens at the lowest limit and saving closes at the highest. So 0 can only be saved
    // to, 300 and 301 allow both, and 1000 or more can only be broken.
    EXPECT_EQ(c.Bank->CanTransfer(), test.balance >= 300);
    EXPECT_EQ(c.Bank->CanWithdraw(), test.balance < 1000);
  }
  // Progress is measured against the highest limit, not the current tier: 250 / 1000 = 0.25.
  c.Bank->Balance = 250;
  EXPECT_FLOAT_EQ(c.Bank->WithdrawProgress(), 0.25f);
}

// Here Withdraw moves coins into the bank, 50 at a time. 980 + 50 would be 1030 and is cut to
// 1000, and a full bank still answers true with its balance unchanged.
TEST_F(BankTest, DepositsNeedProgressLevelFiveAndStopAtTheHighestLimit) {
  Client& c = StartClient();
  struct Case {
    int32_t level;
    bool iapEnabled;
    int32_t balance;
    bool deposited;
    int32_t after;
  };
  const Case cases[] = {
      {4, true, 0, false, 0},   {5, false, 0, false, 0},     {5, true, 0, true, 50},
      {5, true, 980, true, 1000}, {5, true, 1000, true, 1000},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "level " << test.level << ", balance " << test.balance);
    c.Game->UnlockLevelIndex = test.level;
    c.Config->IAPEnable = test.iapEnabled;
    c.Bank->Balance = test.balance;
    // Starts empty, so a callback that never runs fails the comparison instead of passing as
    // false. No frame is stepped, so the answer has to come during the call.
    std::optional<bool> result;
    c.Bank->Withdraw([&result](bool ok) { result = ok; });
    EXPECT_EQ(result, test.deposited);
    EXPECT_EQ(c.Bank->Balance, test.after);
  }
  Seconds(1.6f);  // saves within a second of the last write wait for the deferred one
  // The last row left 1000, so that is the balance the deferred save has to hold.
  EXPECT_EQ(Saved()->Get("ModBank.Balance")->OptInt(0), 1000);
}

TEST_F(BankTest, BreakingTheBankPaysTheWholeBalanceOutAsCoinsOnlyWhenPaid) {
  struct Case {
    Sdk::SdkMode mode;
    bool paid;
  };
  for (const Case test : {Case{Sdk::SdkMode::Auto, true}, Case{Sdk::SdkMode::Deny, false}}) {
    SCOPED_TRACE(test.paid ? "paid" : "refused");
    // Each round begins without an archive, so the second client does not load what the first one
    // saved.
    std::filesystem::remove(MainFile());
    Client& c = StartClient();
    Sdk::Desktop().SetMode(test.mode);
    c.Bank->Balance = 450;
    const int32_t coins = c.Bag->GetItem(ItemEnum::Coin)->Amount;
    std::optional<bool> result;
    c.Bank->Transfer([&result](bool ok) { result = ok; }, "Main");
    // Long enough for the purchase to be answered and for the deferred save to reach the file read
    // below.
    Seconds(3.0f);
    EXPECT_EQ(result, test.paid);
    EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, coins + (test.paid ? 450 : 0));
    EXPECT_EQ(c.Bank->Balance, test.paid ? 0 : 450);
    if (test.paid) {
      // The default is -1 so that a missing key cannot pass for a saved 0.
      EXPECT_EQ(Saved()->Get("ModBank.Balance")->OptInt(-1), 0);
      EXPECT_EQ(Saved()->Get("ModBag.1001.Amount")->OptInt(0), coins + 450);
    }
  }
  // Below the lowest tier there is nothing to buy.
  Client& c = StartClient();
  // One coin short of the lowest limit of 300. The refusal arrives inside the call, without a
  // frame being stepped.
  c.Bank->Balance = 299;
  std::optional<bool> result;
  c.Bank->Transfer([&result](bool ok) { result = ok; }, "Main");
  EXPECT_EQ(result, false);
}

TEST_F(BankTest, AnEmptyTierTableLeavesABankThatCanNotBeUsedButNeverFails) {
  Client& c = StartClient();
  c.Bank->BankDatas.clear();
  // Level 9 is above the deposit level of five, so that progress is not the reason for a refusal.
  c.Game->UnlockLevelIndex = 9;
  Reload();
  c.Bank->Balance = 120;
  EXPECT_EQ(c.Bank->CurrentBankInfo(), nullptr);
  EXPECT_EQ(c.Bank->TransferMinLimit(), 0);
  EXPECT_EQ(c.Bank->WithdrawMaxLimit(), 0);
  // With a highest limit of 0, progress has to come out as 0 and not as the result of a division
  // by zero.
  EXPECT_EQ(c.Bank->WithdrawProgress(), 0.0f);
  EXPECT_FALSE(c.Bank->IsUnlock());
  EXPECT_FALSE(c.Bank->CanTransfer());
  EXPECT_FALSE(c.Bank->CanWithdraw());
  EXPECT_FALSE(c.Bank->HasStoreID("com.kestrune.toys.piggy300"));
  // A list instead of a single flag: it also shows a callback that is called twice or not at all.
  std::vector<bool> results;
  c.Bank->Withdraw([&results](bool ok) { results.push_back(ok); });
  c.Bank->Transfer([&results](bool ok) { results.push_back(ok); }, "Main");
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(c.Bank->Balance, 120);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
