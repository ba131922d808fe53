// The page curl's turning rules (drag, flick, tap, ends, one event a turn) and the shape of its mesh.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/PageCurlBook.h"

namespace Kestrune::Engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A PageCurl together with the pages its onTurn reported, in order. The callback holds this
// object's address, so a Book must not be copied or moved.
struct Book {
  PageCurl curl;
  std::vector<int> turns;
  explicit Book(int pages, int openAt = 0) {
    curl.SetPageCount(pages);
    curl.onTurn = [this](int page) { turns.push_back(page); };
    // Opens at a later page by really turning there, then forgets those events so a test sees only
    // its own.
    for (int i = 0; i < openAt; ++i) flip(0.98f, 0.02f, 20);
    turns.clear();
  }
  // A finger pressed at `from`, moved evenly to `to` over `frames` frames, let go, and the page settled.
  void flip(float from, float to, int frames) {
    curl.Press(from);
    // Counting from 1 makes the last drag land exactly on the end point. Fewer frames over the
    // same distance means a faster finger.
    for (int i = 1; i <= frames; ++i) curl.Drag(from + (to - from) * float(i) / float(frames), kDt);
    curl.Release();
    settle();
  }
  void tap(float x) {
    curl.Press(x);
    curl.Release();
    settle();
  }
  void settle() {
    // Two seconds of updates, enough for a released page to come to rest.
    for (int i = 0; i < 120; ++i) curl.Update(kDt);
  }
};

TEST(PageCurlTest, DragsPastHalfTurnShortOnesSpringBackAndFastFlicksTurn) {
  // The slow drags cover 0.6 and 0.35 of the width in one second, so distance decides. The flick
  // covers only 0.2, but in 4 frames, which is 3 widths a second, so speed decides.
  const struct {
    const char* what;
    float from, to;
    int frames;
    int page;  // open afterwards
  } cases[] = {
      {"slow drag past half the page", 0.9f, 0.3f, 60, 1},
      {"slow drag short of half", 0.9f, 0.55f, 60, 0},
      {"short fast flick", 0.9f, 0.7f, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Book book(5);
    book.flip(c.from, c.to, c.frames);
    EXPECT_EQ(book.curl.Current(), c.page);
    // One event for a completed turn and none for a page that springs back.
    EXPECT_EQ(book.turns.size(), size_t(c.page));
    EXPECT_EQ(book.curl.Turning(), -1) << "settled";
  }
}

TEST(PageCurlTest, TheFoldFollowsTheFingerWhileHeld) {
  Book book(3);
  book.curl.Press(0.9f);
  book.curl.Drag(0.6f, kDt);
  EXPECT_EQ(book.curl.Turning(), 0);
  // Progress is the distance dragged, 0.9 - 0.6, not the finger's position.
  EXPECT_NEAR(book.curl.Progress(), 0.3f, 1e-5f);
  book.curl.Update(1.0f);  // held: it waits for the finger
  EXPECT_NEAR(book.curl.Progress(), 0.3f, 1e-5f);
  EXPECT_TRUE(book.turns.empty());
}

TEST(PageCurlTest, TurnsBackFromTheLeftAndTapsOnEdgesTurnOnePage) {
  Book book(4, 2);
  ASSERT_EQ(book.curl.Current(), 2);
  book.flip(0.1f, 0.8f, 60);  // the page before comes back over
  EXPECT_EQ(book.curl.Current(), 1);
  book.tap(0.97f);
  EXPECT_EQ(book.curl.Current(), 2);
  book.tap(0.03f);
  EXPECT_EQ(book.curl.Current(), 1);
  book.tap(0.6f);  // the middle of the page is not an edge
  EXPECT_EQ(book.curl.Current(), 1);
  // Events carry the page now open, for turns in both directions; the tap in the middle adds none.
  EXPECT_EQ(book.turns, (std::vector<int>{1, 2, 1}));
}

TEST(PageCurlTest, StopsAtBothEndsWithoutATurnEvent) {
  Book first(3);
  // Press reports whether there is a page to turn; a Release after a refused press must do
  // nothing.
  EXPECT_FALSE(first.curl.Press(0.1f)) << "nothing before the first page";
  first.curl.Release();
  first.tap(0.03f);
  first.flip(0.1f, 0.9f, 10);
  EXPECT_EQ(first.curl.Current(), 0);

  Book last(3, 2);
  ASSERT_EQ(last.curl.Current(), 2);
  // Fast and long enough to turn any other page, but page 2 of 3 is the last.
  last.flip(0.95f, 0.05f, 5);
  last.tap(0.97f);
  EXPECT_EQ(last.curl.Current(), 2);
  EXPECT_TRUE(first.turns.empty());
  EXPECT_TRUE(last.turns.empty());
}

TEST(PageCurlTest, APressDuringASettlingTurnLandsItFirstAndFiresOnce) {
  Book book(5);
  book.curl.Press(0.95f);
  book.curl.Release();  // tap: turning page 0 over
  book.curl.Update(kDt);
  ASSERT_EQ(book.curl.Turning(), 0);
  book.curl.Press(0.95f);  // the next page at once
  // Checked before any further update: the press itself must finish the first turn, so the second
  // tap acts on page 1.
  EXPECT_EQ(book.curl.Current(), 1);
  book.curl.Release();
  book.settle();
  EXPECT_EQ(book.turns, (std::vector<int>{1, 2}));
}

TEST(PageCurlTest, TheMeshIsFlatAtRestFoldedMidTurnAndShadowedOnlyWhileTurning) {
  Mesh front, back, shadow;
  const glm::vec2 size{2.0f, 3.0f};
  BuildPageCurl(0.0f, size, {0, 0, 1, 1}, 16, front, back, shadow);
  EXPECT_FALSE(front.indices.empty());
  EXPECT_TRUE(back.indices.empty());
  EXPECT_TRUE(shadow.indices.empty());
  for (const glm::vec3& p : front.positions) EXPECT_EQ(p.z, 0.0f);

  BuildPageCurl(0.5f, size, {0, 0, 1, 1}, 16, front, back, shadow);
  EXPECT_FALSE(back.indices.empty()) << "the page's back shows where it folds over";
  EXPECT_FALSE(shadow.indices.empty());
  // Starting values lie outside the page's 0 to 2 range, so the first vertex replaces them.
  // Smaller z is nearer the viewer.
  float nearest = 0.0f, right = -10.0f, left = 10.0f;
  for (const Mesh* mesh : {&front, &back})
    for (const glm::vec3& p : mesh->positions) {
      nearest = std::min(nearest, p.z);
      right = std::max(right, p.x);
      left = std::min(left, p.x);
    }
  EXPECT_LT(nearest, -0.05f) << "lifted towards the viewer";
  EXPECT_LT(right, size.x) << "the free edge has left its place";
  EXPECT_GE(left, -1e-4f);

  BuildPageCurl(1.0f, size, {0, 0, 1, 1}, 16, front, back, shadow);
  // The same meshes are passed to each build, so this also shows that old triangles are cleared.
  EXPECT_TRUE(front.indices.empty()) << "turned over, only its back shows";
  // The spine is at x = 0, so a fully turned page lies wholly to its left.
  for (const glm::vec3& p : back.positions) EXPECT_LE(p.x, 1e-4f);
}

}  // namespace
}  // namespace Kestrune::Engine
