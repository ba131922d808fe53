// Resource paths of the sound effects the shell, the effects and several toys share; each names an
// assets/Audio/*.sfx definition that the engine synthesises when it is first played.
#pragma once

namespace Kestrune::Audio::AudioClipPath {

inline constexpr const char* Button_Tap = "Audio/Button_Tap";
inline constexpr const char* Button_Decline = "Audio/Button_Decline";
inline constexpr const char* Model_Tap = "Audio/Model_Tap";
inline constexpr const char* Model_Unlock = "Audio/Model_Unlock";
inline constexpr const char* Model_Disapper = "Audio/Model_Disapper";
inline constexpr const char* Model_Fly = "Audio/Model_Fly";
inline constexpr const char* Game_Win = "Audio/Game_Win";
inline constexpr const char* Game_Fail = "Audio/Game_Fail";
inline constexpr const char* Get_Star = "Audio/Get_Star";
inline constexpr const char* Get_Coin = "Audio/Get_Coin";
inline constexpr const char* Bank_Collect = "Audio/Bank_Collect";
inline constexpr const char* Bank_Full = "Audio/Bank_Full";
inline constexpr const char* Pop = "Audio/BlockItem_2048_Pop";
inline constexpr const char* Collision = "Audio/Collision";
inline constexpr const char* Merge = "Audio/Merge";
inline constexpr const char* NewMerge = "Audio/NewMerge";
inline constexpr const char* NoSpace = "Audio/NoSpace";

}  // namespace Kestrune::Audio::AudioClipPath
