/*
 * Keeps one-shot handlers by id and lasting handlers by event name, and routes the SDK's answers
 * to them. WrapCallback stores a handler and returns its id; OnCallback takes that handler out,
 * parses the content and leaves the call to a routine. OnEvent runs its list directly.
 * AndroidBridge looks the bridge up on each call and so keeps no pointer to it.
 */
#include "client/VeskBridge.h"

#include <limits>
#include <utility>

#include "client/Client.h"
#include "client/ModVesk.h"
#include "engine/scene/Routine.h"

namespace Kestrune::GameClient {
namespace {

// Parameters are copied into the routine, so the handler outlives the bridge's entry.
Engine::Routine deliverNextFrame(NativeResult handler, JObjectPtr result) {
  co_await Engine::NextFrame();
  handler(result);
}

VeskBridge* clientBridge() {
  const Client* client = Client::Inst();
  return client && client->Vesk ? client->Vesk->Bridge() : nullptr;
}

}  // namespace

int32_t VeskBridge::WrapCallback(NativeResult callback) {
  if (!callback) return NoCallbackID;
  // Counting past the largest int32_t would be signed overflow, so the handler is refused and the
  // counter stays put.
  if (callbackID == std::numeric_limits<int32_t>::max()) {
    Client::LogError("[ModVesk] Out of callback ids");
    return NoCallbackID;
  }
  ++callbackID;
  callbackList.emplace(callbackID, std::move(callback));
  return callbackID;
}

void VeskBridge::OnCallback(int32_t id, const std::string& content) {
  const auto entry = callbackList.find(id);
  if (entry == callbackList.end()) {
    Client::Log("[ModVesk] Ignored an answer for callback id " + std::to_string(id));
    return;
  }
  // Moved out before the erase, which destroys the entry. With the id gone first, a second answer
  // to it finds nothing.
  NativeResult handler = std::move(entry->second);
  callbackList.erase(entry);
  const JObjectPtr result = JObject::OptParse(content, nullptr);
  if (Engine::StartRoutine(owner_, deliverNextFrame(std::move(handler), result)) == 0)
    Client::LogError("[ModVesk] Lost the answer for callback id " + std::to_string(id) + ": no client running");
}

void VeskBridge::OnEvent(const std::string& eventName, const std::string& content) {
  const auto entry = eventList.find(eventName);
  if (entry == eventList.end()) return;
  entry->second.Run(JObject::OptParse(content, nullptr));
}

NativeEventHandle VeskBridge::RegisterEvent(const std::string& eventName, NativeResult callback) {
  if (!callback) return 0;
  // The first registration under a name creates its list here.
  return eventList[eventName].Add(std::move(callback));
}

void VeskBridge::RemoveEvent(const std::string& eventName, NativeEventHandle handle) {
  // The entry stays (empty) rather than being erased: it may be the list running right now.
  if (const auto entry = eventList.find(eventName); entry != eventList.end()) entry->second.Remove(handle);
}

void AndroidBridge::onCallback(int32_t id, const std::string& content) {
  if (VeskBridge* bridge = clientBridge()) bridge->OnCallback(id, content);
  else Client::LogError("[Client] Callback Bridge is null");
}

void AndroidBridge::onEvent(const std::string& eventName, const std::string& content) {
  if (VeskBridge* bridge = clientBridge()) bridge->OnEvent(eventName, content);
  else Client::LogError("[Client] Event Bridge is null");
}

}  // namespace Kestrune::GameClient
