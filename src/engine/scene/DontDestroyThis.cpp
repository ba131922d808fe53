/*
 * Asks for its object to survive scene loads once it awakes.
 */
#include "engine/scene/DontDestroyThis.h"

#include "engine/scene/Scene.h"

namespace Kestrune::Engine {

void DontDestroyThis::Awake() { DontDestroyOnLoad(&gameObject()); }

}  // namespace Kestrune::Engine
