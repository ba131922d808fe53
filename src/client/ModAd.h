// Advertising: banners, interstitials, videos and the remove-ads state; for now the base lifecycle only.
#pragma once

#include "client/IModBase.h"

namespace Kestrune::GameClient {

class ModAd : public IModBase {};

}  // namespace Kestrune::GameClient
