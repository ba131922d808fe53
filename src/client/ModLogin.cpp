/*
 * Holds the signed-in account in memory and writes each change through to the encrypted
 * preferences. UserID is loaded in PreLoad, while the login type, address and nickname are read on
 * first request. Signing in or out shows the wait overlay, hands over to the SDK and finishes in
 * its answer callback, which updates the account only on success and then reports to the caller.
 */
#include "client/ModLogin.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ClientUi.h"
#include "client/ModAd.h"
#include "client/ModVesk.h"
#include "plugin/security/PlayerPrefsAES.h"
#include "plugin/util/Utility.h"

namespace Kestrune::GameClient {
namespace {

namespace Prefs = Plugin::Security::PlayerPrefsAES;
using Plugin::Util::Utility::Kit_Local;

// Only the space character is removed; tabs and other whitespace stay. "a b c" becomes "abc".
std::string withoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The cached text, read from the preference while it is missing or empty.
std::string cached(std::optional<std::string>& cache, const char* key) {
  // A missing preference becomes an empty text, so the cache holds a value when it is
  // dereferenced. An empty value is read again on the next call.
  if (!cache || cache->empty()) cache = Prefs::GetString(key).value_or("");
  return *cache;
}

void showTip(const char* text) { ClientUi::Inst().ShowTip(Kit_Local(text)); }

// No answer at all, or one without a Status, counts as a failure.
bool succeeded(const JObjectPtr& answer) { return answer && (*answer)["Status"]->OptBool(false); }

}  // namespace

const char* LoginTypeName(LoginType type) {
  switch (type) {
    case LoginType::None: return "None";
    case LoginType::Facebook: return "Facebook";
    case LoginType::Apple: return "Apple";
    case LoginType::Google: return "Google";
  }
  // Reached for numbers outside the enum, which GetLoginType can produce because it casts the
  // stored number unchecked.
  return "None";
}

LoginType ModLogin::GetLoginType() {
  if (!loginType) loginType = static_cast<LoginType>(Prefs::GetInt("LoginType", 0));
  return *loginType;
}

void ModLogin::SetLoginType(LoginType type) {
  loginType = type;
  Prefs::SetInt("LoginType", int32_t(type));
}

void ModLogin::SetUserID(const std::string& userId) {
  UserID = withoutSpaces(userId);
  Prefs::SetString("UserID", UserID);
}

std::string ModLogin::Email() { return cached(email, "Email"); }

void ModLogin::SetEmail(const std::string& value) {
  email = withoutSpaces(value);
  Prefs::SetString("Email", *email);
}

std::string ModLogin::NickName() { return cached(nickName, "NickName"); }

void ModLogin::SetNickName(const std::string& value) {
  nickName = value;
  Prefs::SetString("NickName", value);
}

void ModLogin::SignIn(LoginType type, std::function<void(bool)> onDone) {
  // The client and its ad and SDK modules must exist before this is called. The answer callback
  // works on this module, which must still be alive when it runs.
  Client& client = *Client::Inst();
  client.Ad->IsBlockInterAd = true;  // the sign-in screen takes the player out of the game
  ClientUi::Inst().ShowWait(Kit_Local("Loading") + "...");
  client.Vesk->SignIn(LoginTypeName(type), [this, type, onDone = std::move(onDone)](const JObjectPtr& answer) {
    // The overlay comes down before the outcome is examined, so it goes away after a failure too.
    ClientUi::Inst().HideWait(0.0f);
    const bool ok = succeeded(answer);
    if (ok) {
      showTip("Sign In Success");
      SetLoginType(type);
      // Fields missing from the answer are stored as empty texts, so nothing of a previous account
      // remains.
      SetUserID((*answer)["UserID"]->OptString(""));
      SetEmail((*answer)["Email"]->OptString(""));
      SetNickName((*answer)["Name"]->OptString(""));
    } else {
      showTip("Sign In Failed");
    }
    // Called last, so on success the callback can already read the new account.
    if (onDone) onDone(ok);
  });
}

void ModLogin::SignOut(std::function<void(bool)> onDone, std::function<void()> onPreDone) {
  ClientUi::Inst().ShowWait(Kit_Local("Loading") + "...");
  Client::Inst()->Vesk->SignOut(
      [this, onDone = std::move(onDone), onPreDone = std::move(onPreDone)](const JObjectPtr& answer) {
        ClientUi::Inst().HideWait(0.0f);
        const bool ok = succeeded(answer);
        if (ok) {
          showTip("Sign Out Success");
          // Runs while UserID and the other fields still hold the old account, for work that needs
          // to know whose it was. The clearing below must stay after it.
          if (onPreDone) onPreDone();
          SetLoginType(LoginType::None);
          // The setters write the empty values to the preferences as well, so the next start finds
          // nobody signed in. A failed sign-out leaves everything as it was.
          SetUserID("");
          SetEmail("");
          SetNickName("");
        } else {
          showTip("Sign Out Failed");
        }
        if (onDone) onDone(ok);
      });
}

void ModLogin::PreLoad(Done onDone) {
  // Before the archive's first read, which looks for a signed-in player's own folder.
  UserID = Prefs::GetString("UserID").value_or("");
  IModBase::PreLoad(std::move(onDone));
}

}  // namespace Kestrune::GameClient
