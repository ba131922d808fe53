// The stand-in's queue of answers and events. Nothing reaches the game inside the call that caused it:
// everything waits here until the main loop hands it over, in the order it was queued.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NativeSdk.h"

namespace Kestrune::Sdk {

inline constexpr int32_t kNoCallback = -1;

class Outbox {
 public:
  // An answer for callback id `id`; the id -1 (no handler) queues nothing.
  void Answer(int32_t id, std::string content);
  void Event(std::string name, std::string content = {});

  // Hands over everything queued before this call; what the game's handlers queue meanwhile waits for
  // the next drain. Without a callback the items are dropped with a log line.
  void Drain(INativeCallback* callback);
  bool Empty() const { return items_.empty(); }

 private:
  struct Item {
    bool isEvent = false;
    int32_t id = kNoCallback;
    std::string name;
    std::string content;
  };
  std::vector<Item> items_;
};

}  // namespace Kestrune::Sdk
