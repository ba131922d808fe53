// CPU cost of one frame of the UI canvas with a finger dragging a scrolling list of 60 toy cards (a card,
// an icon, a name and a Chinese name each, two sections with headers, a rounded mask), headless. Timed:
// the pointer events through the UI raycaster, the scene's frame (the scroll view's motion, then the
// canvas pass: placing, masking and listing the graphics), the submission of the scene and the canvas to
// the renderer, and its sorting and batching; the GL calls are left out. A second case holds the list
// still, for what the canvas costs at rest. Run: SDL_VIDEODRIVER=offscreen engine_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/Picking.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"

namespace {

using namespace Kestrune::Engine;
using namespace Kestrune::Engine::UI;

constexpr int kCards = 60;

UI::Image& picture(RectTransform& rect, const char* path, ImageType type = ImageType::Simple) {
  auto* image = rect.gameObject().AddComponent<UI::Image>(RenderResources::Art().LoadSprite(path));
  image->SetType(type);
  return *image;
}

Text& label(RectTransform& rect, std::string text, float size) {
  auto* t = rect.gameObject().AddComponent<Text>(std::move(text));
  t->SetFontSize(size);
  t->raycastTarget = false;
  return *t;
}

// The window for the GL context, the renderer, the pointer events with the UI's raycaster, and the list;
// made for each benchmark, so its GL context is the current one while it runs.
struct ListScene {
  Window window{WindowOptions{.headless = true}};
  Renderer renderer;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  PointerEventSystem pointers;
  ScrollRect* scroll = nullptr;

  ListScene() {
    Input::SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    pointers.AddRaycaster(EventSystem::Raycaster());
    runtime->SetFixedTimeStep(1.0f / 60.0f);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<CameraComponent>()->camera.orthographicSize = 9.6f;

    Transform& root = CreateCanvas("Canvas").transform();
    RectTransform& levels = Place(CreateElement("Levels", &root), {0.5f, 0.5f}, {0, 0}, {1000, 1600});
    picture(levels, "Image/Common/Card", ImageType::Sliced);
    levels.gameObject().AddComponent<RectMask2D>()->cornerRadius = 40;
    RectTransform& content = CreateElement("Content", &levels.transform());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {20, 20, 16, 24};
    column->spacing = 12;
    column->childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int s = 0; s < 2; ++s) {
      RectTransform& header = CreateElement(s == 0 ? "HeaderNomal" : "HeaderQuiet", &content.transform());
      label(header, s == 0 ? "Everyday toys · 日常玩具" : "Quiet toys · 安靜小物", 44);
      header.gameObject().AddComponent<LayoutElement>()->preferredHeight = 84;
      RectTransform& section = CreateElement(s == 0 ? "Nomals" : "Quiets", &content.transform());
      auto* grid = section.gameObject().AddComponent<GridLayoutGroup>();
      grid->cellSize = {470, 176};
      grid->spacing = {20, 20};
      grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      for (int i = 0; i < kCards / 2; ++i) {
        RectTransform& card = CreateElement(Format("Level{0}", s * kCards / 2 + i + 1), &section.transform());
        picture(card, "Image/Common/Card", ImageType::Sliced);
        card.gameObject().AddComponent<Button>()->scaleOnPress = true;
        RectTransform& icon = Place(CreateElement("Icon", &card.transform()), {0, 0.5f}, {92, 0}, {112, 112});
        picture(icon, i % 2 ? "Image/Common/IconStar" : "Image/Common/Circle").raycastTarget = false;
        RectTransform& name = CreateElement("Name", &card.transform());
        name.Stretch({168, 84, 24, 26});
        label(name, Format("Toy {0}", s * kCards / 2 + i + 1), 36);
        RectTransform& local = CreateElement("Local", &card.transform());
        local.Stretch({168, 34, 24, 90});
        label(local, i % 2 ? "泡泡纸" : "敲木魚", 30);
      }
    }
    scroll = levels.gameObject().AddComponent<ScrollRect>();
    scroll->content = &content;
    scroll->horizontal = false;
    for (int i = 0; i < 5; ++i) frame({});  // awake, laid out, glyphs in the atlas
  }

  // The UI lets go of its GL pieces on the quit hook; the context must still be there.
  ~ListScene() {
    runtime.reset();
    App::OnApplicationQuit().Run();
    RenderResources::Release();
  }

  void frame(const std::vector<Touch>& touches) {
    DispatchPointerEvents(pointers.Process(touches));
    runtime->Step(1.0f / 60.0f);
    renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
    SceneSubmission submission = SceneRendering::Submit(renderer);
    App::OnDraw().Run(renderer, submission.signature);
    renderer.BuildBatches();
  }
};

void BM_UIDragList(benchmark::State& state) {
  ListScene s;
  const float x = float(s.window.DrawableWidth()) * 0.5f, bottom = float(s.window.DrawableHeight()) * 0.3f;
  Touch finger{.fingerId = 1, .position = {x, bottom}, .phase = TouchPhase::Began};
  s.frame({finger});
  // Up and down the middle of the list, 8 pixels a frame, never letting go.
  float step = 8.0f;
  for (auto _ : state) {
    if (finger.position.y > bottom + 300.0f || finger.position.y < bottom) step = -step;
    finger.deltaPosition = {0.0f, step};
    finger.position.y += step;
    finger.phase = TouchPhase::Moved;
    s.frame({finger});
  }
  state.counters["sprites"] = double(s.renderer.Stats().sprites);
  state.counters["texts"] = double(s.renderer.Stats().texts);
  state.counters["dragging"] = s.scroll->IsDragging() ? 1.0 : 0.0;
  finger.phase = TouchPhase::Ended;
  s.frame({finger});
}
BENCHMARK(BM_UIDragList)->Unit(benchmark::kMicrosecond);

void BM_UIListAtRest(benchmark::State& state) {
  ListScene s;
  for (auto _ : state) s.frame({});
  state.counters["sprites"] = double(s.renderer.Stats().sprites);
}
BENCHMARK(BM_UIListAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
