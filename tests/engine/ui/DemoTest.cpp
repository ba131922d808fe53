/*
 * Starts the application on the UIDemo scene and tests it from outside, through screenshots,
 * object lookups and simulated touches. It also replaces the global operator new and delete for
 * the whole test program, so that allocations can be counted while a flag is on. The second test
 * uses that count to check that a warmed-up UI frame allocates nothing. Scene paths, colours and
 * screen points are tied to the demo's layout and have to change with it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UITestKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// Every allocation of the test program is counted while `counting` is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc may return null for a size of zero, which operator new must not do, so at least one
  // byte is asked for.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// Does not go through allocate, because this form reports failure with null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
// All forms of delete are replaced to match: memory from malloc must go back through free.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Kestrune::Engine::UI::Testing {
namespace {

constexpr Color kBackground{0.99f, 0.93f, 0.89f, 1.0f};
constexpr Color kPanel{1.0f, 0.969f, 0.925f, 1.0f};  // #FFF7EC
constexpr Color kMint{0.60f, 0.86f, 0.77f, 1.0f};
constexpr Color kFirstCard{0.85f, 0.96f, 0.92f, 1.0f};

class DemoTest : public UIAppTest {
 protected:
  void SetUp() override {
    LaunchOptions options;
    options.scene = "UIDemo";
    Start(nullptr, options);
    Frames(3);
  }
  GameObject& find(const char* path) {
    GameObject* found = SceneManager::ActiveScene()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
};

TEST_F(DemoTest, DrawsItsPanelAndListOfSixtyToysInThreeScripts) {
  const Picture shot = Shot();
  EXPECT_TRUE(ColorNear(ColorAt(shot, {1060, 1100}), kBackground)) << "the background beside the panel";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {570, 1385}), kPanel)) << "the panel between its rows";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {140, 1430}), kMint, 0.08f)) << "the Play button";
  EXPECT_TRUE(ColorNear(ColorAt(shot, {480, 560}), kFirstCard)) << "the first card";

  const Transform& content = find("Canvas/Levels/Viewport/Content").transform();
  // The sixty toys are split over two groups, so the children of both are added up.
  EXPECT_EQ(content.Find("Nomals")->ChildCount() + content.Find("Quiets")->ChildCount(), 60);
  int texts = 0;
  for (Text* text : find("Canvas").GetComponentsInChildren<Text>(true)) {
    EXPECT_EQ(text->Layout().MissingGlyphs(), 0) << text->GetText();
    ++texts;
  }
  EXPECT_GT(texts, 120);
  EXPECT_GT(find("Canvas").GetComponent<Canvas>()->CulledGraphics(), 100) << "cards out of view are not drawn";
}

TEST_F(DemoTest, TheListScrollsUnderAFingerATapPicksAToyAndAWarmFrameAllocatesNothing) {
  auto& scroll = *find("Canvas/Levels").GetComponent<ScrollRect>();
  // The finger travels 400 units upward, nearly all of which must reach the content. The 120
  // frames after it give the list time to settle before the tap.
  Drag({700, 300}, {700, 700}, 20);
  Frames(120);
  EXPECT_GT(scroll.content->AnchoredPosition().y, 390) << "the list moved up with the finger";
  Tap({700, 650});
  const std::string picked = find("Canvas/Status").GetComponent<Text>()->GetText();
  EXPECT_NE(picked.find(" · "), std::string::npos) << picked;
  EXPECT_EQ(picked.find("Tap a toy"), std::string::npos) << "a card's name in both scripts";

  Renderer& renderer = app->GetRenderer();
  // Read before counting begins, so that the loop measures only the canvas update and its
  // submission.
  const int width = app->GetWindow().DrawableWidth(), height = app->GetWindow().DrawableHeight();
  FrameSignature signature;
  counting = true;
  for (int i = 0; i < 3; ++i) {
    Canvas::ForceUpdateCanvases();
    renderer.BeginFrame(width, height);
    detail::CanvasPass::Submit(renderer, signature);
  }
  // Switched off before the checks, which may allocate for themselves.
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // Shows that the measured frames really drew something, so the zero above is not that of an
  // empty canvas.
  EXPECT_GT(renderer.Stats().sprites, 40);
}

}  // namespace
}  // namespace Kestrune::Engine::UI::Testing
