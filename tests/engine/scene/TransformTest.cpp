/*
 * Checks transform arithmetic, hierarchy changes, path lookup, sibling order and the conversion
 * between Euler angles and quaternions. Small trees are built with round numbers, so that the
 * expected world and local values can be worked out by hand. Positions and angles are compared
 * with a tolerance, rotations by the quaternions' dot product. The fixture supplies the runtime
 * that objects need, while the Euler test is pure arithmetic and does without it.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "SceneTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

using TransformTest = SceneTest;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. The inputs must have unit length for 1 to mean equal.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

TEST_F(TransformTest, ParentingKeepsWorldPlacementUnlessToldToKeepLocal) {
  GameObject* fruit = GameObject::Create("Fruit");
  fruit->transform().SetLocalScale({2, 2, 0.5f});
  fruit->transform().SetLocalRotation(Euler({0, 0, 90}));
  fruit->transform().SetLocalPosition({10, 0, 0});

  GameObject* knife = GameObject::Create("Knife");
  knife->transform().SetPosition({10, 5, 0});
  knife->transform().SetParent(&fruit->transform());

  ExpectNear(knife->transform().Position(), {10, 5, 0});
  EXPECT_TRUE(SameRotation(knife->transform().Rotation(), glm::quat(1, 0, 0, 0)));
  // The world offset from the fruit is (0, 5, 0). Undoing the 90 degree turn gives (5, 0, 0), and
  // dividing by the scale of 2 gives 2.5. Local rotation and scale cancel the parent's in the same
  // way: -90 degrees reads as 270, and the scale becomes 1/2, 1/2 and 1/0.5.
  ExpectNear(knife->transform().LocalPosition(), {2.5f, 0, 0});
  ExpectNear(knife->transform().LocalEulerAngles(), {0, 0, 270});
  ExpectNear(knife->transform().LocalScale(), {0.5f, 0.5f, 2});

  GameObject* label = GameObject::Create("Label");
  label->transform().SetLocalPosition({1, 0, 0});
  label->transform().SetParent(&fruit->transform(), false);
  ExpectNear(label->transform().LocalPosition(), {1, 0, 0});
  // Passing false keeps the local values, so the label moves in the world: (1, 0, 0) is scaled to
  // (2, 0, 0), turned to (0, 2, 0) and shifted by 10 in x.
  ExpectNear(label->transform().Position(), {10, 2, 0});

  knife->transform().SetParent(nullptr);
  ExpectNear(knife->transform().Position(), {10, 5, 0});
  EXPECT_EQ(knife->transform().Parent(), nullptr);
  // An object that loses its parent joins the end of the scene's root list.
  EXPECT_EQ(SceneManager::ActiveScene()->RootObjects().back(), knife);
}

TEST_F(TransformTest, WorldValuesFollowChangesAnywhereUpTheHierarchy) {
  GameObject* board = GameObject::Create("Board");
  GameObject* row = GameObject::Create("Row", &board->transform());
  GameObject* cell = GameObject::Create("Cell", &row->transform());
  row->transform().SetLocalPosition({0, 1, 0});
  cell->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(cell->transform().Position(), {1, 1, 0});  // caches every level

  board->transform().SetLocalPosition({5, 0, 0});
  // The position is read after each change on purpose. A cached value that was not refreshed when
  // an ancestor moved, turned or scaled would show up here.
  ExpectNear(cell->transform().Position(), {6, 1, 0});
  board->transform().SetLocalRotation(Euler({0, 0, 90}));
  // In board space the cell is at (1, 1, 0). The quarter turn makes that (-1, 1, 0), and the
  // board's 5 in x gives (4, 1, 0).
  ExpectNear(cell->transform().Position(), {4, 1, 0});
  ExpectNear(cell->transform().Right(), {0, 1, 0});
  row->transform().SetLocalScale({3, 3, 3});
  // Scaling the row puts the cell at (3, 1, 0) in board space, which turns into (-1, 3, 0) before
  // the board's offset is added. InverseTransformPoint below leads back to (3, 1, 0).
  ExpectNear(cell->transform().Position(), {4, 3, 0});
  ExpectNear(cell->transform().LossyScale(), {3, 3, 3});
  ExpectNear(board->transform().InverseTransformPoint(cell->transform().Position()), {3, 1, 0});

  cell->transform().SetPosition({0, 0, 0});
  ExpectNear(cell->transform().Position(), {0, 0, 0});
  board->transform().Rotate({0, 0, -90});
  ExpectNear(board->transform().EulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, FindFollowsPathsOfNamesIncludingInactiveChildren) {
  GameObject* window = GameObject::Create("Window_Start");
  GameObject* tip = GameObject::Create("LoadTip", &window->transform());
  GameObject* ing = GameObject::Create("Ing", &tip->transform());
  tip->SetActive(false);

  const struct {
    std::string path;
    GameObject* expected;
  } cases[] = {
      {"LoadTip", tip}, {"LoadTip/Ing", ing}, {"LoadTip/Ing/", ing}, {"", window}, {"Ing", nullptr},
      {"LoadTip/Missing", nullptr},
  };
  for (const auto& c : cases) {
    Transform* found = window->transform().Find(c.path);
    EXPECT_EQ(found ? &found->gameObject() : nullptr, c.expected) << c.path;
  }
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Window_Start/LoadTip/Ing"), ing);
  // A scene lookup starts at the root objects, and LoadTip is not one of them.
  EXPECT_EQ(SceneManager::ActiveScene()->Find("LoadTip"), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeRearranged) {
  GameObject* list = GameObject::Create("List");
  for (const char* name : {"A", "B", "C", "D"}) GameObject::Create(name, &list->transform());
  auto order = [&] {
    std::string names;
    for (int i = 0; i < list->transform().ChildCount(); ++i)
      names += list->transform().GetChild(i)->gameObject().Name();
    return names;
  };
  Transform& c = *list->transform().Find("C");

  c.SetAsFirstSibling();
  EXPECT_EQ(order(), "CABD");
  // The index counts places after the moved child has been taken out: CABD without C is ABD, and
  // inserting at 2 gives ABCD.
  c.SetSiblingIndex(2);
  EXPECT_EQ(order(), "ABCD");
  c.SetAsLastSibling();
  EXPECT_EQ(order(), "ABDC");
  // Indexes out of range are clamped, so -5 means first and 99 means last. GetChild does not clamp
  // and returns null for 4.
  c.SetSiblingIndex(-5);
  EXPECT_EQ(order(), "CABD");
  c.SetSiblingIndex(99);
  EXPECT_EQ(order(), "ABDC");
  EXPECT_EQ(c.SiblingIndex(), 3);
  EXPECT_EQ(list->transform().GetChild(4), nullptr);

  GameObject* other = GameObject::Create("Other");
  // Root objects have no parent, so their sibling order is the order of the scene's root list.
  other->transform().SetAsFirstSibling();
  EXPECT_EQ(SceneManager::ActiveScene()->RootObjects().front(), other);
}

TEST_F(TransformTest, ParentingUnderItselfOrItsChildIsRefused) {
  GameObject* arm = GameObject::Create("Arm");
  GameObject* hand = GameObject::Create("Hand", &arm->transform());
  Log::Capture log;
  // Accepting this would close a loop, with the arm above and below the hand at once. Both refused
  // calls leave the parents as they were.
  arm->transform().SetParent(&hand->transform());
  arm->transform().SetParent(&arm->transform());
  EXPECT_EQ(arm->transform().Parent(), nullptr);
  EXPECT_EQ(hand->transform().Parent(), &arm->transform());
  EXPECT_TRUE(log.Contains("cannot become a child of itself"));
}

TEST(EulerTest, AnglesRoundTripThroughQuaternions) {
  const glm::vec3 cases[] = {{0, 0, 90}, {30, 45, 60}, {350, 10, 200}, {90, 30, 0}, {270, 0, 45}};
  for (const glm::vec3& degrees : cases) {
    const glm::quat q = Euler(degrees);
    // Different angles can describe one rotation, as -90 and 270 do, so the round trip compares
    // rotations instead of the numbers.
    EXPECT_TRUE(SameRotation(Euler(ToEuler(q)), q)) << degrees.x << " " << degrees.y << " " << degrees.z;
  }
  ExpectNear(ToEuler(Euler({30, 45, 60})), {30, 45, 60});
  ExpectNear(ToEuler(Euler({0, 0, -90})), {0, 0, 270});
  // These two lines fix the direction of turning: a positive z angle takes x towards y, and a
  // positive x angle takes y towards z.
  ExpectNear(Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  ExpectNear(Euler({90, 0, 0}) * glm::vec3(0, 1, 0), {0, 0, 1});
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
