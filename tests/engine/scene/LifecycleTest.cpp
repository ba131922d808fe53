/*
 * Checks when lifecycle hooks run, when activation and destruction take effect, and how component
 * lookups choose their results. Most tests attach a Recorder that writes its hooks into the
 * fixture's journal, step the runtime with Frames and compare the journal with the expected order.
 * The journal is cleared midway where only the later hooks matter. Ref handles are used to see
 * whether an object is gone, since a raw pointer cannot tell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using LifecycleTest = SceneTest;

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
  GameObject* toy = GameObject::Create("Toy");
  toy->AddComponent<Recorder>(&journal, "toy");
  EXPECT_EQ(journal, (Journal{"toy.Awake", "toy.OnEnable"}));  // at once on an active object

  Frames(2);
  Destroy(toy);
  EXPECT_EQ(toy->Name(), "Toy");  // still there until the end of the frame
  Frames(1);

  // Two frames give Start once and the three update hooks twice. The third frame adds only
  // OnDisable and OnDestroy, because Destroy was called before it began.
  EXPECT_EQ(journal, (Journal{"toy.Awake", "toy.OnEnable", "toy.Start", "toy.Update", "toy.FixedUpdate",
                              "toy.LateUpdate", "toy.Update", "toy.FixedUpdate", "toy.LateUpdate",
                              "toy.OnDisable", "toy.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  GameObject* button = GameObject::Create("Button", &panel->transform());
  auto* recorder = button->AddComponent<Recorder>(&journal, "button");
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "nothing wakes under an inactive parent";
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_FALSE(button->ActiveInHierarchy());

  // The postponed Awake and OnEnable run inside this call, before any frame. Start and the first
  // Update wait for the next frame, which brings updates to 1.
  panel->SetActive(true);
  EXPECT_EQ(journal, (Journal{"button.Awake", "button.OnEnable"}));
  Frames(1);
  EXPECT_EQ(recorder->updates, 1);

  journal.clear();
  panel->SetActive(false);
  // Both frames pass while the panel is inactive, so updates is still 1 at the end of the test.
  Frames(2);
  panel->SetActive(true);
  EXPECT_EQ(journal, (Journal{"button.OnDisable", "button.OnEnable"})) << "Awake and Start run only once";
  EXPECT_EQ(recorder->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  GameObject* lamp = GameObject::Create("Lamp");
  auto* recorder = lamp->AddComponent<Recorder>(&journal, "lamp");
  // AddComponent has already run Awake and OnEnable on the active object, so disabling adds
  // OnDisable. Start is held back over both frames and comes after the second OnEnable, just
  // before the first Update.
  recorder->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(journal, (Journal{"lamp.Awake", "lamp.OnEnable", "lamp.OnDisable"}));
  EXPECT_FALSE(recorder->IsActiveAndEnabled());

  journal.clear();
  recorder->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"lamp.OnEnable", "lamp.Start", "lamp.Update", "lamp.FixedUpdate", "lamp.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedTreeGoesAtEndOfFrameParentsFirstAndHandlesGoNull) {
  GameObject* box = GameObject::Create("Box");
  GameObject* fruit = GameObject::Create("Fruit", &box->transform());
  box->AddComponent<Recorder>(&journal, "box");
  auto* fruitRecorder = fruit->AddComponent<Recorder>(&journal, "fruit");
  Ref<GameObject> boxRef = box;
  Ref<GameObject> fruitRef = fruit;
  Ref<Recorder> recorderRef = fruitRecorder;
  Ref<Transform> fruitTransform = &fruit->transform();
  Frames(1);

  journal.clear();
  // Destroy leaves the objects in place until the frame ends, so the handles still hold here. The
  // teardown then disables the whole tree before it destroys any of it, which is why
  // fruit.OnDisable comes before box.OnDestroy.
  Destroy(box);
  EXPECT_TRUE(boxRef && fruitRef && recorderRef);
  Frames(1);

  EXPECT_EQ(journal, (Journal{"box.OnDisable", "fruit.OnDisable", "box.OnDestroy", "fruit.OnDestroy"}))
      << "no updates after Destroy; each parent before its children";
  EXPECT_FALSE(boxRef);
  EXPECT_EQ(fruitRef.get(), nullptr);
  EXPECT_EQ(recorderRef.get(), nullptr);
  EXPECT_FALSE(fruitTransform);
  EXPECT_TRUE(SceneManager::ActiveScene()->RootObjects().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* candle = GameObject::Create("Candle");
  auto* flame = candle->AddComponent<Recorder>(&journal, "flame");
  Ref<Recorder> flameRef = flame;
  Frames(1);
  Destroy(flame);
  Destroy(flame);  // asking twice is harmless
  EXPECT_EQ(candle->GetComponent<Recorder>(), flame);
  Frames(1);
  EXPECT_FALSE(flameRef);
  EXPECT_EQ(candle->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "flame.OnDestroy");
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Candle"), candle);
}

// Runs a callback once, in its first Update.
class Once : public Component {
 public:
  explicit Once(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void Update() override {
    // The action is moved into a local and the member emptied before the call. The callback may
    // destroy this very component, and the running closure must not be a member that dies with it.
    // Later updates find an empty function and do nothing.
    if (auto action = std::exchange(action_, nullptr)) action();
  }

 private:
  std::function<void()> action_;
};

class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// Chaos is created before the counters so that its Update runs ahead of theirs in the first frame.
// The callback captures the vector by reference and reads it only when that Update runs, after the
// loop has filled it.
TEST_F(LifecycleTest, UpdatesStaySafeWhileComponentsCreateAndDestroyObjects) {
  std::vector<Counter*> counters;
  Counter* spawned = nullptr;
  GameObject::Create("Chaos")->AddComponent<Once>([&] {
    DestroyImmediate(&counters[1]->gameObject());  // later in the update list: never updated
    Destroy(&counters[2]->gameObject());           // updates stop at once, the object goes at end of frame
    counters[3]->SetEnabled(false);
    spawned = GameObject::Create("Spawned")->AddComponent<Counter>();
    // This Once is added during the first frame's updates, so its own Update comes in the second
    // frame, where it destroys the object it sits on.
    counters[4]->gameObject().AddComponent<Once>([&] { DestroyImmediate(&counters[4]->gameObject()); });
  });
  // Counters 1, 2 and 4 are destroyed during the frames, which leaves their raw pointers dangling.
  // Those three are checked only through these handles.
  std::vector<Ref<Counter>> refs;
  for (int i = 0; i < 6; ++i) {
    counters.push_back(GameObject::Create("Counter")->AddComponent<Counter>());
    refs.emplace_back(counters.back());
  }

  Frames(2);

  EXPECT_EQ(counters[0]->updates, 2);
  EXPECT_FALSE(refs[1]);
  EXPECT_FALSE(refs[2]);
  EXPECT_EQ(counters[3]->updates, 0);
  EXPECT_FALSE(refs[4]) << "an object that destroyed itself from its own update is gone";
  EXPECT_EQ(counters[5]->updates, 2);
  // Spawned in frame one and first updated in frame two, hence 1, while counters 0 and 5 were
  // there for both frames and reach 2.
  EXPECT_EQ(spawned->updates, 1) << "a component added during Update starts in the next frame";
}

struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};

TEST_F(LifecycleTest, ComponentLookupsMatchByTypeAndSkipInactiveChildrenUnlessAsked) {
  GameObject* sheet = GameObject::Create("Sheet");
  auto* circle = sheet->AddComponent<Circle>();
  auto* square = sheet->AddComponent<Square>();
  GameObject* hidden = GameObject::Create("Hidden", &sheet->transform());
  hidden->SetActive(false);
  auto* hiddenCircle = hidden->AddComponent<Circle>();
  // The inner Create makes Row under the sheet first, then Deep is made under Row. This puts a
  // square two levels down, so the child lookups must search deeper than direct children.
  auto* deepSquare = GameObject::Create("Deep", &GameObject::Create("Row", &sheet->transform())->transform())
                         ->AddComponent<Square>();

  // A lookup by base type matches derived components and returns the first one added, here the
  // circle. GetComponents keeps the same order.
  EXPECT_EQ(sheet->GetComponent<Shape>(), circle);
  EXPECT_EQ(sheet->GetComponent<Square>(), square);
  EXPECT_EQ(sheet->GetComponents<Shape>(), (std::vector<Shape*>{circle, square}));
  EXPECT_EQ(circle->GetComponent<Square>(), square);
  EXPECT_EQ(hidden->GetComponent<Square>(), nullptr);
  // The search includes the sheet itself but leaves out the inactive Hidden object. Passing true
  // on the next line brings hiddenCircle in.
  EXPECT_EQ(sheet->GetComponentsInChildren<Circle>(), (std::vector<Circle*>{circle}));
  EXPECT_EQ(sheet->GetComponentsInChildren<Circle>(true), (std::vector<Circle*>{circle, hiddenCircle}));
  EXPECT_EQ(sheet->GetComponentsInChildren<Square>(), (std::vector<Square*>{square, deepSquare}));
  EXPECT_EQ(sheet->transform().Find("Row")->gameObject().GetComponentInChildren<Square>(), deepSquare);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
