/*
 * Follows copies of a template through an object pool: spawned, returned, reused, cleaned up or
 * destroyed behind the pool's back. The pool keeps live and idle copies apart, and most tests
 * check what happens when its records and the real objects disagree. Ordinary destruction takes
 * effect during a frame, so tests step the runtime before they look at the outcome, while
 * immediate destruction needs no step. The last test covers the lookup of the newest pool or
 * singleton instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "plugin/util/Pool.h"
#include "plugin/util/Singleton.h"

namespace Kestrune::Plugin::Util {
namespace {

using Engine::GameObject;
using Engine::Ref;

// Counts the pool's calls on each copy separately, so the template's own counters show whether it
// was ever treated as a copy.
class Star : public Engine::Copyable<Star>, public IPoolObject {
 public:
  int spawns = 0;
  int despawns = 0;
  void OnPoolSpawn() override { ++spawns; }
  void OnPoolDespawn() override { ++despawns; }
};

class PoolTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the runtime already exists when the
  // first object is created. The objects are held by plain pointers and are not freed here.
  PoolTest() {
    runtime.SetFixedTimeStep(0.02f);
    starTemplate = GameObject::Create("Star");
    starTemplate->AddComponent<Star>();
    starTemplate->SetActive(false);  // a hidden template in the scene
    pool = GameObject::Create("EffectManager")->AddComponent<Pool>();
  }
  void Frame() { runtime.Step(0.0f); }

  Engine::Runtime runtime;
  GameObject* starTemplate;
  Pool* pool;
};

TEST_F(PoolTest, SpawnReturnAndSpawnAgainGivesTheSameObjectAtTheNewPlace) {
  pool->_sendPoolMsg = true;
  GameObject* star = pool->Spawn(starTemplate, {1, 2, 0});
  ASSERT_NE(star, nullptr);
  EXPECT_NE(star, starTemplate);
  // The template is inactive, so the pool has to switch the copy on itself.
  EXPECT_TRUE(star->ActiveInHierarchy());
  EXPECT_EQ(star->transform().Position(), glm::vec3(1, 2, 0));

  pool->Despawn(star);
  EXPECT_FALSE(star->ActiveSelf());
  EXPECT_EQ(pool->Spawn(starTemplate, {5, 5, 0}, Engine::Euler({0, 0, 90})), star);
  EXPECT_TRUE(star->ActiveInHierarchy());
  EXPECT_EQ(star->transform().Position(), glm::vec3(5, 5, 0));
  EXPECT_NEAR(star->transform().EulerAngles().z, 90.0f, 1e-3f);
  // The same object has been handed out twice and returned once, and it is live at this point.
  EXPECT_EQ(star->GetComponent<Star>()->spawns, 2);
  EXPECT_EQ(star->GetComponent<Star>()->despawns, 1);
  EXPECT_EQ(starTemplate->GetComponent<Star>()->spawns, 0);

  GameObject* second = pool->Spawn(starTemplate);
  EXPECT_NE(second, star) << "the one idle copy is in use: a new one is made";
  EXPECT_EQ(second->transform().Position(), glm::vec3(0, 0, 0));
}

TEST_F(PoolTest, ParentingFollowsTheTwoSwitches) {
  const struct {
    bool whenSpawn, afterDespawn;
    bool childWhileLive, childWhileIdle;
  } cases[] = {{false, false, false, false}, {true, false, true, true}, {false, true, false, true}};
  // With only whenSpawn set, the copy is still a child while idle: returning it does not detach
  // it. Its world position must stay at (3, 0, 0) in each combination.
  for (const auto& c : cases) {
    pool->_asParentWhenSpawn = c.whenSpawn;
    pool->_asParentAfterDespawn = c.afterDespawn;
    GameObject* star = pool->Spawn(starTemplate, {3, 0, 0});
    EXPECT_EQ(star->transform().Parent() == &pool->transform(), c.childWhileLive) << c.whenSpawn << c.afterDespawn;
    EXPECT_EQ(star->transform().Position(), glm::vec3(3, 0, 0));
    pool->Despawn(star);
    EXPECT_EQ(star->transform().Parent() == &pool->transform(), c.childWhileIdle) << c.whenSpawn << c.afterDespawn;
    // Destroys the copy, so the next round gets a fresh one that does not carry over the parent
    // set in this round.
    pool->Clean(true);
  }
}

TEST_F(PoolTest, ReturningWhatThePoolDidNotHandOutDestroysIt) {
  GameObject* star = pool->Spawn(starTemplate);
  Ref<GameObject> ref = star;
  pool->Despawn(star);
  {
    // The copy is already idle, so the second return finds no live record. It is logged and
    // destroyed, even though the object did come from this pool.
    Engine::Log::Capture log;
    pool->Despawn(star);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Star (GameObject)" + std::to_string(star->InstanceId()) +
                                  " 没有找到回收实例对应的列表,将会直接销毁该物体");
  }
  Frame();
  EXPECT_FALSE(ref);

  try {
    pool->Despawn(nullptr);
    FAIL() << "no argument error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ins回收实例不能为空");
  }
}

TEST_F(PoolTest, DespawnAllReturnsEveryLiveCopyOfItsTemplate) {
  GameObject* other = GameObject::Create("Ring");
  GameObject* ring = pool->Spawn(other);
  for (int i = 0; i < 3; ++i) pool->Spawn(starTemplate);
  pool->DespawnAll(starTemplate);

  // Leaves one copy live and two idle. The second call must move just the live one, and the count
  // of three below would reveal a lost or an extra copy.
  pool->Spawn(starTemplate);  // takes one idle copy back
  pool->DespawnAll(starTemplate);
  EXPECT_TRUE(ring->ActiveSelf()) << "other templates are left alone";

  int idle = 0;
  for (GameObject* root : Engine::SceneManager::ActiveScene()->RootObjects())
    if (root->Name() == "Star" && root != starTemplate) {
      EXPECT_FALSE(root->ActiveSelf());
      ++idle;
    }
  EXPECT_EQ(idle, 3);

  try {
    pool->DespawnAll(GameObject::Create("Never"));
    FAIL() << "no argument error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "不存在该模板的实例池:Never (GameObject)");
  }
}

TEST_F(PoolTest, DespawnAllSkipsLiveCopiesDestroyedBySomeoneElse) {
  GameObject* first = pool->Spawn(starTemplate);
  GameObject* second = pool->Spawn(starTemplate);
  // The pool is not told about this, so its live record for the first copy now refers to an object
  // that is gone.
  Engine::DestroyImmediate(first);
  EXPECT_NO_THROW(pool->DespawnAll(starTemplate));
  EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(PoolTest, DestroyedIdleCopiesAreSkippedWithAnErrorLine) {
  GameObject* first = pool->Spawn(starTemplate);
  GameObject* second = pool->Spawn(starTemplate);
  pool->Despawn(first);
  pool->Despawn(second);
  Engine::DestroyImmediate(first);

  Engine::Log::Capture log;
  // Idle copies are tried in the order they came back. The destroyed one is met first and costs
  // one log line, then the second is handed out without building a new object.
  EXPECT_EQ(pool->Spawn(starTemplate), second);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"生成物体:Star时出错，回收池中的一个实例为空，你是否手动的销毁了该物体"});
}

TEST_F(PoolTest, LiveCopiesDestroyedWithTheirParentAreForgottenSoVisitsDoNotAddUp) {
  for (int visit = 0; visit < 3; ++visit) {
    GameObject* board = GameObject::Create("Board");  // a toy's canvas: its scene goes, the copies with it
    // Moved under the board, the copies die with it and never come back through Despawn.
    for (int i = 0; i < 50; ++i) pool->Spawn(starTemplate)->transform().SetParent(&board->transform());
    Engine::DestroyImmediate(board);
  }
  ASSERT_NE(pool->Spawn(starTemplate), nullptr);
  // 150 copies were destroyed in three visits, so a count of one shows that the pool dropped their
  // records.
  EXPECT_EQ(pool->TrackedCopies(), 1u);
}

TEST_F(PoolTest, CleanForgetsEveryCopyAndDestroysThemWhenAsked) {
  GameObject* kept = pool->Spawn(starTemplate);
  // Clean(false) drops the records but leaves the objects alone. From here on the pool treats kept
  // as a stranger, so the later Clean(true) does not touch it either.
  pool->Clean(false);
  EXPECT_TRUE(kept->ActiveSelf());
  EXPECT_NE(pool->Spawn(starTemplate), kept);

  Ref<GameObject> live = pool->Spawn(starTemplate);
  Ref<GameObject> idle = pool->Spawn(starTemplate);
  pool->Despawn(idle.get());
  pool->Clean(true);
  Frame();
  EXPECT_FALSE(live);
  EXPECT_FALSE(idle);
  EXPECT_TRUE(kept->ActiveSelf());
  {
    Engine::Log::Capture log;
    pool->Despawn(kept);
    EXPECT_EQ(log.Lines().size(), 1u) << "no longer recorded";
  }
}

// Each class passes itself as the template argument, which gives it a newest-instance record of
// its own.
class EffectPool : public PoolOf<EffectPool> {};
class Manager : public Singleton<Manager> {};

TEST_F(PoolTest, PoolOfAndSingletonKnowTheirNewestInstance) {
  EXPECT_EQ(EffectPool::Ins(), nullptr);
  EXPECT_EQ(Manager::Inst(), nullptr);
  auto* olderPool = GameObject::Create("A")->AddComponent<EffectPool>();
  auto* newerPool = GameObject::Create("B")->AddComponent<EffectPool>();
  auto* olderManager = GameObject::Create("C")->AddComponent<Manager>();
  auto* newerManager = GameObject::Create("D")->AddComponent<Manager>();
  EXPECT_EQ(EffectPool::Ins(), newerPool);
  EXPECT_EQ(Manager::Inst(), newerManager);

  Engine::DestroyImmediate(olderPool);
  Engine::DestroyImmediate(olderManager);
  EXPECT_EQ(EffectPool::Ins(), newerPool) << "an older pool going away does not unregister the newest";
  EXPECT_EQ(Manager::Inst(), newerManager);

  // The newest instance unregisters when it is really destroyed, which happens in the frame that
  // follows.
  Engine::Destroy(&newerPool->gameObject());
  Engine::Destroy(&newerManager->gameObject());
  Frame();
  EXPECT_EQ(EffectPool::Ins(), nullptr);
  EXPECT_EQ(Manager::Inst(), nullptr);
}

}  // namespace
}  // namespace Kestrune::Plugin::Util
