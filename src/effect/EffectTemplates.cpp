#include "effect/EffectTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/components/RenderResources.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::Effect {
namespace {

using Engine::Color;
using Engine::GameObject;

// A piece that flies over the UI: an image that never takes a tap meant for what lies under it.
void buildPiece(GameObject& root, const char* spritePath, Color tint, glm::vec2 size) {
  root.SetLayer(Engine::Layers::kUI);
  root.AddComponent<Engine::UI::RectTransform>()->SetSizeDelta(size);
  auto* image = root.AddComponent<Engine::UI::Image>(Engine::RenderResources::Art().LoadSprite(spritePath));
  image->SetColor(tint);
  image->SetPreserveAspect(true);
  image->raycastTarget = false;
}

void buildStar(GameObject& root) { buildPiece(root, "Image/Effect/Star", Color{1.0f}, {110.0f, 110.0f}); }
void buildCoin(GameObject& root) { buildPiece(root, "Image/Effect/Coin", Color{1.0f}, {100.0f, 100.0f}); }
// The shared heart is white for tinting; a soft rose here.
void buildLive(GameObject& root) {
  buildPiece(root, "Image/Effect/Heart", Color{1.0f, 0.66f, 0.75f, 1.0f}, {100.0f, 100.0f});
}

}  // namespace

bool RegisterEffectTemplates() {
  const struct {
    const char* path;
    void (*build)(GameObject&);
  } templates[] = {{EffectPath::Eff_Star, &buildStar}, {EffectPath::Eff_Coin, &buildCoin},
                   {EffectPath::Eff_Live, &buildLive}};
  for (const auto& t : templates)
    if (!Engine::Templates::Exists(t.path)) Engine::Templates::Register(t.path, t.build);
  return true;
}

}  // namespace Kestrune::Effect
