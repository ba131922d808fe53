// What the screenshot checks of the UI share, header-only so any test program can use them without the
// rest of UITestKit: the window's picture as the App would present it this frame, and a colour compared
// with a tolerance (red, green and blue; the window's pictures are opaque).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/App.h"
#include "engine/components/SceneRendering.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine::UI::Testing {

// Rows from the top; read back before it would be presented.
inline Engine::Image DrawnPicture(App& app) {
  Renderer& renderer = app.GetRenderer();
  Window& window = app.GetWindow();
  renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
  SceneSubmission submission = SceneRendering::Submit(renderer);
  App::OnDraw().Run(renderer, submission.signature);
  renderer.EndFrame();
  return window.ReadPixels();
}

inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.06f) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                           << ") is not near (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace Kestrune::Engine::UI::Testing
