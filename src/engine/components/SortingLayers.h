// Sorting layers: named bands that sprites, texts and transparent meshes are drawn in, back to front;
// inside a band the sorting order decides. Renderers keep the band's rank, which the renderer sorts by.
#pragma once

#include <string_view>

namespace Kestrune::Engine::SortingLayers {

// Back to front.
inline constexpr int kBackground = -1;
inline constexpr int kDefault = 0;
inline constexpr int kGameUI = 1;
inline constexpr int kEffect = 2;
inline constexpr int kUI = 3;

// "Default", "UI", "GameUI", "Effect", "Background"; an unknown name is logged and gives kDefault.
int Rank(std::string_view name);
// "" for a rank without a name.
std::string_view Name(int rank);

}  // namespace Kestrune::Engine::SortingLayers
