/*
 * Gives modules default phases that log and complete at once, so a module overrides just what it
 * needs. Saving files the module's JSON under ToName in the client's document, and OwnInfo looks
 * it up by the same name.
 */
#include "client/IModBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "client/Client.h"
#include "framework/Logger.h"

namespace Kestrune::GameClient {

void IModBase::PreLoad(Done onDone) {
  Log("[" + ToName() + "] PreLoad");
  if (onDone) onDone();
}

void IModBase::InitData(Done onDone) {
  Log("[" + ToName() + "] InitData");
  if (onDone) onDone();
}

void IModBase::InitInfo(const JObjectPtr& /*info*/, Done onDone) {
  Log("[" + ToName() + "] InitInfo");
  if (onDone) onDone();
}

void IModBase::InitEnd() {
  IsInited = true;
  Log("[" + ToName() + "] InitEnd");
}

void IModBase::ResetData() { Log("[" + ToName() + "] ResetData"); }

void IModBase::ResetInfo() { Log("[" + ToName() + "] ResetInfo"); }

void IModBase::SaveInfo(bool save) {
  // The client is asked first: ModConfig's ToJson replaces its setting layer, which must stay the shipped
  // configuration until the info phase has merged it with the saved state.
  if (!Client::IsInited()) return;
  const JObjectPtr json = ToJson();
  // An empty object stops here, so the client's existing entry for this module stays as it was.
  if (!json || json->Count() == 0) return;
  const std::string name = ToName();
  // The client removes the entry called name and merges this wrapper in, so the JSON has to sit
  // one level down, under that name.
  auto modInfo = std::make_shared<JObject>();
  modInfo->Set(name, json);
  Client::Inst()->SaveInfo(name, modInfo, save);
  Framework::Logger::Log("[{0}] SaveInfo: {1}", name, json->ToString());
}

std::string IModBase::ToName() const {
  // Worked out once, then cached: "Kestrune::GameClient::ModBank" becomes "ModBank". A first call
  // from a base constructor would cache the base's name, since typeid sees the class under
  // construction.
  if (name_.empty()) {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = full.rfind("::");
    name_ = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return name_;
}

JObjectPtr IModBase::ToJson() { return std::make_shared<JObject>(); }

JObjectPtr IModBase::OwnInfo(const JObjectPtr& info) const {
  if (!info) return std::make_shared<JObject>();
  return (*info)[ToName()]->OptObject();
}

void IModBase::Log(const std::string& text) const { Framework::Logger::Log(text); }

void IModBase::LogError(const std::string& text) const { Framework::Logger::LogError(text); }

}  // namespace Kestrune::GameClient
