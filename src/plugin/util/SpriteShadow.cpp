/*
 * Builds a second sprite object in Start and steers it from then on. Sprite, material, size, flips
 * and colour are copied once; position, rotation and scale are copied again in each LateUpdate.
 * The shadow is held by a Ref, so the other methods do nothing while it does not exist.
 */
#include "plugin/util/SpriteShadow.h"

#include "engine/components/SpriteRenderer.h"
#include "engine/core/Log.h"

namespace Kestrune::Plugin::Util {

using namespace Engine;

// Sharing shadow_ would let two objects steer one shadow, and destroying either would remove it
// for both.
SpriteShadow::SpriteShadow(const SpriteShadow& other)
    : Copyable(other), ShadowColor(other.ShadowColor), ShadowOffset(other.ShadowOffset) {}

void SpriteShadow::Start() {
  const SpriteRenderer* source = GetComponent<SpriteRenderer>();
  if (!source) {
    Log::Error("SpriteShadow needs a SpriteRenderer on " + gameObject().Name());
    return;
  }
  // Created under the same parent, so local values can be copied across without conversion.
  GameObject* shadow = GameObject::Create("Shadow", transform().Parent());
  shadow->SetLayer(gameObject().Layer());  // seen by the same cameras
  auto* drawn = shadow->AddComponent<SpriteRenderer>(source->sprite);
  drawn->material = source->material;
  drawn->drawMode = source->drawMode;
  drawn->size = source->size;
  drawn->flipX = source->flipX;
  drawn->flipY = source->flipY;
  drawn->sortingLayer = source->sortingLayer;
  drawn->sortingOrder = source->sortingOrder - 1;
  drawn->color = ShadowColor;
  shadow_ = shadow;
  follow();
}

void SpriteShadow::LateUpdate() { follow(); }

// A shadow must not outlive or outshow its sprite.
void SpriteShadow::OnEnable() {
  if (GameObject* shadow = shadow_.get()) shadow->SetActive(true);
}

void SpriteShadow::OnDisable() {
  if (GameObject* shadow = shadow_.get()) shadow->SetActive(false);
}

void SpriteShadow::OnDestroy() { Destroy(shadow_.get()); }

void SpriteShadow::follow() {
  GameObject* shadow = shadow_.get();
  if (!shadow) return;
  Transform& from = transform();
  Transform& to = shadow->transform();
  // The offset is added in the parent's space, so turning the sprite does not swing the shadow
  // around it. With the default offset, a sprite at (1, 2) has its shadow at (1.06, 1.92).
  to.SetLocalPosition(from.LocalPosition() + glm::vec3(ShadowOffset, 0.0f));
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
}

}  // namespace Kestrune::Plugin::Util
