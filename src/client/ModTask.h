// The task framework; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModTask : public IModBase {};

}  // namespace Kestrune::GameClient
