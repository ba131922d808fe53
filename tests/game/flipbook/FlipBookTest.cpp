// The flip book: whole picture sets go in after the cover, the book's own last page stays last, and a
// page turned by a drag rustles once with a short buzz.
#include <gtest/gtest.h>

#include <memory>

#include "../ToyTestKit.h"
#include "engine/core/Random.h"
#include "engine/render/PageCurlBook.h"
#include "engine/render/Sprite.h"
#include "game/flipbook/Libro.h"

namespace Kestrune::Game {
namespace {

// Two checks cover how the page list is built and how a page turns. The first calls the shuffle
// directly, without a scene, on sprites that carry nothing but a name, and repeats it under five
// seeds. The second opens the scene and drags across the book, with both drags measured in world
// units from its spine.
class FlipBookTest : public Testing::ToyTest {};

Libro::Pages named(std::initializer_list<const char*> names) {
  Libro::Pages pages;
  for (const char* name : names) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    pages.push_back(sprite);
  }
  return pages;
}

TEST(FlipBookShuffleTest, WholeSetsGoInAfterTheFirstPageAndTheOwnPagesKeepTheEnds) {
  const Libro::Pages own = named({"cover", "end1", "end2"});
  const Libro::Pages sets[] = {named({"a1", "a2"}), named({"b1", "b2"}), named({"c1", "c2"})};
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Engine::Random::Seed(seed);
    const Libro::Pages list = Libro::Shuffle(own, sets[0], sets[1], sets[2]);
    // Between 15 and 29 sets of two go in, so with three own pages the list holds 33 to 61.
    ASSERT_GE(list.size(), own.size() + 15 * 2);
    ASSERT_LE(list.size(), own.size() + 29 * 2);
    EXPECT_EQ(list.front()->name, "cover");
    EXPECT_EQ(list[list.size() - 2]->name, "end1");
    EXPECT_EQ(list.back()->name, "end2");
    // The bound leaves out the two closing pages: with 33 entries the last pair is 29 and 30.
    for (size_t i = 1; i + 2 < list.size(); i += 2) {  // pairs of one set, never split or mixed
      ASSERT_EQ(list[i]->name.back(), '1');
      EXPECT_EQ(list[i]->name[0], list[i + 1]->name[0]);
      EXPECT_EQ(list[i + 1]->name.back(), '2');
    }
  }
}

TEST_F(FlipBookTest, APageDraggedOverTurnsWithARustleAndABuzz) {
  ASSERT_NO_FATAL_FAILURE(Open("FlipBook", 9));
  auto* book = Find<Engine::PageCurlBook>("Book");
  ASSERT_NE(book, nullptr);
  ASSERT_GE(book->pages.size(), size_t(2 + 15 * 4));
  EXPECT_EQ(book->pages.front()->name, "Cover");
  EXPECT_EQ(book->pages.back()->name, "EndPage");

  const glm::vec3 spine = Find("Book")->transform().Position();
  // The drag ends still right of the spine, and the wait lets the page finish turning.
  DragWorld(spine + glm::vec3(3.6f, 0.0f, 0.0f), spine + glm::vec3(0.6f, 0.0f, 0.0f), 20);
  Seconds(0.8f);
  EXPECT_EQ(book->Curl().Current(), 1);
  // Any of the three clips may play, so their counts are summed.
  EXPECT_EQ(Count("Audio/FlipBook/PageFlip1") + Count("Audio/FlipBook/PageFlip2") +
                Count("Audio/FlipBook/PageFlip3"),
            1);
  EXPECT_EQ(vibrations, std::vector<int>{15});

  DragWorld(spine + glm::vec3(3.6f, 0.0f, 0.0f), spine + glm::vec3(3.2f, 0.0f, 0.0f), 30);  // too short
  Seconds(0.8f);
  EXPECT_EQ(book->Curl().Current(), 1);
  // Still the buzz of the first drag, as nothing clears the list in between.
  EXPECT_EQ(vibrations.size(), 1u);
}

}  // namespace
}  // namespace Kestrune::Game
