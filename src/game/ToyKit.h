// The few client services a toy calls, each a single line that quietly does nothing when the service is
// absent (a headless test without Client or AudioManager): vibration, one-shot sounds, rewarded videos,
// shown texts. Every vibration, sound and video request is also announced, before it goes out, to whoever
// listens (tests, a desktop build that wants to show a buzz).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/HookList.h"
#include "engine/scene/Object.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {

Engine::HookList<int>& OnVibrate();                 // milliseconds
Engine::HookList<const std::string&>& OnSound();   // the clip path, or the clip's name
Engine::HookList<const std::string&>& OnVideo();   // the placement of each rewarded video asked for

// ModPlayer.Vibration(ms, -1): the player's setting and the rate limit decide whether it buzzes.
void Vibrate(int milliseconds);
// On the effects player.
void PlaySfx(std::string_view clipPath);
void PlaySfx(const Engine::AudioClipPtr& clip);
// On the voice player (spoken or warning sounds).
void PlayVoice(std::string_view clipPath);

// ---- [Rewarded video] ----
// Shows the rewarded video `placement` (ModAd.ShowVideo). Only when it was watched to the end: `grant`
// runs first, even if `owner` is gone by then (a saved unlock must outlive the scene), then `onWatched`,
// only while `owner` (the toy object asking) still lives. A refused or unfinished video runs neither.
//   ShowRewardedVideo("Watermelon_Undo", this, [this] { UndoProp(); });
void ShowRewardedVideo(const std::string& placement, const Engine::Object* owner, std::function<void()> onWatched,
                       std::function<void()> grant = {});

// Without a client to show videos (headless scene tests), each request goes to this answer, which may
// finish it at once or keep `finish` for later; with none set such videos are refused at once.
using VideoFinish = std::function<void(bool watched)>;
using VideoAnswer = std::function<void(const std::string& placement, VideoFinish finish)>;
void SetVideoAnswer(VideoAnswer answer);
// Every request watched (true) or refused (false) at once.
void SetVideoAnswer(bool watched);

// Every text a toy shows goes through here.
using Plugin::Util::Utility::Kit_Local;

}  // namespace Kestrune::Game
