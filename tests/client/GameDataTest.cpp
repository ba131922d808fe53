// The shipped game database: every table reads, keys are unique, references between tables hold, and every
// text the game shows has all three languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/data/BankData.h"
#include "client/data/IAPData.h"
#include "client/data/IconData.h"
#include "client/data/ItemData.h"
#include "client/data/LevelData.h"
#include "client/data/LocalizationData.h"
#include "client/data/ShopItemData.h"
#include "client/data/TaskData.h"
#include "framework/TableReader.h"

namespace Kestrune::GameClient::Testing {
namespace {

using Framework::TableReader::ReadAll;

// Indexes rows by the member that key points to. emplace keeps the row already stored when a key
// repeats, so a duplicate is a non-fatal failure and the map that comes back holds the first of
// the two rows. The key type needs operator< for the map and operator<< for the message.
template <typename Record, typename Key>
std::map<Key, Record> ByKey(const std::vector<Record>& rows, Key Record::*key) {
  std::map<Key, Record> byKey;
  for (const Record& row : rows) EXPECT_TRUE(byKey.emplace(row.*key, row).second) << "duplicate key " << row.*key;
  return byKey;
}

TEST(GameDataTest, EveryTableReadsWithUniqueKeys) {
  // A table without rows would pass the uniqueness check without testing anything, so each size is
  // checked as well.
  EXPECT_GT(ByKey(ReadAll<LevelData>(), &LevelData::Id).size(), 0u);
  EXPECT_GT(ByKey(ReadAll<ItemData>(), &ItemData::Id).size(), 0u);
  EXPECT_GT(ByKey(ReadAll<IconData>(), &IconData::Id).size(), 0u);
  EXPECT_GT(ByKey(ReadAll<ShopItemData>(), &ShopItemData::Id).size(), 0u);
  // The task table is expected to be empty: the first row added to it fails here, and this line
  // then has to change with it.
  EXPECT_EQ(ByKey(ReadAll<TaskData>(), &TaskData::Id).size(), 0u);
  EXPECT_GT(ByKey(ReadAll<BankData>(), &BankData::Id).size(), 0u);
  EXPECT_GT(ByKey(ReadAll<IAPData>(), &IAPData::Id).size(), 0u);
  // The key is the English text itself, so two rows with the same English collide even if their
  // translations differ.
  EXPECT_GT(ByKey(ReadAll<LocalizationData>(), &LocalizationData::EN).size(), 0u);
}

TEST(GameDataTest, LevelsNameDistinctScenesAndExistingIconsInOneOrder) {
  const auto icons = ByKey(ReadAll<IconData>(), &IconData::Id);
  std::set<std::string> scenes;
  std::set<int> orders;
  int quiet = 0;
  for (const LevelData& level : ReadAll<LevelData>()) {
    SCOPED_TRACE(level.SceneName);
    EXPECT_TRUE(scenes.insert(level.SceneName).second);
    EXPECT_TRUE(orders.insert(level.OrderIndex).second);
    EXPECT_TRUE(icons.count(level.IconId));
    EXPECT_TRUE(level.Type == 1000 || level.Type == 2000);
    EXPECT_FALSE(level.SceneName.empty());
    EXPECT_NE(level.SceneName, "EmptyScene");
    // The comparison adds 0 or 1, which makes quiet the number of rows of type 2000.
    quiet += level.Type == 2000;
  }
  // The set holds distinct names, so a repeated scene does not help to reach 50.
  EXPECT_GE(scenes.size(), 50u);
  EXPECT_GT(quiet, 0);
}

TEST(GameDataTest, TheEconomyRowsTheGameReliesOnArePresent) {
  const auto items = ByKey(ReadAll<ItemData>(), &ItemData::Id);
  const auto icons = ByKey(ReadAll<IconData>(), &IconData::Id);
  const auto products = ByKey(ReadAll<IAPData>(), &IAPData::Id);
  const auto shop = ByKey(ReadAll<ShopItemData>(), &ShopItemData::Id);
  ASSERT_TRUE(items.count(1001));  // Coin
  ASSERT_TRUE(items.count(5001));  // NoAd
  for (const auto& [id, item] : items) EXPECT_TRUE(icons.count(item.IconId)) << id;

  ASSERT_TRUE(shop.count(2006));
  // map::at throws on a missing key, so the ASSERT before it ends the test first.
  const ShopItemData& removeAds = shop.at(2006);
  EXPECT_EQ(removeAds.Goods, (std::vector<int32_t>{5001, 1}));
  ASSERT_TRUE(products.count(removeAds.IAPId));
  EXPECT_EQ(products.at(removeAds.IAPId).Type, 1);  // non-consumable: found again by the restore

  std::set<std::string> storeIds;
  for (const auto& [id, product] : products) EXPECT_TRUE(storeIds.insert(product.GPStoreID).second) << id;
  for (const auto& [id, entry] : shop) {
    SCOPED_TRACE(id);
    // Goods is a flat list of pairs with the item id first, as in {5001, 1}. An odd list such as
    // {5001, 1, 1001} would pass the id loop below, which steps by two and looks at indexes 0 and
    // 2; this check is what catches it.
    EXPECT_EQ(entry.Goods.size() % 2, 0u);
    EXPECT_TRUE(icons.count(entry.IconId));
    for (size_t i = 0; i < entry.Goods.size(); i += 2) EXPECT_TRUE(items.count(entry.Goods[i]));
    // Entries of other types may carry an IAPId without a product; it is not looked up for them.
    const bool paid = entry.Type == 1000 || entry.Type == 2000 || entry.Type == 3000 || entry.Type == 6000;
    if (paid) {
      EXPECT_TRUE(products.count(entry.IAPId));
    }
  }

  std::vector<int32_t> limits;
  for (const BankData& tier : ReadAll<BankData>()) {
    limits.push_back(tier.Limit);
    EXPECT_TRUE(products.count(tier.IAPId)) << tier.Id;
  }
  // Sorting makes the row order irrelevant, while the comparison stays exact: a fourth tier or a
  // repeated limit fails.
  std::sort(limits.begin(), limits.end());
  EXPECT_EQ(limits, (std::vector<int32_t>{300, 600, 1000}));
}

TEST(GameDataTest, EveryTextTheGameShowsHasAllThreeLanguages) {
  // Each entry must equal the EN column character for character, real line breaks included,
  // because it is used as the map key.
  const std::vector<std::string> shown = {
      "Loading", "Deleting your account...", "Delete Successful", "Delete Failed", "Sign In Success",
      "Sign In Failed", "Sign Out Success", "Sign Out Failed", "Please check your internet connection",
      "Ad is not Ready", "Ad video not finished", "Ad has been removed", "Purchase Successful", "Purchase Failed",
      "Nothing to Restore", "Have Fun", "Time is Up", "{0} not Enough", "Coin", "No Ads",
      "Add at least 300 coins to the\nPiggy Bank to buy it at a great deal!",
      "Break Piggy Bank to collect coins\nor save more coins for best deal!",
      "Piggy Bank is full\nBreak it now for best deal!", "Settings", "Music", "Sound", "Vibration", "Contact Us",
      "Terms of Service", "Privacy Policy", "Continue", "Paused", "Random", "Back", "Free Try", "Quiet Pack"};
  const auto texts = ByKey(ReadAll<LocalizationData>(), &LocalizationData::EN);
  for (const std::string& text : shown) {
    SCOPED_TRACE(text);
    const auto row = texts.find(text);
    // Stops the whole test at the first missing text, since row could not be dereferenced below.
    ASSERT_NE(row, texts.end());
    EXPECT_FALSE(row->second.ZH.empty());
    EXPECT_FALSE(row->second.ZHT.empty());
    // Texts with a placeholder or a line break keep them in every language.
    for (const char* kept : {"{0}", "\n"}) {
      // Presence is compared in both directions: "{0} not Enough" needs "{0}" in both translations
      // and must not gain a line break in either. How often a piece occurs is not compared.
      const bool inEnglish = text.find(kept) != std::string::npos;
      EXPECT_EQ(row->second.ZH.find(kept) != std::string::npos, inEnglish);
      EXPECT_EQ(row->second.ZHT.find(kept) != std::string::npos, inEnglish);
    }
  }
  // The second pass also covers rows outside the list above, but asks just for non-empty
  // translations.
  for (const auto& [english, row] : texts) {
    SCOPED_TRACE(english);
    EXPECT_FALSE(row.ZH.empty());
    EXPECT_FALSE(row.ZHT.empty());
  }
}

}  // namespace
}  // namespace Kestrune::GameClient::Testing
