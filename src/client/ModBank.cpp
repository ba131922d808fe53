/*
 * Coins gather in Balance through fixed deposits in Withdraw, and buying the bank through Transfer
 * turns the whole balance into an inventory reward. InitData reads the tier table, and InitInfo
 * builds fresh tier objects from it. A sorted list of pointers to those objects, built on first
 * use, supplies the limits and the current tier, and so the product to sell. The purchase finishes
 * later: its callback finds the bank again through Client, and DoTransfer pays out.
 */
#include "client/ModBank.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModBag.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModIAP.h"
#include "framework/TableReader.h"

namespace Kestrune::GameClient {

// The product is looked up on each call and not stored, because ModIAP destroys and rebuilds its
// products on a reload.
IAPInfo* BankInfo::GetIAPInfo() const {
  const Client* client = Client::Inst();
  return client && client->IAP ? client->IAP->GetIAP(Data.IAPId) : nullptr;
}

const std::vector<BankInfo*>& ModBank::BankInfoList() {
  if (!bankInfoListBuilt) {
    bankInfoList.clear();
    for (const auto& [id, tier] : BankInfos) bankInfoList.push_back(tier.get());
    // The map hands the tiers over in Id order, and the stable sort keeps that order between tiers
    // with the same Limit.
    std::stable_sort(bankInfoList.begin(), bankInfoList.end(),
                     [](const BankInfo* a, const BankInfo* b) { return a->Data.Limit < b->Data.Limit; });
    bankInfoListBuilt = true;
  }
  return bankInfoList;
}

bool ModBank::IsUnlock() {
  const Client* client = Client::Inst();
  if (!client || !client->Game || !client->Config) return false;
  return client->Game->UnlockLevelIndex >= ConstDefine::PiggyBankUnlockLevel && client->Config->IAPEnable &&
         !BankInfoList().empty();
}

int32_t ModBank::TransferMinLimit() { return BankInfoList().empty() ? 0 : BankInfoList().front()->Data.Limit; }

int32_t ModBank::WithdrawMaxLimit() { return BankInfoList().empty() ? 0 : BankInfoList().back()->Data.Limit; }

// The check for tiers is needed because the minimum is 0 without them, which a balance of 0 would
// already reach.
bool ModBank::CanTransfer() { return !BankInfoList().empty() && Balance >= TransferMinLimit(); }

bool ModBank::CanWithdraw() { return Balance < WithdrawMaxLimit(); }

float ModBank::WithdrawProgress() {
  const int32_t max = WithdrawMaxLimit();
  // A kept balance above the top limit gives more than 1: 900 coins against a limit of 600 give
  // 1.5.
  return max > 0 ? float(Balance) / float(max) : 0.0f;
}

BankInfo* ModBank::CurrentBankInfo() {
  const auto& tiers = BankInfoList();
  if (tiers.empty()) return nullptr;
  // With limits 300 and 600, a balance of 300 picks the first tier, 301 the second, and 700 falls
  // through to the last.
  for (BankInfo* tier : tiers)
    if (tier->Data.Limit >= Balance) return tier;
  return tiers.back();
}

std::string ModBank::TransferTip() {
  if (Balance < TransferMinLimit()) return "Add at least 300 coins to the\nPiggy Bank to buy it at a great deal!";
  if (Balance < WithdrawMaxLimit()) return "Break Piggy Bank to collect coins\nor save more coins for best deal!";
  return "Piggy Bank is full\nBreak it now for best deal!";
}

void ModBank::Withdraw(std::function<void(bool)> onDone) {
  if (!IsUnlock()) {
    if (onDone) onDone(false);
    return;
  }
  // A balance above the limit (the tiers changed) is kept, never cut down; 64 bits, so a huge saved balance
  // cannot wrap around.
  const int64_t ceiling = std::max(Balance, WithdrawMaxLimit());
  // With a top limit of 600, 580 coins become 600 and not 630, while a balance of 700 has itself
  // as ceiling and stays 700.
  Balance = int32_t(std::min<int64_t>(int64_t(Balance) + ConstDefine::PiggyBankOnceAdd, ceiling));
  SaveInfo(true);
  if (onDone) onDone(true);
}

void ModBank::Transfer(std::function<void(bool)> onDone, const std::string& fromPath) {
  const BankInfo* tier = CurrentBankInfo();
  IAPInfo* product = tier ? tier->GetIAPInfo() : nullptr;
  if (Balance < TransferMinLimit() || !product) {
    if (onDone) onDone(false);
    return;
  }
  // These fields must be set before the purchase starts, because Consumable copies the name,
  // description and source into its order at once.
  product->Name = "PiggyBank";
  product->Desc = "PiggyBank";
  product->LocalPath = "PiggyBank";
  product->FromPath = fromPath;
  product->Consumable(
      [onDone = std::move(onDone)](bool paid) {
        Client* client = Client::Inst();
        // The payout comes before onDone, so the caller already sees the emptied bank.
        if (paid && client && client->Bank) client->Bank->DoTransfer();
        if (onDone) onDone(paid);
      },
      nullptr);
}

void ModBank::DoTransfer() {
  Client* client = Client::Inst();
  // The reward takes its amount from Balance, so it has to be handed over before the field is
  // cleared.
  if (client && client->Bag) client->Bag->AddReward(RewardItemInfo(ItemEnum::Coin, Balance), "IAP");
  Balance = 0;
  SaveInfo(true);
}

bool ModBank::HasStoreID(const std::string& storeID) const {
  for (const auto& [id, tier] : BankInfos)
    if (const IAPInfo* product = tier->GetIAPInfo(); product && product->StoreID() == storeID) return true;
  return false;
}

void ModBank::InitData(Done onDone) {
  // emplace keeps the first row of an Id; a later row with the same Id is ignored.
  for (BankData& row : Framework::TableReader::ReadAll<BankData>()) BankDatas.emplace(row.Id, std::move(row));
  IModBase::InitData(std::move(onDone));
}

void ModBank::InitInfo(const JObjectPtr& info, Done onDone) {
  const JObjectPtr own = OwnInfo(info);
  Balance = (*own)["Balance"]->OptInt(0);
  HasDailyShow = (*own)["HasDailyShow"]->OptBool(false);
  for (const auto& [id, row] : BankDatas) BankInfos[id] = std::make_unique<BankInfo>(row);
  // The assignments above destroyed any earlier tiers, so the sorted list may hold dangling
  // pointers until it is built again.
  bankInfoListBuilt = false;
  if (Client* client = Client::Inst(); client && client->Event) {
    // The bus drops its listeners on a reset, so each InitInfo registers again. A second InitInfo
    // without a reset in between would leave two listeners.
    client->Event->AddEvent(EventEnum::DailyRefresh,
                            [this](EventEnum type, const EventArgs& args) { OnDailyRefresh(type, args); });
  }
  IModBase::InitInfo(info, std::move(onDone));
}

void ModBank::ResetInfo() {
  // The list only borrows the tiers, so it is emptied together with their owner. BankDatas stays,
  // as InitInfo rebuilds the tiers from it.
  BankInfos.clear();
  bankInfoList.clear();
  bankInfoListBuilt = false;
  IModBase::ResetInfo();
}

JObjectPtr ModBank::ToJson() {
  auto json = std::make_shared<JObject>();
  json->Add("Balance", Balance);
  json->Add("HasDailyShow", HasDailyShow);
  return json;
}

void ModBank::OnDailyRefresh(EventEnum /*eventType*/, const EventArgs& /*args*/) {
  HasDailyShow = false;
  SaveInfo(true);
}

}  // namespace Kestrune::GameClient
