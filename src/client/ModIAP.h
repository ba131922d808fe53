// In-app purchases: products, prices, purchases and restores; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModIAP : public IModBase {};

}  // namespace Kestrune::GameClient
