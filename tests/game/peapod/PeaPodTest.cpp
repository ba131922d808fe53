// The pea pod through its scene: wipes over the sections, the counter, and the fresh pod sliding in.
#include <gtest/gtest.h>

#include "../ToyTestKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/peapod/PiseelloItem.h"

namespace Kestrune::Game::Testing {
namespace {

TEST(PeaPodRules, TheCounterReadsItsWholeNumberAndAnythingElseAsZero) {
  EXPECT_EQ(PiseelloItem::ReadCount("0"), 0);
  EXPECT_EQ(PiseelloItem::ReadCount("41"), 41);
  EXPECT_EQ(PiseelloItem::ReadCount(""), 0);
  EXPECT_EQ(PiseelloItem::ReadCount("4x"), 0);
}

class PeaPodTest : public ToyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open("PeaPod", 5));
    pod = Find<PiseelloItem>("Pod");
    ASSERT_NE(pod, nullptr);
  }
  int Opened() const {
    int open = 0;
    for (const auto& clip : pod->Clips) open += clip->IsOpen ? 1 : 0;
    return open;
  }
  // A held finger from one end of the pod to the other.
  void Wipe() {
    const glm::vec3 at = pod->transform().Position();
    DragWorld(at + glm::vec3(-2.4f, 0.0f, 0.0f), at + glm::vec3(2.4f, 0.0f, 0.0f), 24);
  }
  // Every section open at once, as a fast wipe would leave them; the reset starts with the next frame.
  void OpenAll() {
    for (const auto& clip : pod->Clips) clip->OpenClip();
    Frames();
  }

  PiseelloItem* pod = nullptr;
};

TEST_F(PeaPodTest, OneWipeOpensEverySectionWithPopsAndRaisesTheCounterByExactlyOne) {
  EXPECT_EQ(pod->tmCount->text, "0");
  Wipe();
  EXPECT_EQ(Opened(), int(pod->Clips.size()));
  EXPECT_EQ(pod->tmCount->text, "1");
  int pops = 0;
  for (const std::string& s : sounds) pops += s.rfind("Audio/PeaPod/Pop", 0) == 0 ? 1 : 0;
  EXPECT_EQ(pops, int(pod->Clips.size()));
  for (const auto& clip : pod->Clips) EXPECT_TRUE(clip->Peas->ActiveSelf());
  EXPECT_GT(pod->Clips[0]->Peas->transform().LocalPosition().y, 5.0f);  // the first peas are on their way out
  Seconds(2.0f);
  EXPECT_EQ(pod->tmCount->text, "1");
}

TEST_F(PeaPodTest, TheFullPodSlidesAwayAndAClosedOneComesDownFromAbove) {
  const glm::vec3 home = pod->transform().Position();
  OpenAll();
  EXPECT_TRUE(pod->isResetting);
  Seconds(PiseelloItem::kResetDelay + PiseelloItem::kSlideSeconds - 0.05f);
  EXPECT_LT(pod->transform().Position().y, -15.0f);
  Seconds(0.1f);
  EXPECT_GT(pod->transform().Position().y, home.y);  // on its way down from above
  EXPECT_EQ(Opened(), 0);
  for (const auto& clip : pod->Clips) {
    EXPECT_FALSE(clip->Peas->ActiveSelf());
    EXPECT_EQ(clip->Peas->transform().LocalPosition(), clip->OriginPos);
    EXPECT_EQ(clip->Clip->sprite, clip->Close);
  }
  Seconds(PiseelloItem::kSlideSeconds);
  EXPECT_EQ(pod->transform().Position(), home);
  EXPECT_FALSE(pod->isResetting);
  EXPECT_EQ(pod->tmCount->text, "1");
}

TEST_F(PeaPodTest, APodOpenedWhileItSlidesInCountsAgainRightAfterTheSlide) {
  pod->tmCount->text = "41";
  OpenAll();
  EXPECT_EQ(pod->tmCount->text, "42");
  Seconds(PiseelloItem::kResetDelay + PiseelloItem::kSlideSeconds + 0.1f);
  ASSERT_TRUE(pod->isResetting);
  for (const auto& clip : pod->Clips) clip->OpenClip();  // a quick finger while it comes down
  Seconds(PiseelloItem::kSlideSeconds);
  EXPECT_EQ(pod->tmCount->text, "43");
  EXPECT_TRUE(pod->isResetting);

  Engine::SceneManager::LoadScene("PeaPod");  // the next visit starts from the scene's own text
  Frames(3);
  EXPECT_EQ(Find<PiseelloItem>("Pod")->tmCount->text, "0");
}

}  // namespace
}  // namespace Kestrune::Game::Testing
