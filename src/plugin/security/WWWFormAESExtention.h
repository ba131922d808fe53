// Web form fields under the default AES key, for requests that must not carry their values in the clear.
#pragma once

#include <string_view>

#include "plugin/security/WWWForm.h"

namespace Kestrune::Plugin::Security::WWWFormAESExtention {

// Adds `field` with the encrypted `value`; false (logged, nothing added) when encrypting failed.
bool AddFieldAES(WWWForm& form, std::string_view field, std::string_view value);
// The same with the field name encrypted too.
bool AddFieldAESAll(WWWForm& form, std::string_view field, std::string_view value);

}  // namespace Kestrune::Plugin::Security::WWWFormAESExtention
