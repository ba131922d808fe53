// A rewarded video may end long after the player left the toy that asked for it: the answer must find
// nothing of the old scene to touch (the sanitizers watch), and pay nothing into it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/ToyKit.h"
#include "game/ToyTestKit.h"
#include "game/block2048/BlockItemManager.h"
#include "game/watermelon/WatermelonManager.h"

namespace Kestrune::Game {
namespace {

class LateVideoTest : public Testing::ToyTest {
 protected:
  void TearDown() override { SetVideoAnswer(VideoAnswer{}); }
};

TEST_F(LateVideoTest, AVideoEndingAfterTheToyWasLeftTouchesNothingOfIt) {
  struct Case {
    const char* scene;
    const char* placement;
    std::function<void()> ask;  // the prop's button, as the player taps it
  };
  const Case cases[] = {
      {"Watermelon", "Watermelon_Undo", [] { WatermelonManager::Inst()->UndoPropUI(); }},
      {"Watermelon", "Watermelon_Clean", [] { WatermelonManager::Inst()->CleanPropUI(); }},
      {"Block2048", "BlockItem_2024",
       [] {
         BlockItemManager& manager = *BlockItemManager::Inst();
         BlockBoard::Values values{};
         values[1][0] = 2;
         manager.SetBoard(values);
         manager.Swipe(MoveDirection::Left);
         manager.UseUndoProp();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    ASSERT_NO_FATAL_FAILURE(Open(c.scene, 3));
    std::vector<std::string> asked;
    VideoFinish pending;
    SetVideoAnswer([&](const std::string& placement, VideoFinish finish) {
      asked.push_back(placement);
      pending = std::move(finish);
    });
    c.ask();
    ASSERT_EQ(asked, std::vector<std::string>{c.placement});
    Engine::SceneManager::LoadScene("EmptyScene");
    Frames(3);
    ASSERT_EQ(WatermelonManager::Inst(), nullptr);
    ASSERT_EQ(BlockItemManager::Inst(), nullptr);
    const size_t soundsBefore = sounds.size();
    pending(true);
    Frames(10);
    EXPECT_EQ(sounds.size(), soundsBefore);
  }
}

}  // namespace
}  // namespace Kestrune::Game
