// The base of every client module: the start-up phases Client drives one module at a time, the per-frame and
// pause hooks, and the save hand-off into the "AllModInfo" document. A module overrides what it needs and calls
// the base at the end of its override, passing the completion on.
#pragma once

#include <functional>
#include <string>

#include "plugin/json/IToJson.h"
#include "plugin/json/JObject.h"

namespace Kestrune::GameClient {

using Plugin::Json::JObject;
using Plugin::Json::JObjectPtr;
using Plugin::Json::JTokenPtr;

class IModBase : public Plugin::Json::IToJson {
 public:
  using Done = std::function<void()>;

  ~IModBase() override = default;

  bool IsInited = false;

  virtual void PreLoad(Done onDone);
  virtual void InitData(Done onDone);
  // info is the whole save document; OwnInfo(info) is this module's member of it.
  virtual void InitInfo(const JObjectPtr& info, Done onDone);
  virtual void InitEnd();
  virtual void ResetData();
  virtual void ResetInfo();
  // Hands ToJson() to the client (merged into the document; written, throttled, when save is true).
  virtual void SaveInfo(bool save);
  // The module's class name, without namespace: the name of its member in the save document.
  virtual std::string ToName() const;
  JObjectPtr ToJson() override;
  virtual void OnUpdate() {}
  virtual void OnApplicationPause(bool /*pauseState*/) {}

 protected:
  IModBase() = default;
  // info[ToName()] taken leniently as an object: an empty object when absent or not an object.
  JObjectPtr OwnInfo(const JObjectPtr& info) const;
  void Log(const std::string& text) const;
  void LogError(const std::string& text) const;

 private:
  mutable std::string name_;
};

}  // namespace Kestrune::GameClient
