#include "client/VeskBridgeReceiver.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "client/Client.h"
#include "client/ModVesk.h"
#include "client/VeskBridge.h"
#include "engine/input/Input.h"

namespace Kestrune::GameClient {
namespace {

// The field before the first "|" and everything after it (empty when there is no "|").
std::pair<std::string_view, std::string_view> splitMessage(std::string_view msg) {
  const size_t bar = msg.find('|');
  if (bar == std::string_view::npos) return {msg, {}};
  return {msg.substr(0, bar), msg.substr(bar + 1)};
}

// A field that is not wholly a decimal int counts as 0, which no handler is registered under.
int32_t parseId(std::string_view field) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), id);
  return ec == std::errc() && end == field.data() + field.size() ? id : 0;
}

VeskBridge* clientBridge() {
  const Client* client = Client::Inst();
  return client && client->Vesk ? client->Vesk->Bridge() : nullptr;
}

}  // namespace

void VeskBridgeReceiver::OnSendCallback(const std::string& msg) {
  if (msg.empty()) return;
  const auto [idField, content] = splitMessage(msg);
  if (VeskBridge* bridge = clientBridge()) bridge->OnCallback(parseId(idField), std::string(content));
  else Client::LogError("[Client] Callback Bridge is null");
}

void VeskBridgeReceiver::OnSendEvent(const std::string& msg) {
  if (msg.empty()) return;
  const auto [name, content] = splitMessage(msg);
  if (VeskBridge* bridge = clientBridge()) bridge->OnEvent(std::string(name), std::string(content));
  else Client::LogError("[Client] Event Bridge is null");
}

// On the phone the back key goes to the SDK, whose exit prompt decides; the desktop stand-in does the same.
void VeskBackClick::Update() {
  if (!Engine::Input::BackPressed()) return;
  if (Client* client = Client::Inst(); client && client->Vesk) client->Vesk->Exit();
}

}  // namespace Kestrune::GameClient
