// The few client services a toy calls, each a single line that quietly does nothing when the service is
// absent (a headless test without Client or AudioManager): vibration, one-shot sounds, shown texts.
// Every vibration and sound request is also announced, before it goes out, to whoever listens (tests,
// a desktop build that wants to show a buzz).
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/HookList.h"
#include "plugin/util/Utility.h"

namespace Kestrune::Game {

Engine::HookList<int>& OnVibrate();                 // milliseconds
Engine::HookList<const std::string&>& OnSound();   // the clip path, or the clip's name

// ModPlayer.Vibration(ms, -1): the player's setting and the rate limit decide whether it buzzes.
void Vibrate(int milliseconds);
// On the effects player.
void PlaySfx(std::string_view clipPath);
void PlaySfx(const Engine::AudioClipPtr& clip);
// On the voice player (spoken or warning sounds).
void PlayVoice(std::string_view clipPath);
// Every text a toy shows goes through here.
using Plugin::Util::Utility::Kit_Local;

}  // namespace Kestrune::Game
