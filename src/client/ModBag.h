// The player's inventory of items; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModBag : public IModBase {};

}  // namespace Kestrune::GameClient
