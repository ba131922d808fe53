// The levels (toys) of the level list and their unlock flags; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModLevel : public IModBase {};

}  // namespace Kestrune::GameClient
