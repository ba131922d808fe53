// The piggy bank; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModBank : public IModBase {};

}  // namespace Kestrune::GameClient
