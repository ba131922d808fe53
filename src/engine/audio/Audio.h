// The process-wide audio: one mixer and its output device, opened by main and stepped by the frame loop,
// and the cache of synthesised clips loaded by resource path ("Audio/UI/Click").
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavWriter.h"

namespace Kestrune::Engine::Audio {

enum class Output {
  Device,  // the sound card through SDL; falls back to Null when there is none
  Null,    // no sound, mixed as the frame loop advances (headless runs, tests)
};

// Replaces whatever was open. Sources made before keep their old (then closed, silent) mixer. With a
// `wav`, everything mixed is written to it as well until Close().
void Open(Output output, std::unique_ptr<WavWriter> wav = nullptr);
void Close();
// Null when audio is not open.
std::shared_ptr<Mixer> CurrentMixer();
AudioDevice* CurrentDevice();
// Once a frame with the frame's unscaled seconds.
void Update(double seconds);

// The clip synthesised from "<assets>/<path>.sfx" (the extension may be given), made once and cached by
// path. A missing or malformed definition is logged once and gives null, which every player treats as
// silence.
AudioClipPtr LoadClip(std::string_view path);
// Forgets every cached clip (and every cached failure), so edited definitions load anew.
void ClearClipCache();

}  // namespace Kestrune::Engine::Audio
