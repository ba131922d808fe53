/*
 * Translates between sorting layer names and ranks by searching one small table, so a new band
 * needs a constant in the header and a row here.
 */
#include "engine/components/SortingLayers.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Kestrune::Engine::SortingLayers {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{{
    {"Background", kBackground},
    {"Default", kDefault},
    {"GameUI", kGameUI},
    {"Effect", kEffect},
    {"UI", kUI},
}};

}  // namespace

int Rank(std::string_view name) {
  for (const auto& [layerName, rank] : kLayers)
    if (layerName == name) return rank;
  Log::Warning("[Render] Unknown sorting layer \"" + std::string(name) + "\": Default is used");
  return kDefault;
}

// The view points into a string literal, so it stays valid for the whole run.
std::string_view Name(int rank) {
  for (const auto& [layerName, layerRank] : kLayers)
    if (layerRank == rank) return layerName;
  return {};
}

}  // namespace Kestrune::Engine::SortingLayers
