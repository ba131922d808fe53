// The dispatcher between the native SDK and the game: one-shot result handlers registered under callback
// ids and delivered a frame after their answer arrives, and native event handlers by name, called at once.
// ModVesk owns one; every inbound path (AndroidBridge, VeskBridgeReceiver) ends here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/IModBase.h"
#include "engine/scene/HookList.h"
#include "sdk/NativeSdk.h"

namespace Kestrune::Engine {
class Object;
}

namespace Kestrune::GameClient {

// A result handler; it receives null when the SDK answered nothing (failure, not started, nothing found).
using NativeResult = std::function<void(const JObjectPtr& result)>;
using NativeEventHandle = Engine::HookList<const JObjectPtr&>::Handle;

inline constexpr int32_t NoCallbackID = -1;

class VeskBridge {
 public:
  // Answers are delivered by routines owned by `owner` (the Client), so they end with it.
  explicit VeskBridge(Engine::Object* owner) : owner_(owner) {}

  // -1 for no handler (nothing registered); otherwise the next id, starting at 1, never reused in a run.
  int32_t WrapCallback(NativeResult callback);
  // An id this bridge handed out and nobody answered yet: its handler runs once, one frame later, with
  // the parsed content. Any other id is logged and ignored.
  void OnCallback(int32_t id, const std::string& content);
  // Handlers of the event run at once, in the order registered.
  void OnEvent(const std::string& eventName, const std::string& content);

  NativeEventHandle RegisterEvent(const std::string& eventName, NativeResult callback);
  // A name without an entry, or a handle already removed, is ignored.
  void RemoveEvent(const std::string& eventName, NativeEventHandle handle);

  int32_t CallbackID() const { return callbackID; }
  // Handlers still waiting for their answer (an ad nobody clicked keeps its click handler for the run).
  size_t PendingCallbacks() const { return callbackList.size(); }

 private:
  std::unordered_map<std::string, Engine::HookList<const JObjectPtr&>> eventList;
  std::unordered_map<int32_t, NativeResult> callbackList;
  int32_t callbackID = 0;
  Engine::Object* owner_;
};

// The SDK's callback interface on the game's side ("onCallback" and "onEvent"), handed over with
// "setCallback". Passes every call to the bridge of the running client's ModVesk.
class AndroidBridge final : public Sdk::INativeCallback {
 public:
  void onCallback(int32_t id, const std::string& content) override;
  void onEvent(const std::string& eventName, const std::string& content) override;
};

}  // namespace Kestrune::GameClient
