/*
 * Stores and looks up a material's named float parameters; a std::string is built only when a name
 * is set for the first time.
 */
#include "engine/render/Material.h"

namespace Kestrune::Engine {

void Material::SetFloat(std::string_view name, float value) {
  if (auto it = floats_.find(name); it != floats_.end()) {
    it->second = value;
    return;
  }
  floats_.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const auto it = floats_.find(name);
  return it != floats_.end() ? it->second : fallback;
}

}  // namespace Kestrune::Engine
