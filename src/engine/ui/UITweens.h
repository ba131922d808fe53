// Tween shortcuts for the UI: fades of canvas groups and graphics, colours, an image's fill, and an
// element's anchored position and size. Each targets its component, so it ends with it (and
// TweenManager::Kill(&component) finds it); like the others they read their start when they start.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

namespace Kestrune::Engine::UI {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tween DOFade(CanvasGroup& group, float alpha, float duration);
Tween DOFade(Graphic& graphic, float alpha, float duration);  // the colour's alpha
Tween DOColor(Graphic& graphic, Color color, float duration);
Tween DOFillAmount(Image& image, float amount, float duration);
Tween DOAnchorPos(RectTransform& rect, glm::vec2 position, float duration);
Tween DOAnchorPosX(RectTransform& rect, float x, float duration);
Tween DOAnchorPosY(RectTransform& rect, float y, float duration);
Tween DOSizeDelta(RectTransform& rect, glm::vec2 size, float duration);
Tween DOValue(Slider& slider, float value, float duration);

}  // namespace Kestrune::Engine::UI
