/*
 * Carries a toy's requests to the client and audio singletons, which are looked up and
 * null-checked on each call, so a service may appear or go away between calls. The hook lists and
 * the stand-by video answer are function-local statics, made on first use and shared by the whole
 * process, so what is registered there outlasts a scene. A video request wraps its two callbacks
 * into one finish function, which goes to the ad module, else to the stand-by answer, else is
 * refused.
 */
#include "game/ToyKit.h"

#include <memory>
#include <utility>

#include "audio/AudioManager.h"
#include "client/Client.h"
#include "client/ModAd.h"
#include "client/ModPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Kestrune::Game {
namespace {

VideoAnswer& videoAnswer() {
  static VideoAnswer answer;
  return answer;
}

Audio::AudioPlayer* sfxPlayer() {
  Audio::AudioManager* audio = Audio::AudioManager::Inst();
  return audio ? audio->SfxPlayer : nullptr;
}

}  // namespace

Engine::HookList<int>& OnVibrate() {
  static Engine::HookList<int> hooks;
  return hooks;
}

Engine::HookList<const std::string&>& OnSound() {
  static Engine::HookList<const std::string&> hooks;
  return hooks;
}

Engine::HookList<const std::string&>& OnVideo() {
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
  // A null clip returns before the hooks run, so it is not announced, whereas a path is announced
  // whatever it holds.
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

// ---- [Rewarded video] ----

void SetVideoAnswer(VideoAnswer answer) { videoAnswer() = std::move(answer); }

void SetVideoAnswer(bool watched) {
  SetVideoAnswer([watched](const std::string&, VideoFinish finish) { finish(watched); });
}

void ShowRewardedVideo(const std::string& placement, const Engine::Object* owner, std::function<void()> onWatched,
                       std::function<void()> grant) {
  OnVideo().Run(placement);
  // The answer may come long after the scene that asked is gone: only the weak handle is kept.
  VideoFinish finish = [life = owner ? Engine::LifeOf(owner) : std::weak_ptr<const char>(),
                        onWatched = std::move(onWatched), grant = std::move(grant)](bool watched) {
    if (!watched) return;
    if (grant) grant();
    // An empty weak handle counts as expired, so a request with no owner runs its grant but not
    // onWatched.
    if (onWatched && !life.expired()) onWatched();
  };
  GameClient::Client* client = GameClient::Client::Inst();
  // The ad module wins even when an answer is set. Just one branch runs, so finish can be moved in
  // either of the first two.
  if (client && client->Ad) {
    client->Ad->ShowVideo(placement, {}, std::move(finish), {});
  } else if (videoAnswer()) {
    videoAnswer()(placement, std::move(finish));
  } else {
    Engine::Log::Warning(Engine::Format("[ToyKit] No ad module for the video {0}", placement));
    finish(false);
  }
}

}  // namespace Kestrune::Game
