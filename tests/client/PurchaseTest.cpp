// Store purchases through the stand-in's auto and deny modes and its payment dialog: when the caller hears
// the result, what is reported and saved, which products are consumed, and what a restore may grant again.
#include <functional>
#include <string>
#include <vector>

#include "ServicesTestKit.h"
#include "client/ModAd.h"
#include "client/ModBag.h"
#include "client/ModIAP.h"
#include "client/ModPlayer.h"

namespace Kestrune::GameClient::Testing {
namespace {

using PurchaseTest = ServicesTest;

// Buys and restores products through the purchase module and follows each result to the caller's
// callback, the UI texts, the reports and the saved totals. A purchase goes out as "purchases",
// and a consumable needs a further "consumable" answer before it counts as paid; a restore goes
// out as "queryPurchases". Tests use StartFreshClient where no earlier archive may interfere, and
// StartClient again where the archive must carry over.
constexpr int32_t kCoinPouch = 1001;  // consumable, 0.99
constexpr int32_t kCoinChest = 1002;  // consumable, 4.99
constexpr int32_t kRemoveAds = 1006;  // non-consumable, 2.99

// Starts buying a product as the shop would; heard gets the callback's result.
void Buy(Client& c, int32_t product, std::vector<bool>& heard) {
  IAPInfo* info = c.IAP->GetIAP(product);
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on with an
  // empty heard.
  ASSERT_NE(info, nullptr);
  // Name and source have to be set before Consumable runs, because the click report carries them
  // as iap_order_name and order_entrance.
  info->Name = info->Data.Name;
  info->FromPath = "Shop";
  // The vector is held by reference and filled frames later, so it must outlive the purchase.
  info->Consumable([&heard](bool ok) { heard.push_back(ok); });
}

TEST_F(PurchaseTest, PaidCancelledAndFailedPurchasesReachTheCallerWithTheirResult) {
  struct Case {
    const char* name;
    Sdk::SdkMode mode;
    bool cancel;  // the player cancels the store's payment dialog
    bool consumedAnswer;
    bool paid;
    size_t consumeCalls;
  };
  const std::vector<Case> cases = {
      {"paid", Sdk::SdkMode::Auto, false, true, true, 1},
      {"cancelled", Sdk::SdkMode::Normal, true, true, false, 0},
      {"refused", Sdk::SdkMode::Deny, false, true, false, 0},
      {"paid but not consumed", Sdk::SdkMode::Auto, false, false, false, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Client& c = StartFreshClient();
    desktop->SetMode(test.mode);
    // An empty answer makes the consume step fail after the payment went through. The caller then
    // hears a failure, though one consume call was made.
    if (!test.consumedAnswer) sdk->answers["consumable"] = "";
    sdk->records.clear();
    ui->clear();
    std::vector<bool> heard;
    Buy(c, kCoinPouch, heard);
    // Read before any frame runs, so the flag must be set by the request itself.
    EXPECT_TRUE(c.IAP->IsConsuming);
    EXPECT_EQ(*ui, std::vector<std::string>{"wait: Loading..."});
    if (test.cancel) {
      // The payment dialog needs a frame to open before it can be cancelled.
      Frames(1);
      desktop->Store().Cancel();
    }
    Frames(6);
    const std::string result = test.paid ? "wait info: Purchase Successful" : "wait info: Purchase Failed";
    EXPECT_EQ(*ui, (std::vector<std::string>{"wait: Loading...", result, "wait hidden after 2"}));
    // Paid goods are the caller's at once; a failure is told when its message has gone.
    EXPECT_EQ(heard, test.paid ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_TRUE(c.IAP->IsConsuming) << "interstitials wait while the result shows";
    // Outlasts the two seconds the result stays on screen. Only then does a failure reach the
    // caller, and only then is the consuming flag dropped.
    Seconds(2.0f);
    EXPECT_EQ(heard, std::vector<bool>{test.paid});
    EXPECT_FALSE(c.IAP->IsConsuming);

    EXPECT_EQ(sdk->Sent("purchases").size(), 1u);
    EXPECT_EQ(sdk->Sent("consumable").size(), test.consumeCalls);
    const auto click = sdk->Reports("IAP_Any_Click");
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0]->ToString(),
              R"({"iap_good_id":"com.kestrune.toys.coins500","iap_order_name":"Coin Pouch","order_entrance":"Shop","pay_amount":0.99})");
    const auto outcome = sdk->Reports(test.paid ? "IAP_Any_Success" : "IAP_Any_Failed");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_TRUE((*outcome[0])["if_first"]->OptBool(false));
    // A failed attempt does not use up the first purchase: the flag stays true, and the failure
    // report above also says if_first.
    EXPECT_EQ(c.IAP->IsFirstIAP, !test.paid);
    // The recorded answers are shared by all cases, so the empty consume answer must not reach a
    // later one.
    sdk->answers.clear();
  }
}

TEST_F(PurchaseTest, TheFirstPurchaseIsMarkedOnceAndEveryPriceAddsUp) {
  Client& c = StartClient();
  std::vector<bool> heard;
  Buy(c, kCoinPouch, heard);
  Seconds(3.0f);
  const int64_t firstPay = c.IAP->FirstPayTime;
  EXPECT_NE(firstPay, 0);
  Buy(c, kCoinChest, heard);
  Seconds(3.0f);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));

  const auto success = sdk->Reports("IAP_Any_Success");
  ASSERT_EQ(success.size(), 2u);
  EXPECT_TRUE((*success[0])["if_first"]->OptBool(false));
  EXPECT_FALSE((*success[1])["if_first"]->OptBool(true));
  // The time noted after the first purchase must survive the second, and the property is sent once
  // only.
  EXPECT_EQ(c.IAP->FirstPayTime, firstPay);
  EXPECT_EQ(sdk->Property("first_pay_time"), std::vector<std::string>{std::to_string(firstPay)});
  // Each purchase reports the running total, not its own price: 0.99, then 0.99 + 4.99 = 5.98.
  EXPECT_EQ(sdk->Property("acc_pay"), (std::vector<std::string>{"0.99", "5.98"}));
  EXPECT_DOUBLE_EQ(c.IAP->TotalPayAmount, 5.98);
}

TEST_F(PurchaseTest, APaidPurchaseIsWrittenAtOnceSoLeavingDuringTheResultLosesNothing) {
  Client& c = StartClient();
  std::vector<bool> heard;
  Buy(c, kCoinPouch, heard);
  // Stops at the first frame in which the caller has heard, so the kill below falls while the
  // result is showing. The limit of 20 keeps a callback that never comes from hanging the test.
  for (int frame = 0; frame < 20 && heard.empty(); ++frame) Frames(1);
  ASSERT_EQ(heard, std::vector<bool>{true});
  ASSERT_TRUE(c.IAP->IsConsuming) << "the result is still on screen";
  DestroyClient();  // the game is killed, no quit save

  Client& again = StartClient();
  EXPECT_DOUBLE_EQ(again.IAP->TotalPayAmount, 0.99);
  EXPECT_FALSE(again.IAP->IsFirstIAP);
  EXPECT_NE(again.IAP->FirstPayTime, 0);
}

TEST_F(PurchaseTest, RemoveAdsIsNotConsumedSoTheSilentRestoreOfANewInstallSwitchesAdsOff) {
  Client& first = StartClient();
  first.Player->RemoveAds();
  Seconds(3.0f);
  EXPECT_TRUE(first.Ad->isRemoveAd);
  EXPECT_EQ(sdk->Sent("purchases").size(), 1u);
  EXPECT_TRUE(sdk->Sent("consumable").empty()) << "a lasting product stays in the player's store account";

  // A new install: the save archive is gone, the store still knows the purchase.
  Client& c = StartFreshClient();
  // Makes sure the new install really starts with ads on; otherwise the restore would prove
  // nothing.
  ASSERT_FALSE(c.Ad->IsRemoveAd());
  ui->clear();
  c.Player->RestoreIAP(false);
  Seconds(1.5f);
  EXPECT_TRUE(sdk->Sent("queryPurchases").empty()) << "two seconds after the main screen";
  // 1.5 s and 1.0 s enclose the two-second delay, so the query must go out between them.
  Seconds(1.0f);
  const auto query = sdk->Sent("queryPurchases");
  ASSERT_EQ(query.size(), 1u);
  EXPECT_EQ(query[0].Str(0), R"({"type":1})");
  Frames(3);
  EXPECT_TRUE(c.Ad->IsRemoveAd());
  EXPECT_TRUE(desktop->AdsRemoved());
  EXPECT_TRUE(ui->empty()) << "a silent restore shows nothing";
}

TEST_F(PurchaseTest, ARestoreNeverGrantsConsumablesAgain) {
  struct Case {
    const char* answer;
    bool restored;
  };
  // Consumables alone, an empty list and an empty answer all count as nothing to restore. In the
  // mixed list only the ad removal takes effect, and the coin count must still not move.
  const Case cases[] = {
      {R"({"Result":["com.kestrune.toys.coins500","com.kestrune.toys.piggy300"]})", false},
      {R"({"Result":[]})", false},
      {"", false},
      {R"({"Result":["com.kestrune.toys.coins500","com.kestrune.toys.removeads"]})", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.answer);
    Client& c = StartFreshClient();
    const int32_t coins = c.Bag->GetItem(ItemEnum::Coin)->Amount;
    sdk->answers["queryPurchases"] = test.answer;
    ui->clear();
    c.Player->RestoreIAP(true);
    Seconds(3.0f);
    EXPECT_EQ(c.Ad->IsRemoveAd(), test.restored);
    EXPECT_EQ(c.Bag->GetItem(ItemEnum::Coin)->Amount, coins) << "coins bought once are not handed out again";
    std::vector<std::string> expected = {"wait: Loading...", "wait hidden after 0"};
    // The wait shows and hides in every case; the tip is added only when nothing came back.
    if (!test.restored) expected.push_back("tip: Nothing to Restore");
    EXPECT_EQ(*ui, expected);
  }
}

TEST_F(PurchaseTest, AQueryBeforeThePricesArriveIsAskedAgainForItsTypeWhenTheyCome) {
  // Set before the start, because that is when prices are fetched. Going back to Auto afterwards
  // lets later requests succeed.
  desktop->SetMode(Sdk::SdkMode::Deny);  // no prices
  Client& c = StartClient();
  desktop->SetMode(Sdk::SdkMode::Auto);
  ASSERT_FALSE(c.IAP->IsIAPInited);
  std::vector<bool> heard;
  c.IAP->QueryPurchases(IAPType::NonConsumable, [&heard](bool ok) { heard.push_back(ok); });
  // Without prices the caller hears false at once and no request goes out, but the type asked for
  // is remembered.
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(sdk->Sent("queryPurchases").empty());

  c.Vesk->OnEvent("IAP.Update", "");
  EXPECT_TRUE(c.IAP->IsIAPInited) << "even an empty price list counts";
  // No frame runs after the event, so the remembered query must be sent while the event is
  // handled.
  const auto query = sdk->Sent("queryPurchases");
  ASSERT_EQ(query.size(), 1u);
  EXPECT_EQ(query[0].Str(0), R"({"type":1})");
  // A second price update finds nothing remembered, so the query is not repeated.
  c.Vesk->OnEvent("IAP.Update", "{}");
  EXPECT_EQ(sdk->Sent("queryPurchases").size(), 1u) << "asked once";
}

TEST_F(PurchaseTest, APriceIsTheStoreTextWhenItSentOneElseDollarsAndTheUsPrice) {
  // Given before the start so that the first price fetch includes it. Only one product gets a
  // text, which leaves the coin pouch to fall back to "$" and 0.99.
  desktop->SetPriceTexts(JObject::Parse(R"({"com.kestrune.toys.removeads":"HK$23.00"})"));
  Client& c = StartClient();
  EXPECT_TRUE(c.IAP->IsIAPInited);
  EXPECT_EQ(c.IAP->GetIAP(kRemoveAds)->LocalPrice(), "HK$23.00");
  EXPECT_EQ(c.IAP->GetIAP(kCoinPouch)->LocalPrice(), "$0.99");
  EXPECT_EQ(c.IAP->GetIAP(9999), nullptr);
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
