// What the merge-fruit tests share: the "Watermelon" scene on a headless App with a seeded random source,
// fingers put down on the box in the board's own units, fruits placed by hand, and the sounds and
// vibrations the toy asked for.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UITestKit.h"
#include "game/ToyKit.h"
#include "game/watermelon/Block_Watermelon.h"
#include "game/watermelon/WatermelonManager.h"

namespace Kestrune::Game::Testing {

inline WatermelonManager* manager() { return WatermelonManager::Inst(); }
inline WatermelonManager& m() { return *manager(); }

// A fruit placed in the box without the grow, as if it had been dropped there.
inline Block_Watermelon& Place(int kind, glm::vec2 at) { return *m().CreateBlock(kind, {at, 0.0f}, false); }

inline std::vector<int> Kinds() {
  std::vector<int> kinds;
  for (const Block_Watermelon* b : m().Blocks()) kinds.push_back(b->blockType);
  return kinds;
}

class WatermelonTest : public Engine::UI::Testing::UIAppTest {
 protected:
  void SetUp() override {
    soundHook_ = OnSound().Add([this](const std::string& path) { sounds.push_back(path); });
    vibrateHook_ = OnVibrate().Add([this](int ms) { vibrations.push_back(ms); });
    Engine::LaunchOptions options;
    options.scene = "Watermelon";
    options.assetDir = KESTRUNE_ASSET_DIR;
    options.seed = 7;
    Start(nullptr, options);
    Frames(2);
    ASSERT_NE(manager(), nullptr);
  }
  void TearDown() override {
    OnSound().Remove(soundHook_);
    OnVibrate().Remove(vibrateHook_);
  }

  // A point of the board's frame (where the fruits live) as the test kit's canvas point.
  static glm::vec2 Kit(glm::vec2 board) {
    const glm::vec3 origin = m().transform().Position();  // world units are canvas units, centred
    return board + glm::vec2(origin) + glm::vec2(540.0f, 960.0f);
  }
  void Seconds(float seconds) { Frames(int(seconds * 60.0f + 0.5f)); }
  // A tap on the box at board x (inside the box, below the hand): aims and drops.
  void DropAt(float x) { Tap(Kit({x, -200.0f})); }

  int Count(const std::string& path) const { return int(std::count(sounds.begin(), sounds.end(), path)); }

  std::vector<std::string> sounds;
  std::vector<int> vibrations;

 private:
  Engine::HookList<const std::string&>::Handle soundHook_ = 0;
  Engine::HookList<int>::Handle vibrateHook_ = 0;
};

}  // namespace Kestrune::Game::Testing
