// ToyInstance<T>: the one way a toy's controller is reached by its own pieces. Derive the controller from
// it and call T::Inst(): the live controller, or null before it is created and once it is destroyed, so a
// piece outliving its scene (a late callback, a pooled effect) finds nothing instead of a dangling one.
//   class KnifeManager : public ToyInstance<KnifeManager> { … };   if (auto* m = KnifeManager::Inst()) …
#pragma once

#include "plugin/util/Singleton.h"

namespace Kestrune::Game {

template <typename T>
using ToyInstance = Plugin::Util::Singleton<T>;

}  // namespace Kestrune::Game
