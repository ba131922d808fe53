// The player's inventory: one entry per row of the item table, saved in the archive, with a write asked
// for whenever an amount changes. Rewards (bought shop entries, the piggy bank) come in through AddReward;
// a NoAd reward switches advertising off for good.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "client/ItemInfo.h"

namespace Kestrune::GameClient {

// An inventory entry: an item amount that asks ModBag to save on every change.
class BagItemInfo : public ItemInfo {
 public:
  BagItemInfo(const ItemData* data, int32_t amount);
  BagItemInfo(ItemEnum id, int32_t amount);
  explicit BagItemInfo(ItemEnum id);
  explicit BagItemInfo(const Plugin::Json::JArrayPtr& info);
  explicit BagItemInfo(const ItemInfo& other);

  void SaveInfo(int64_t oldAmount, int64_t newAmount);

 private:
  void subscribe();
};

// An item id and an amount to hand out.
class RewardItemInfo : public BagItemInfo {
 public:
  using BagItemInfo::BagItemInfo;

  // What the player holds of the item now; 0 (logged) when the bag has no entry.
  int32_t NowAmount() const;
};

using RewardList = std::vector<std::shared_ptr<RewardItemInfo>>;

class ModBag : public IModBase {
 public:
  std::map<ItemEnum, std::unique_ptr<BagItemInfo>> ItemInfos;

  BagItemInfo* GetItem(ItemEnum id) const;
  BagItemInfo* operator[](ItemEnum id) const { return GetItem(id); }
  // By item id.
  std::vector<BagItemInfo*> GetItems(ItemType type) const;

  // Changes one amount; fromPath names the source for analytics. False for 0, for an id not in the item
  // table and for a spend larger than the holding.
  bool AddItem(ItemEnum id, int32_t amount, const std::string& fromPath);
  bool AddReward(const RewardItemInfo& reward, const std::string& fromPath);
  void AddRewards(const RewardList& rewards, const std::string& fromPath);

  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void InitEnd() override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
};

}  // namespace Kestrune::GameClient
