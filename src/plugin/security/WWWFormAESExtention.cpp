/*
 * Encrypts text with AESUtil's default encryption before it enters a WWWForm. Both functions
 * finish their encrypting before they touch the form, so a failure returns false and no half-built
 * field is left behind.
 */
#include "plugin/security/WWWFormAESExtention.h"

#include "plugin/security/AESUtil.h"

namespace Kestrune::Plugin::Security::WWWFormAESExtention {

bool AddFieldAES(WWWForm& form, std::string_view field, std::string_view value) {
  std::optional<std::string> cipher = AESUtil::DefaultEncrypt(value);
  if (!cipher) return false;
  form.AddField(std::string(field), std::move(*cipher));
  return true;
}

bool AddFieldAESAll(WWWForm& form, std::string_view field, std::string_view value) {
  std::optional<std::string> name = AESUtil::DefaultEncrypt(field);
  std::optional<std::string> cipher = AESUtil::DefaultEncrypt(value);
  if (!name || !cipher) return false;
  form.AddField(std::move(*name), std::move(*cipher));
  return true;
}

}  // namespace Kestrune::Plugin::Security::WWWFormAESExtention
