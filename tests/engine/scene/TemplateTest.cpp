/*
 * Checks how object trees are copied and how templates registered by path are built. Cloning
 * copies objects and their copyable components, redirects references inside the tree and wakes the
 * copy only when it is complete. Instantiating by path runs the registered builder, while Load
 * keeps one sleeping instance for later calls. The test components store in Awake what they saw,
 * so the tests can tell whether their fields and children were ready by then.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using TemplateTest = SceneTest;

// A copyable component with a reference into its own tree and one out of it.
class Fruit : public Copyable<Fruit> {
 public:
  int kind = -1;
  Ref<GameObject> objWarn;  // a child of the fruit
  Ref<GameObject> box;      // outside the fruit
  bool warnFoundOnAwake = false;
  // Starts at a value different from the default of kind, so an Awake that never ran can be told
  // from one that ran before kind was set.
  int awakeKind = -2;

  // Only references into the copied tree are passed to the map. The box lies outside and keeps
  // pointing at the original. A new reference to a child must be added here, or copies would go on
  // pointing at the template's child.
  void RemapClonedRefs(const CloneMap& map) override { map.Remap(objWarn); }

 protected:
  void Awake() override {
    awakeKind = kind;
    warnFoundOnAwake = gameObject().transform().Find("Warn") != nullptr;
  }
};

class Sparkle : public Component {};  // not copyable

TEST_F(TemplateTest, CloneCopiesTreeComponentsAndPlacementAndRemapsInnerReferences) {
  GameObject* box = GameObject::Create("Box");
  GameObject* blockTemplate = GameObject::Create("Block");
  blockTemplate->SetActive(false);  // a hidden template in the scene
  blockTemplate->SetTag("Fruit");
  blockTemplate->SetLayer(Layers::kGameUI);
  blockTemplate->transform().SetLocalPosition({3, 4, 0});
  GameObject* warn = GameObject::Create("Warn", &blockTemplate->transform());
  auto* fruit = blockTemplate->AddComponent<Fruit>();
  fruit->kind = 2;
  fruit->objWarn = warn;
  fruit->box = box;
  blockTemplate->AddComponent<Sparkle>();

  Log::Capture log;
  // The local position is carried over as it is, so the copy sits at (3, 4, 0) relative to the
  // box.
  GameObject* copy = Instantiate(*blockTemplate, &box->transform());
  EXPECT_TRUE(log.Contains("cannot be copied")) << "a component without Clone is left out, with a log line";

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Block");
  EXPECT_EQ(copy->Tag(), "Fruit");
  EXPECT_EQ(copy->Layer(), Layers::kGameUI);
  EXPECT_FALSE(copy->ActiveSelf()) << "a copy of an inactive template is inactive";
  EXPECT_EQ(copy->transform().Parent(), &box->transform());
  EXPECT_EQ(copy->transform().LocalPosition(), glm::vec3(3, 4, 0));
  EXPECT_EQ(copy->GetComponent<Sparkle>(), nullptr);

  auto* copied = copy->GetComponent<Fruit>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, fruit);
  EXPECT_EQ(copied->kind, 2);
  // The copy's reference leads to its own Warn child, not to the template's.
  EXPECT_EQ(copied->objWarn.get(), &copy->transform().Find("Warn")->gameObject());
  EXPECT_EQ(copied->box.get(), box);
  EXPECT_EQ(copied->awakeKind, -2) << "nothing wakes in an inactive copy";

  // Waking was postponed because the copy was inactive. Awake now runs inside this call and sees
  // the copied kind.
  copy->SetActive(true);
  EXPECT_EQ(copied->awakeKind, 2);
  EXPECT_TRUE(copied->warnFoundOnAwake);
  copied->kind = 5;
  EXPECT_EQ(fruit->kind, 2);
}

TEST_F(TemplateTest, CloneAtAPositionWakesOnlyOnceComplete) {
  GameObject* knifeTemplate = GameObject::Create("Knife");
  GameObject::Create("Warn", &knifeTemplate->transform());
  // This template is active, so its Awake runs inside AddComponent, before kind becomes 7, and
  // stores -1. A 7 in the clone below therefore comes from its own Awake, run after the fields
  // were copied.
  knifeTemplate->AddComponent<Fruit>()->kind = 7;

  GameObject* knife = Instantiate(*knifeTemplate, {0, -550, 0}, Euler({0, 0, 90}));
  auto* fruit = knife->GetComponent<Fruit>();
  EXPECT_EQ(fruit->awakeKind, 7);
  EXPECT_TRUE(fruit->warnFoundOnAwake);
  EXPECT_EQ(knife->transform().Position(), glm::vec3(0, -550, 0));

  // Instantiating a component clones its whole object and returns the matching component of the
  // new one.
  Fruit* fromComponent = Instantiate(*fruit);
  ASSERT_NE(fromComponent, nullptr);
  EXPECT_NE(&fromComponent->gameObject(), knife);
  EXPECT_EQ(fromComponent->kind, 7);
}

struct Label : Component {
  std::string text;
  std::string textOnAwake;

 protected:
  void Awake() override { textOnAwake = text; }
};

void BuildTestWindow(GameObject& root) {
  GameObject* tip = GameObject::Create("LoadTip", &root.transform());
  // The text is assigned after AddComponent returns. Awake can see it only because waking waits
  // until the builder is done.
  GameObject::Create("Ing", &tip->transform())->AddComponent<Label>()->text = "Loading";
}
static const bool registered = Templates::Register("TestWindows/Window_Test", &BuildTestWindow);

TEST_F(TemplateTest, RegisteredTemplatesAreBuiltByPath) {
  ASSERT_TRUE(registered);
  EXPECT_TRUE(Templates::Exists("TestWindows/Window_Test"));
  {
    Log::Capture log;
    EXPECT_FALSE(Templates::Register("TestWindows/Window_Test", &BuildTestWindow));
    EXPECT_EQ(Instantiate("TestWindows/Missing"), nullptr);
    EXPECT_EQ(Templates::Load("TestWindows/Missing"), nullptr);
    // The refused registration, the failed Instantiate and the failed Load write one line each.
    // The block ends the capture before the rest of the test.
    EXPECT_EQ(log.Lines().size(), 3u);
  }

  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* window = Instantiate("TestWindows/Window_Test", &canvas->transform());
  ASSERT_NE(window, nullptr);
  // The object takes its name from the last part of the path.
  EXPECT_EQ(window->Name(), "Window_Test");
  EXPECT_EQ(window->GetScene(), SceneManager::ActiveScene());
  // Label cannot be cloned, so finding one here shows that instantiating by path runs the builder
  // rather than copying a kept instance.
  auto* label = window->transform().Find("LoadTip/Ing")->gameObject().GetComponent<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textOnAwake, "Loading") << "Awake runs after the builder filled the fields";
  EXPECT_NE(Instantiate("TestWindows/Window_Test"), window);

  GameObject* loaded = Templates::Load("TestWindows/Window_Test");
  ASSERT_NE(loaded, nullptr);
  // Callers share this one object, so a change made to it would be seen by every later Load.
  EXPECT_EQ(Templates::Load("TestWindows/Window_Test"), loaded) << "built once, kept";
  EXPECT_EQ(loaded->GetScene(), nullptr);
  EXPECT_FALSE(loaded->ActiveInHierarchy());
  EXPECT_TRUE(loaded->GetComponentInChildren<Label>()->textOnAwake.empty()) << "a template never runs";

  Log::Capture log;
  GameObject* fromLoaded = Instantiate(*loaded);
  EXPECT_EQ(fromLoaded->GetComponentInChildren<Label>(), nullptr) << "Label has no Clone";
  // The objects of the tree are copied even where a component on them is left out.
  EXPECT_NE(fromLoaded->transform().Find("LoadTip/Ing"), nullptr);
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
