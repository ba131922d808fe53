// What the musical toys share: a source that follows the game's mute switch, the pointer-held state every
// instrument reads, notes loaded by path, and the small sparkle each struck bar or key gives.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/HookList.h"

namespace Kestrune::Engine {
class GameObject;
}

namespace Kestrune::Game {

// Keeps an audio source muted while the game is muted, for as long as it lives: it listens to
// AudioManager.OnChange and lets go when destroyed, if the audio manager is still there.
class MuteFollower {
 public:
  MuteFollower() = default;
  ~MuteFollower() { Stop(); }
  MuteFollower(const MuteFollower&) = delete;
  MuteFollower& operator=(const MuteFollower&) = delete;

  // `takeNow`: the source also takes the mute state at once.
  void Follow(Engine::AudioSource& source, bool takeNow);
  void Stop();

 private:
  Engine::HookList<bool>::Handle handle_ = 0;
};

// The effect player's volume (1 without an audio manager, as a headless run has none to ask).
float SfxVolume();
bool SfxPlaying();
bool GameMuted();
// Plays `clipPath` on `source` and tells whoever listens to the toy's sounds.
void PlayOn(Engine::AudioSource& source, std::string_view clipPath);

// The sparkle a struck bar or key gives, turned to face the main camera.
inline constexpr const char* kNoteSparkle = "Musical/NoteSparkle";
void PlayNoteSparkle(glm::vec3 world);
// Fills the effect pool with `count` sparkles up front, so a fast slide over the bars copies none.
void WarmNoteSparkles(int count);

}  // namespace Kestrune::Game
