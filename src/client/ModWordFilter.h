// Masks banned words in texts that players type (the prayer lines of the wooden fish and the incense). The
// words are the CR LF lines of "Client/WordFilter"; a word matches with up to filter_deep other characters
// between its letters, ignoring letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModWordFilter : public IModBase {
 public:
  static constexpr std::string_view txtName = "Client/WordFilter";

  // result_str is the masked content (trimmed first when bTrim). True when anything was masked, or with
  // check_only when a word was found (result_str then holds the content unmasked).
  bool Filter(std::string_view content, std::string& result_str, int filter_deep = 1, bool check_only = false,
              bool bTrim = false, std::string_view replace_str = "*") const;

  // Splits the word list text at every CR LF, empty lines included.
  void SetWordList(std::string_view text);
  bool HasWordList() const { return filterWords.has_value(); }

  void InitData(Done onDone) override;

 private:
  std::optional<std::vector<std::string>> filterWords;
};

}  // namespace Kestrune::GameClient
