// Renders sound definitions into clips: oscillators and noise through envelopes, filters and modulation,
// layered, echoed and normalised, as float stereo at the mixer's rate. Deterministic: noise and scatter
// come from the definition's seed.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"

namespace Kestrune::Engine {

AudioClipPtr Synthesize(const SoundDef& sound, const std::string& name);

// ParseSound then Synthesize; null (with the error logged) when the text is malformed.
AudioClipPtr SynthesizeText(std::string_view text, const std::string& name, const IncludeReader& include = {});

}  // namespace Kestrune::Engine
