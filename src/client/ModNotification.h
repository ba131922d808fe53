// Local notifications through the native SDK; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModNotification : public IModBase {};

}  // namespace Kestrune::GameClient
