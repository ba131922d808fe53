// Where the game finds its shipped assets and where it keeps the player's data.
// main sets both from the command line; tests point them at temporary folders.
#pragma once

#include <filesystem>

namespace Kestrune::Engine::Paths {

// Root of the shipped assets ("assets/"): --assets, else $KESTRUNE_ASSETS, else the folder beside the
// executable, else the source tree's assets (a development build run from anywhere).
const std::filesystem::path& AssetDir();
void SetAssetDir(std::filesystem::path dir);

// The persistent data folder: --data-dir, else $XDG_DATA_HOME/kestrune, else ~/.local/share/kestrune.
// Created on first use.
const std::filesystem::path& DataDir();
void SetDataDir(std::filesystem::path dir);

// AssetDir() / relative.
std::filesystem::path Asset(const std::filesystem::path& relative);

}  // namespace Kestrune::Engine::Paths
