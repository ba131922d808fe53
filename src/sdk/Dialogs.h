// The stand-in's dialogs, as state machines the overlay view draws: the store's payment dialog (pay or
// cancel), the sign-in dialog (choose an account or cancel) and the exit prompt (quit or stay). Each answers
// the game through the outbox when the player decides.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugin/json/JObject.h"
#include "sdk/Outbox.h"

namespace Kestrune::Sdk {

// A product as the game describes it in its product object.
struct Product {
  int32_t id = 0;
  std::string name;
  std::string desc;
  std::string storeId;
  double usPrice = 0;
  int32_t type = 0;  // 0 consumable, 1 non-consumable, 2 subscription
};
// Nothing when the text is not an object with a non-empty "storeID".
std::optional<Product> ParseProduct(const std::string& text);

class StoreDialog {
 public:
  // ownedFile keeps bought non-consumables and subscriptions across runs, so restoring finds them.
  StoreDialog(Outbox& outbox, std::function<std::filesystem::path()> ownedFile);

  // "purchases": opens the payment dialog. Refused (answered empty) while another one is open.
  bool Open(const Product& product, int32_t id);
  void Pay();
  void Cancel();
  const std::optional<Product>& Current() const { return current_; }

  // "consumable": completes a paid order; empty when the product has no paid order waiting.
  void Consume(const Product& product, int32_t id);
  // "queryPurchases": {"Result": store ids owned of that type}.
  void Query(int32_t type, int32_t id);
  // "checkSubscription": {"IsAvailable": owned, "Result": owned subscriptions}.
  void CheckSubscription(const Product& product, int32_t id);

 private:
  Plugin::Json::JObjectPtr loadOwned() const;  // store id → type
  void saveOwned(const Plugin::Json::JObjectPtr& owned) const;

  Outbox& outbox_;
  std::function<std::filesystem::path()> ownedFile_;
  std::optional<Product> current_;
  int32_t currentId_ = kNoCallback;
  std::vector<std::string> paid_;  // store ids paid for and not yet consumed
  int64_t nextOrder_ = 1;
};

struct Account {
  std::string userId;
  std::string email;
  std::string name;
};

class SignInDialog {
 public:
  explicit SignInDialog(Outbox& outbox) : outbox_(outbox) {}

  // "signIn" with a provider name; refused ({"Status": false}) while the dialog is already open.
  bool Open(const std::string& provider, int32_t id);
  void Choose(size_t account);  // an index into Accounts(); out of range cancels
  void Cancel();
  const std::optional<std::string>& Provider() const { return provider_; }
  // The test accounts offered for the current provider.
  std::vector<Account> Accounts() const;

 private:
  Outbox& outbox_;
  std::optional<std::string> provider_;
  int32_t id_ = kNoCallback;
};

class ExitPrompt {
 public:
  static constexpr const char* kText = "Quit the game?";

  explicit ExitPrompt(std::function<void()> exit) : exit_(std::move(exit)) {}
  void SetExit(std::function<void()> exit) { exit_ = std::move(exit); }

  // The back key: opens the prompt, or closes it when it is already open, as a phone's back key does.
  void Toggle() { shown_ = !shown_; }
  void Confirm();
  void Cancel() { shown_ = false; }
  bool Shown() const { return shown_; }

 private:
  std::function<void()> exit_;
  bool shown_ = false;
};

}  // namespace Kestrune::Sdk
