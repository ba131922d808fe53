// The game's door to the native SDK: calls by method name with a short list of plain arguments, results
// back through a callback interface as JSON text (empty text = no result). On a phone the maker's SDK sits
// behind it; on the desktop the stand-in of DesktopSdk.h answers the same calls the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Kestrune::Sdk {

// What the SDK calls on the game's side: the result of a call that carried a callback id, and the
// SDK's own notifications.
class INativeCallback {
 public:
  virtual ~INativeCallback() = default;
  virtual void onCallback(int32_t id, const std::string& content) = 0;
  virtual void onEvent(const std::string& eventName, const std::string& content) = 0;
};

// The argument kinds a call can carry: String, int, long, boolean and the callback object.
using NativeArg = std::variant<std::string, int32_t, int64_t, bool, std::shared_ptr<INativeCallback>>;
using NativeArgs = std::vector<NativeArg>;

class INativeSdk {
 public:
  virtual ~INativeSdk() = default;
  // Calls without an immediate result; results come later through the callback ids in args.
  virtual void Call(const std::string& method, const NativeArgs& args) = 0;
  // Calls that answer text at once; nullopt stands for the SDK's null.
  virtual std::optional<std::string> CallString(const std::string& method, const NativeArgs& args) = 0;
  // Calls that answer a boolean at once (the readiness checks).
  virtual bool CallBool(const std::string& method, const NativeArgs& args) = 0;
};

// The SDK's single instance: the one installed with SetIns, else the desktop stand-in.
std::shared_ptr<INativeSdk> Ins();
// Tests install a fake here; nullptr goes back to the stand-in.
void SetIns(std::shared_ptr<INativeSdk> sdk);

}  // namespace Kestrune::Sdk
