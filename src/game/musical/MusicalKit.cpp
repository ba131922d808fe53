/*
 * Sound, mute and sparkle helpers shared by the instruments. Those that need the audio or effect
 * manager look it up on every call and fall back quietly when there is none, so an instrument can
 * run without either. MuteFollower ties a source to the mute signal through a handle, where zero
 * means no subscription.
 */
#include "game/musical/MusicalKit.h"

#include <vector>

#include "audio/AudioManager.h"
#include "effect/AutoDespawn.h"
#include "effect/EffectManager.h"
#include "engine/audio/Audio.h"
#include "engine/components/CameraComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/ToyKit.h"

namespace Kestrune::Game {
namespace {

void buildNoteSparkle(Engine::GameObject& root) {
  Engine::BuildParticleEffect(root, "Effect/NoteSparkle");
  root.AddComponent<Effect::AutoDespawn>()->destroyTime = 1.0f;
}

const bool templatesRegistered = Engine::Templates::Register(kNoteSparkle, &buildNoteSparkle);

}  // namespace

void MuteFollower::Follow(Engine::AudioSource& source, bool takeNow) {
  // Dropping the old subscription first means following twice never leaves two callbacks behind.
  Stop();
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  if (!audio) return;
  if (takeNow) source.SetMute(audio->IsMute());
  // The callback keeps a reference to the source, so Stop must run before the source is destroyed;
  // the instruments do this in OnDestroy.
  handle_ = audio->OnChange.Add([&source](bool mute) { source.SetMute(mute); });
}

void MuteFollower::Stop() {
  if (handle_ == 0) return;
  if (Audio::AudioManager* audio = Audio::AudioManager::Inst()) audio->OnChange.Remove(handle_);
  // Cleared even when the manager is already gone, so a second Stop does nothing.
  handle_ = 0;
}

float SfxVolume() {
  const Audio::AudioManager* audio = Audio::AudioManager::Inst();
  // With no manager or player this reports full volume, so a bar testing for more than zero still
  // sounds.
  return audio && audio->SfxPlayer ? audio->SfxPlayer->Vol() : 1.0f;
}

bool SfxPlaying() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio && audio->SfxPlayer && audio->SfxPlayer->Source()->IsPlaying();
}

bool GameMuted() {
  const Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio && audio->IsMute();
}

void PlayOn(Engine::AudioSource& source, std::string_view clipPath) {
  OnSound().Run(std::string(clipPath));
  source.SetClip(Engine::Audio::LoadClip(clipPath));
  source.Play();
}

void PlayNoteSparkle(glm::vec3 world) {
  Effect::EffectManager* effects = Effect::EffectManager::Inst();
  if (!effects) return;
  Engine::GameObject* spark = effects->PlayEffect(kNoteSparkle, world);
  if (!spark) return;
  // Particles spread in their own x–y plane: turn it to the camera so the burst is seen face on.
  if (const Engine::CameraComponent* eye = Engine::CameraComponent::Main())
    spark->transform().SetRotation(eye->transform().Rotation());
}

void WarmNoteSparkles(int count) {
  Effect::EffectManager* effects = Effect::EffectManager::Inst();
  if (!effects) return;
  // The sparkles are all held until the last is made; despawning inside the loop could let one
  // object be reused for every round.
  std::vector<Engine::GameObject*> made;
  // They play 1000 units down, away from the toy, so warming up is not seen.
  for (int i = 0; i < count; ++i)
    if (Engine::GameObject* spark = effects->PlayEffect(kNoteSparkle, {0.0f, -1000.0f, 0.0f})) made.push_back(spark);
  for (Engine::GameObject* spark : made) effects->DeSpawn(*spark);
}

}  // namespace Kestrune::Game
