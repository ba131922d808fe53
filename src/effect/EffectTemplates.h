// The reward-fly templates: a star, a coin and a heart as canvas images, registered under their resource
// paths. They carry no AutoDespawn: the flies hand every piece back themselves when it arrives.
#pragma once

namespace Kestrune::Effect {

namespace EffectPath {
inline constexpr const char* Eff_Star = "Effect/Eff_Star";
inline constexpr const char* Eff_Coin = "Effect/Eff_Coin";
inline constexpr const char* Eff_Live = "Effect/Eff_Live";
}  // namespace EffectPath

// Registers the paths not taken yet; true. Called from the manager's source file, so any program that uses
// the manager has the templates without linking this library whole.
bool RegisterEffectTemplates();

}  // namespace Kestrune::Effect
