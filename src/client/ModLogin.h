// Sign-in: who the player is. The save archive keeps a signed-in player's files in a folder of their own, so
// it reads UserID; the sign-in flows themselves come later.
#pragma once

#include <string>

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModLogin : public IModBase {
 public:
  // Empty when nobody is signed in.
  std::string UserID;

  bool IsSignIn() const { return !UserID.empty(); }
};

}  // namespace Kestrune::GameClient
