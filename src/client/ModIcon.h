// Turns icon ids of every table into sprites; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModIcon : public IModBase {};

}  // namespace Kestrune::GameClient
