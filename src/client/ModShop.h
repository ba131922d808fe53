// The shop and its remove-ads entry; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModShop : public IModBase {};

}  // namespace Kestrune::GameClient
