// A web form as posted to a server: ordered name/value fields. Only what the encrypted fields need so far.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kestrune::Plugin::Security {

struct WWWForm {
  std::vector<std::pair<std::string, std::string>> Fields;

  void AddField(std::string name, std::string value) { Fields.emplace_back(std::move(name), std::move(value)); }
};

}  // namespace Kestrune::Plugin::Security
