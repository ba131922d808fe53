// The current game session and the tool-set records of the toys; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModGame : public IModBase {};

}  // namespace Kestrune::GameClient
