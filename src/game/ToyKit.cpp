/*
 * Announces each request on a hook list, then hands it to the vibration or audio player if there
 * is one, so listeners hear of it even when no service exists.
 */
#include "game/ToyKit.h"

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ModPlayer.h"

namespace Kestrune::Game {
namespace {

Audio::AudioPlayer* sfxPlayer() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio ? audio->SfxPlayer : nullptr;
}

}  // namespace

Engine::HookList<int>& OnVibrate() {
  // Made on first use, so a listener can join from a static initialiser.
  static Engine::HookList<int> hooks;
  return hooks;
}

Engine::HookList<const std::string&>& OnSound() {
  static Engine::HookList<const std::string&> hooks;
  return hooks;
}

void Vibrate(int milliseconds) {
  OnVibrate().Run(milliseconds);
  GameClient::Client* client = GameClient::Client::Inst();
  if (client && client->Player) client->Player->Vibration(milliseconds, -1);
}

void PlaySfx(std::string_view clipPath) {
  OnSound().Run(std::string(clipPath));
  if (Audio::AudioPlayer* player = sfxPlayer()) player->Play(clipPath);
}

void PlaySfx(const Engine::AudioClipPtr& clip) {
  // An empty clip has no name to announce, so it returns before the hooks; the path versions
  // announce whatever text they get.
  if (!clip) return;
  OnSound().Run(clip->Name());
  Audio::AudioPlayer* player = sfxPlayer();
  if (player) player->Play(clip);
}

void PlayVoice(std::string_view clipPath) {
  OnSound().Run(std::string(clipPath));
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  if (audio && audio->VoicePlayer) audio->VoicePlayer->Play(clipPath);
}

}  // namespace Kestrune::Game
