// The item table (coins, the remove-ads entitlement, ...); for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModItem : public IModBase {};

}  // namespace Kestrune::GameClient
