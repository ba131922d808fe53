// DontDestroyThis: keeps its object (with its whole root) alive across scene loads.
#pragma once

#include "engine/scene/Component.h"

namespace Kestrune::Engine {

class DontDestroyThis : public Copyable<DontDestroyThis> {
 protected:
  void Awake() override;
};

}  // namespace Kestrune::Engine
