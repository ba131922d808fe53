// Sign-in: which account the player signed in with through the native SDK, and signing in and out. The
// account lives in the encrypted preferences, outside the save archive, so it survives a reset or a
// replacement of the archive; the archive keeps a signed-in player's files in a folder named after UserID.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/IModBase.h"

namespace Kestrune::GameClient {

// The name is the text the SDK takes.
enum class LoginType : int32_t { None = 0, Facebook = 1, Apple = 2, Google = 3 };
const char* LoginTypeName(LoginType type);

class ModLogin : public IModBase {
 public:
  // The signed-in id as the archive reads it, loaded from the preferences in the pre-load; empty when
  // nobody is signed in. SetUserID writes it through.
  std::string UserID;

  bool IsSignIn() const { return !UserID.empty(); }

  LoginType GetLoginType();
  void SetLoginType(LoginType type);
  // Spaces are removed from ids and addresses, never from the nickname.
  void SetUserID(const std::string& userId);
  std::string Email();
  void SetEmail(const std::string& email);
  std::string NickName();
  void SetNickName(const std::string& nickName);

  // onDone(true) after the SDK reported a successful sign-in and the account was stored.
  void SignIn(LoginType type, std::function<void(bool)> onDone = {});
  // onPreDone runs after a successful sign-out, before the account is cleared.
  void SignOut(std::function<void(bool)> onDone = {}, std::function<void()> onPreDone = {});

  void PreLoad(Done onDone) override;

 private:
  std::optional<LoginType> loginType;
  std::optional<std::string> email;
  std::optional<std::string> nickName;
};

}  // namespace Kestrune::GameClient
