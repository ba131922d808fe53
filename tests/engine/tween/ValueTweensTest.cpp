/*
 * Tweens plain variables through getter and setter lambdas, with no transform involved, for
 * several value types and for text that is typed out. The setters record what they receive where
 * the steps on the way matter as well as the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/ValueTweens.h"
#include "TweenTestKit.h"

namespace Kestrune::Engine::Testing {
namespace {

TEST_F(TweenTest, PropertyTweensOfEveryValueTypeReachTheirEnd) {
  int count = 10;
  glm::vec2 size(128, 150);
  glm::vec4 colour(1, 1, 1, 1);
  glm::quat turn(1, 0, 0, 0);
  const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  std::vector<int> counts;
  // Linear from 10 to 13 in 0.3 s gives one whole number per frame, and nothing is written after
  // the third.
  To([&] { return count; }, [&](int v) { counts.push_back(count = v); }, 13, 0.3f).SetEase(Ease::Linear);
  To([&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(128, 450), 0.2f);
  To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 0.5f, 0, 0), 0.4f);
  To([&] { return turn; }, [&](glm::quat q) { turn = q; }, end, 0.4f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 45.0f, 1e-3f);
  Frames(2);
  EXPECT_EQ(counts, (std::vector<int>{11, 12, 13}));  // whole numbers, rounded on the way
  EXPECT_EQ(size, glm::vec2(128, 450));
  EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0, 0));
  EXPECT_EQ(turn, end);
}

TEST_F(TweenTest, TextIsTypedOneCodePointAtATime) {
  std::vector<std::string> shown;
  // The middle character takes several bytes in UTF-8 but must appear in one step. Three
  // characters in 0.3 s make one per frame.
  Tween typing = DOText([&](std::string_view text) { shown.emplace_back(text); }, "a中b", 0.3f)
                     .SetEase(Ease::Linear)
                     .SetLoops(2);
  Frames(6);  // the frame on the loop boundary shows the second loop's start
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "a中", "", "a", "a中", "a中b"}));
  EXPECT_FALSE(typing.IsActive());
}

}  // namespace
}  // namespace Kestrune::Engine::Testing
