// An amount of one item kind with the rules for changing it: never below 0, capped by the row's maximum,
// refilling items kept in an AutoRestoreValue and countdown items in an AutoTimingValue. The base of the
// inventory entries (ModBag.h) and of reward records. Not copyable: change listeners point at it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ModItem.h"
#include "engine/scene/HookList.h"
#include "plugin/json/JArray.h"
#include "plugin/util/AutoRestoreValue.h"
#include "plugin/util/AutoTimingValue.h"

namespace Kestrune::Engine {
struct Sprite;
}

namespace Kestrune::GameClient {

class ItemInfo {
 public:
  // Null data logs "Item Data is not Exist!" and leaves the record without data (unusable).
  ItemInfo(const ItemData* data, int32_t amount);
  ItemInfo(ItemEnum id, int32_t amount);
  // At the row's InitAmount.
  explicit ItemInfo(ItemEnum id);
  // The other record's row and amount, nothing else.
  explicit ItemInfo(const ItemInfo& other);
  // [item id, amount].
  explicit ItemInfo(const Plugin::Json::JArrayPtr& info);
  ItemInfo& operator=(const ItemInfo&) = delete;
  virtual ~ItemInfo();

  std::optional<ItemData> Data;
  int32_t Amount = 0;
  bool IsNew = true;
  std::unique_ptr<Plugin::Util::AutoRestoreValue> RestoreAmount;  // refilling items only
  std::unique_ptr<Plugin::Util::AutoTimingValue> TimingAmount;    // countdown items only
  // (old amount, new amount) after Amount changed.
  Engine::HookList<int32_t, int32_t> OnAmountChange;
  int32_t CostCount = 0;

  ItemEnum GetItemEnum() const { return Data ? ItemEnum(Data->Id) : ItemEnum(0); }
  ItemType GetItemType() const { return Data ? ItemType(Data->ItemType) : ItemType(0); }
  bool IsAutoRestore() const;
  bool IsAutoTiming() const;
  // The player's progress level has reached the row's UnlockLevel.
  bool IsUnlock() const;
  // Only an unlocked item the player holds can be selected; reading clears a stale flag.
  bool IsSelected();
  void SetIsSelected(bool selected);
  // The saved flag as it was: the inventory loads before the progress level does, so the rules of
  // IsSelected apply when it is read, not here.
  void RestoreSelected(bool selected) { isSelected = selected; }
  std::shared_ptr<const Engine::Sprite> Icon();
  void SetIcon(std::shared_ptr<const Engine::Sprite> sprite) { icon = std::move(sprite); }
  // The price, from the row's [item id, amount]; null (and "Item Cost is Error!") when it has no pair.
  const ItemInfo* Cost();
  // "<amount> <localised name>".
  std::string Format() const;

  virtual bool ChangeAmount(int32_t delta);
  virtual void SetAmount(int32_t amount);
  bool CanUse(int32_t amount) const;
  virtual void Use(int32_t amount, std::function<void(bool)> onDone = {});

  // The inventory's saved form: "Amount", "Selected", "New", "CostCount" and the amount value's own keys.
  JObjectPtr ToJson();

 private:
  void init(const ItemData* data, int32_t amount);

  bool isSelected = false;
  std::shared_ptr<const Engine::Sprite> icon;
  std::unique_ptr<ItemInfo> cost;
};

}  // namespace Kestrune::GameClient
