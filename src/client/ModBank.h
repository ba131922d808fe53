// The piggy bank: coins collected by fixed deposits up to the highest tier's limit, paid out into the
// inventory when the player buys the bank. The tier matching the balance decides which product is sold.
// Restored purchases of bank products reach it through the shop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/IModBase.h"
#include "client/ModEvent.h"
#include "client/data/BankData.h"

namespace Kestrune::GameClient {

class IAPInfo;

namespace ConstDefine {
inline constexpr int32_t PiggyBankUnlockLevel = 5;
inline constexpr int32_t PiggyBankOnceAdd = 50;
}  // namespace ConstDefine

class BankInfo {
 public:
  explicit BankInfo(BankData data) : Data(std::move(data)) {}

  const BankData Data;

  int32_t Index() const { return Data.Id; }
  // Null when the product is not in the table.
  IAPInfo* GetIAPInfo() const;
};

class ModBank : public IModBase {
 public:
  std::map<int32_t, BankData> BankDatas;
  std::map<int32_t, std::unique_ptr<BankInfo>> BankInfos;
  int32_t Balance = 0;
  bool HasDailyShow = false;

  // The tiers by Limit, ascending.
  const std::vector<BankInfo*>& BankInfoList();
  // Progress level 5 or more, purchases enabled, and at least one tier to fill.
  bool IsUnlock();
  // 0 without tiers.
  int32_t TransferMinLimit();
  int32_t WithdrawMaxLimit();
  bool CanTransfer();
  bool CanWithdraw();
  // 0 without tiers.
  float WithdrawProgress();
  // The first tier whose Limit is at least the balance, the highest above all; null without tiers.
  BankInfo* CurrentBankInfo();
  std::string TransferTip();

  // A deposit of 50 coins, up to the highest limit.
  void Withdraw(std::function<void(bool)> onDone);
  // Breaks the bank by buying the current tier's product.
  void Transfer(std::function<void(bool)> onDone, const std::string& fromPath);
  // Pays the balance out into the inventory.
  void DoTransfer();
  bool HasStoreID(const std::string& storeID) const;

  void InitData(Done onDone) override;
  void InitInfo(const JObjectPtr& info, Done onDone) override;
  void ResetInfo() override;
  JObjectPtr ToJson() override;
  void OnDailyRefresh(EventEnum eventType, const EventArgs& args);

 private:
  std::vector<BankInfo*> bankInfoList;
  bool bankInfoListBuilt = false;
};

}  // namespace Kestrune::GameClient
