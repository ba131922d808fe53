/*
 * Keeps one mixer, its output device, an optional WAV writer and a clip cache in a single
 * function-local state. Opening builds them in the order mixer, tap, device, and closing takes the
 * device down first, because a real device may be mixing on its own thread. The clip cache is
 * independent of both and lives on when audio is closed or reopened.
 */
#include "engine/audio/Audio.h"

#include <map>
#include <string>

#include "engine/audio/SoundDefinition.h"
#include "engine/audio/Synth.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Kestrune::Engine::Audio {
namespace {

struct State {
  std::shared_ptr<Mixer> mixer;
  std::unique_ptr<AudioDevice> device;
  std::unique_ptr<WavWriter> wav;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void Open(Output output, std::unique_ptr<WavWriter> wav) {
  Close();
  State& s = state();
  s.mixer = std::make_shared<Mixer>();
  if (wav) {
    s.wav = std::move(wav);
    // The tap is set before a device exists, so no thread can be mixing yet. It holds a bare
    // pointer; the state owns the writer and frees it in Close() after device and mixer.
    s.mixer->SetTap([writer = s.wav.get()](const float* samples, size_t frames) { writer->Write(samples, frames); });
  }
  if (output == Output::Device) s.device = SdlAudioDevice::Open(s.mixer);
  if (!s.device) s.device = std::make_unique<NullAudioDevice>(s.mixer);
}

void Close() {
  State& s = state();
  s.device.reset();  // stops the audio thread before the mixer can go
  s.mixer.reset();
  s.wav.reset();
}

std::shared_ptr<Mixer> CurrentMixer() { return state().mixer; }

AudioDevice* CurrentDevice() { return state().device.get(); }

void Update(double seconds) {
  State& s = state();
  if (!s.device) return;
  s.device->Advance(seconds);
  s.mixer->Collect();
}

AudioClipPtr LoadClip(std::string_view path) {
  std::string name(path);
  // Makes "Audio/UI/Click" and "Audio/UI/Click.sfx" share one cache entry.
  if (!name.ends_with(".sfx")) name += ".sfx";
  State& s = state();
  if (const auto found = s.clips.find(name); found != s.clips.end()) return found->second;

  const auto folderOf = [](const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  };
  const IncludeReader reader = [&](const std::string& fromFile, const std::string& include) {
    // An include is looked up beside the file that names it: "a.sfx" in "Audio/UI/Click.sfx"
    // becomes "Audio/UI/a.sfx".
    const std::string included = folderOf(fromFile) + include;
    return std::make_pair(included, FileUtil::ReadAllText(Paths::Asset(included)));
  };
  AudioClipPtr clip;
  if (const auto text = FileUtil::ReadAllText(Paths::Asset(name))) {
    if (const auto sound = ParseSound(*text, name, reader)) clip = Synthesize(*sound, name);
  } else {
    Log::Error("[Audio] " + name + ": file not found");
  }
  // A failed load is stored as null too, so later calls neither read the file nor log again.
  s.clips.emplace(name, clip);
  return clip;
}

void ClearClipCache() { state().clips.clear(); }

}  // namespace Kestrune::Engine::Audio
