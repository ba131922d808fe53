// The player's own state (new player, free trial, vibration, support mail); for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModPlayer : public IModBase {};

}  // namespace Kestrune::GameClient
