/*
 * Checks how scenes are registered, loaded and replaced. Builder functions are registered by name
 * during static initialization, and LoadScene only requests a change that happens at the end of
 * the frame. The builders and an unload hook write into one journal, which shows the order of
 * teardown, building and waking. Objects moved to the persistent scene survive the change, while
 * the others go together with their routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/DontDestroyThis.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

// The builders are registered as plain functions and cannot capture a fixture, so they reach the
// journal through this pointer. It must be set before the fruit scene is built, as neither the
// builder nor Box checks it for null.
Journal* sceneJournal = nullptr;

// Notes on Awake whether the rest of its scene was already built.
struct Box : Component {
  bool sawFruit = false;

 protected:
  void Awake() override {
    // Fruit is created after Box, so this finds it only if Awake is put off until the builder has
    // returned.
    sawFruit = SceneManager::ActiveScene()->Find("Fruit") != nullptr;
    sceneJournal->push_back("Box.Awake");
  }
};

void BuildFruitScene(Scene& scene) {
  sceneJournal->push_back("build " + scene.Name());
  GameObject::Create("Box")->AddComponent<Box>();
  GameObject::Create("Fruit")->AddComponent<Recorder>(sceneJournal, "fruit");
}
void BuildCalmScene(Scene&) { GameObject::Create("Stone"); }

// Initializing this variable performs the registration before any test runs. The result is kept so
// that a test can assert that the name was free.
static const bool registeredFruit = SceneRegistry::Add("Test_FruitBox", &BuildFruitScene);
static const bool registeredCalm = SceneRegistry::Add("Test_Calm", &BuildCalmScene);

class SceneLoadTest : public SceneTest {
 protected:
  SceneLoadTest() {
    sceneJournal = &journal;
    unloadHook = SceneManager::OnSceneUnloaded().Add([this](const std::string& name) {
      unloaded.push_back(name);
      journal.push_back("unloaded " + name);
    });
  }
  // The callback captures this and the hook list is not part of the fixture, so the hook has to go
  // first. The derived destructor runs before the base tears down the runtime, so no unload during
  // that teardown can reach the dead vector.
  ~SceneLoadTest() override { SceneManager::OnSceneUnloaded().Remove(unloadHook); }

  std::vector<std::string> unloaded;
  HookList<const std::string&>::Handle unloadHook;
};

TEST_F(SceneLoadTest, LoadingASceneReplacesEverythingButWhatWasKept) {
  ASSERT_TRUE(registeredFruit && registeredCalm);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "EmptyScene");
  GameObject* client = GameObject::Create("Client");
  client->AddComponent<DontDestroyThis>();
  GameObject* audio = GameObject::Create("Audio");
  GameObject* music = GameObject::Create("Music", &audio->transform());
  // Music is a child, so keeping it moves Audio too. The path Audio/Music, found later in the
  // persistent scene, shows that the tree stayed whole.
  DontDestroyOnLoad(music);  // keeps its whole root
  Ref<GameObject> leftover = GameObject::Create("Leftover");

  SceneManager::LoadScene("Test_FruitBox");
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "EmptyScene") << "loads at the end of the frame";
  journal.clear();
  Frames(1);

  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Test_FruitBox");
  EXPECT_EQ(journal,
            (Journal{"unloaded EmptyScene", "build Test_FruitBox", "Box.Awake", "fruit.Awake", "fruit.OnEnable"}))
      << "the old scene goes first; the new one wakes once built";
  EXPECT_FALSE(leftover);
  EXPECT_TRUE(SceneManager::ActiveScene()->Find("Box")->GetComponent<Box>()->sawFruit);
  EXPECT_EQ(client->GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(music->GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(SceneManager::PersistentScene()->Find("Audio/Music"), music);

  SceneManager::LoadScene("Test_Calm");
  Frames(1);
  // The hook receives the name of the scene that goes, not of the one that comes, so Test_Calm is
  // not in the list.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"EmptyScene", "Test_FruitBox"}));
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Box"), nullptr);
  EXPECT_NE(SceneManager::ActiveScene()->Find("Stone"), nullptr);
  EXPECT_TRUE(client->ActiveInHierarchy());
}

TEST_F(SceneLoadTest, OnlyRegisteredScenesCanLoad) {
  const struct {
    const char* name;
    bool canLoad;
  } cases[] = {{"EmptyScene", true}, {"Test_FruitBox", true}, {"Test_Missing", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(SceneRegistry::CanLoad(c.name), c.canLoad) << c.name;

  Log::Capture log;
  // A name that is already taken is refused, and EmptyScene counts as taken although no builder
  // here registers it.
  EXPECT_FALSE(SceneRegistry::Add("Test_FruitBox", &BuildCalmScene));
  EXPECT_FALSE(SceneRegistry::Add("EmptyScene", &BuildCalmScene));
  GameObject* stays = GameObject::Create("Stays");
  SceneManager::LoadScene("Test_Missing");
  // Loads take effect at the end of a frame, so one must pass before it is clear that the failed
  // request left the current scene alone.
  Frames(1);
  EXPECT_TRUE(log.Contains("Test_Missing"));
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Stays"), stays);
  EXPECT_TRUE(unloaded.empty());
}

TEST_F(SceneLoadTest, LoadingEmptySceneDropsTheToyAndItsRoutines) {
  SceneManager::LoadScene("Test_FruitBox");
  Frames(1);
  bool resumed = false;
  auto wait = [&]() -> Routine {
    co_await Seconds(1.0f);
    resumed = true;
  };
  StartRoutine(SceneManager::ActiveScene()->Find("Fruit"), wait());
  SceneManager::LoadScene("EmptyScene");
  // At 0.02 s a frame this is two seconds, twice the routine's wait. It would have resumed by now
  // if its owner had survived the load.
  Frames(100);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(SceneManager::ActiveScene()->RootObjects().empty());
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
