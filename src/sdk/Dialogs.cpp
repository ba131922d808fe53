/*
 * Runs the payment, sign-in and exit dialogs as small state machines. For the store and sign-in,
 * an open dialog is an optional that holds a value, kept with the callback id of the call that
 * opened it; the player's decision empties the optional and queues an answer for that id in the
 * outbox. Purchases live in two places: paid_ holds orders waiting to be consumed and goes away
 * with the object, while the owned file keeps products of a non-zero type for later runs.
 */
#include "sdk/Dialogs.h"

#include <algorithm>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "plugin/json/JArray.h"

namespace Kestrune::Sdk {
namespace {

using Plugin::Json::JArray;
using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;

std::string statusObject(bool status) {
  auto object = std::make_shared<JObject>();
  object->Add("Status", status);
  return object->ToString();
}

}  // namespace

std::optional<Product> ParseProduct(const std::string& text) {
  const JObjectPtr object = JObject::OptParse(text, nullptr);
  if (!object) return std::nullopt;
  Product product;
  product.id = (*object)["id"]->OptInt(0);
  product.name = (*object)["name"]->OptString();
  product.desc = (*object)["desc"]->OptString();
  product.storeId = (*object)["storeID"]->OptString();
  product.usPrice = (*object)["usPrice"]->OptDouble(0);
  // The fallback 0 means consumable, so Pay does not write such a product to the owned file.
  product.type = (*object)["type"]->OptInt(0);
  if (product.storeId.empty()) return std::nullopt;
  return product;
}

// ---- [Store] ----

StoreDialog::StoreDialog(Outbox& outbox, std::function<std::filesystem::path()> ownedFile)
    : outbox_(outbox), ownedFile_(std::move(ownedFile)) {}

bool StoreDialog::Open(const Product& product, int32_t id) {
  // The refusal goes to the new caller's id; the open dialog keeps its own product and id and can
  // still be paid or cancelled.
  if (current_) {
    Engine::Log::Info("[Sdk] Refused a purchase of " + product.storeId + ": the store dialog is open");
    outbox_.Answer(id, "");
    return false;
  }
  current_ = product;
  currentId_ = id;
  return true;
}

void StoreDialog::Pay() {
  if (!current_) return;
  // Copied first, because the reset on the next line destroys the product that the rest of the
  // method reads.
  const Product product = *current_;
  current_.reset();
  paid_.push_back(product.storeId);
  if (product.type != 0) {
    const JObjectPtr owned = loadOwned();
    owned->Add(product.storeId, product.type);
    saveOwned(owned);
  }
  auto answer = std::make_shared<JObject>();
  answer->Add("storeID", product.storeId);
  // The counter starts at 1 with each StoreDialog, so the first order is "desktop-1" and numbers
  // repeat in the next run.
  answer->Add("orderID", "desktop-" + std::to_string(nextOrder_++));
  outbox_.Answer(currentId_, answer->ToString());
  Engine::Log::Info("[Sdk] Paid " + product.storeId);
}

void StoreDialog::Cancel() {
  if (!current_) return;
  Engine::Log::Info("[Sdk] Purchase cancelled: " + current_->storeId);
  current_.reset();
  outbox_.Answer(currentId_, "");
}

void StoreDialog::Consume(const Product& product, int32_t id) {
  const auto order = std::find(paid_.begin(), paid_.end(), product.storeId);
  if (order == paid_.end()) {
    Engine::Log::Warning("[Sdk] Nothing to consume for " + product.storeId);
    outbox_.Answer(id, "");
    return;
  }
  // Erases one entry only: a product paid for twice needs two calls to Consume. The owned file is
  // not touched.
  paid_.erase(order);
  auto answer = std::make_shared<JObject>();
  answer->Add("storeID", product.storeId);
  outbox_.Answer(id, answer->ToString());
}

void StoreDialog::Query(int32_t type, int32_t id) {
  const JObjectPtr owned = loadOwned();
  auto result = std::make_shared<JArray>();
  // The fallback -1 matches none of the types 0, 1 and 2. With {"a": 1, "b": 2} in the file, type
  // 2 gives ["b"].
  for (const std::string& storeId : owned->Keys())
    if ((*owned)[storeId]->OptInt(-1) == type) result->Add(storeId);
  auto answer = std::make_shared<JObject>();
  answer->Add("Result", result);
  outbox_.Answer(id, answer->ToString());
}

void StoreDialog::CheckSubscription(const Product& product, int32_t id) {
  const JObjectPtr owned = loadOwned();
  auto result = std::make_shared<JArray>();
  for (const std::string& storeId : owned->Keys())
    if ((*owned)[storeId]->OptInt(-1) == 2) result->Add(storeId);
  auto answer = std::make_shared<JObject>();
  // Speaks for the asked product alone, while "Result" lists all owned subscriptions, so it can be
  // false beside a filled list.
  answer->Add("IsAvailable", (*owned)[product.storeId]->OptInt(-1) == 2);
  answer->Add("Result", result);
  outbox_.Answer(id, answer->ToString());
}

JObjectPtr StoreDialog::loadOwned() const {
  // The path is asked for and the file read again on each call, so nothing cached can go stale. A
  // file that cannot be read counts as nothing owned.
  const auto text = Engine::FileUtil::ReadAllText(ownedFile_());
  return text ? JObject::OptParse(*text) : std::make_shared<JObject>();
}

void StoreDialog::saveOwned(const JObjectPtr& owned) const {
  const std::filesystem::path file = ownedFile_();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  Engine::FileUtil::WriteAllText(file, owned->ToString());
}

// ---- [Sign-in] ----

bool SignInDialog::Open(const std::string& provider, int32_t id) {
  if (provider_) {
    Engine::Log::Info("[Sdk] Refused a sign-in: the sign-in dialog is open");
    outbox_.Answer(id, statusObject(false));
    return false;
  }
  provider_ = provider;
  id_ = id;
  return true;
}

std::vector<Account> SignInDialog::Accounts() const {
  if (!provider_) return {};
  const std::string p = *provider_;
  return {{"desktop-" + p + "-1", "player1@example.com", "Test Player"},
          {"desktop-" + p + "-2", "player2@example.com", "Second Player"}};
}

void SignInDialog::Choose(size_t account) {
  // Taken before provider_ is reset, since the list is built from it. With no dialog open the list
  // is empty, so an index lands in Cancel, which then returns without answering.
  const std::vector<Account> accounts = Accounts();
  if (account >= accounts.size()) {
    Cancel();
    return;
  }
  provider_.reset();
  auto answer = std::make_shared<JObject>();
  answer->Add("Status", true);
  answer->Add("UserID", accounts[account].userId);
  answer->Add("Email", accounts[account].email);
  answer->Add("Name", accounts[account].name);
  outbox_.Answer(id_, answer->ToString());
  Engine::Log::Info("[Sdk] Signed in as " + accounts[account].userId);
}

void SignInDialog::Cancel() {
  if (!provider_) return;
  provider_.reset();
  outbox_.Answer(id_, statusObject(false));
}

// ---- [Exit prompt] ----

void ExitPrompt::Confirm() {
  if (!shown_) return;
  // Closed before the handler runs, so a second Confirm does nothing.
  shown_ = false;
  Engine::Log::Info("[Sdk] Exit confirmed");
  if (exit_) exit_();
}

}  // namespace Kestrune::Sdk
