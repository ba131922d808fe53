// Anything that saves its state as a JSON object: every client module, and JObject itself.
#pragma once

#include "plugin/json/JToken.h"

namespace Kestrune::Plugin::Json {

class IToJson {
 public:
  virtual ~IToJson() = default;
  virtual JObjectPtr ToJson() = 0;
};

}  // namespace Kestrune::Plugin::Json
