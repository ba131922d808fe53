/*
 * Each function hands To a getter, a setter, an end value and a duration, then names the component
 * as the tween's target. The lambdas capture a pointer taken from the reference parameter, so
 * every step reads and writes the component itself, and SetTarget is what ties the tween to that
 * component's life. Setters that change one part of a value read the other parts afresh at each
 * step.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Kestrune::Engine::UI {

Tween DOFade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration).SetTarget(g);
}

Tween DOFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return To<float>([g] { return g->color().a; },
                   [g](float a) {
                     // Reading the colour at each step, not once at the start, keeps a red, green
                     // or blue changed while the fade runs.
                     Color c = g->color();
                     c.a = a;
                     g->SetColor(c);
                   },
                   alpha, duration)
      .SetTarget(g);
}

// Writes all four channels, so a DOFade running on the same graphic competes with it for alpha.
Tween DOColor(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return To<glm::vec4>([g] { return g->color(); }, [g](glm::vec4 c) { g->SetColor(c); }, color, duration).SetTarget(g);
}

Tween DOFillAmount(Image& image, float amount, float duration) {
  Image* i = &image;
  return To<float>([i] { return i->FillAmount(); }, [i](float a) { i->SetFillAmount(a); }, amount, duration)
      .SetTarget(i);
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 position, float duration) {
  RectTransform* r = &rect;
  return To<glm::vec2>([r] { return r->AnchoredPosition(); }, [r](glm::vec2 p) { r->SetAnchoredPosition(p); },
                       position, duration)
      .SetTarget(r);
}

// Only x is animated: y is read again at each step, so this can run beside DOAnchorPosY on one
// rect without either undoing the other.
Tween DOAnchorPosX(RectTransform& rect, float x, float duration) {
  RectTransform* r = &rect;
  return To<float>([r] { return r->AnchoredPosition().x; },
                   [r](float v) { r->SetAnchoredPosition({v, r->AnchoredPosition().y}); }, x, duration)
      .SetTarget(r);
}

Tween DOAnchorPosY(RectTransform& rect, float y, float duration) {
  RectTransform* r = &rect;
  return To<float>([r] { return r->AnchoredPosition().y; },
                   [r](float v) { r->SetAnchoredPosition({r->AnchoredPosition().x, v}); }, y, duration)
      .SetTarget(r);
}

Tween DOSizeDelta(RectTransform& rect, glm::vec2 size, float duration) {
  RectTransform* r = &rect;
  return To<glm::vec2>([r] { return r->SizeDelta(); }, [r](glm::vec2 s) { r->SetSizeDelta(s); }, size, duration)
      .SetTarget(r);
}

Tween DOValue(Slider& slider, float value, float duration) {
  Slider* s = &slider;
  return To<float>([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, value, duration).SetTarget(s);
}

}  // namespace Kestrune::Engine::UI
