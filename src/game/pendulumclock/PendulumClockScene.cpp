// The "PendulumClock" scene: a wooden wall clock in the world under an orthographic camera. Its pendulum
// swings behind the glass and its hands run on the clockwork; each second of the clockwork ticks.
#include <memory>
#include <string>

#include "engine/components/CameraComponent.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SortingLayers.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/pendulumclock/Pendolo.h"

namespace Kestrune::Game {
namespace {

using Engine::GameObject;

constexpr float kViewSize = 5.0f;
constexpr SpriteWorld kWorld = SpriteWorld::Reference(kViewSize);
constexpr float kSwing = 11.0f;  // degrees either side
constexpr glm::vec3 kFace{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 kPivot{0.0f, 0.27f, 0.0f};
constexpr ToyLook kLook{{0.96f, 0.93f, 1.0f, 1.0f}, {1.0f, 0.92f, 0.88f, 1.0f}};

GameObject* sprite(const std::string& name, const std::string& path, glm::vec3 at, int order,
                   glm::vec2 pivot = {0.5f, 0.5f}) {
  return &kWorld.AddSprite(nullptr, name, path, at, order, pivot).gameObject();
}

void BuildPendulumClockScene(Engine::Scene&) {
  kWorld.CreateScene(kLook);

  sprite("Case", "Image/PendulumClock/Case", {0.0f, -0.42f, 0.0f}, 1);
  GameObject* pendulum = sprite("Pendulum", "Image/PendulumClock/Pendulum", kPivot, 2, {0.5f, 0.985f});
  sprite("Glass", "Image/PendulumClock/Glass", {0.0f, -1.51f, 0.0f}, 3);
  GameObject* hour = sprite("HourHand", "Image/PendulumClock/HourHand", kFace, 4, {0.5f, 0.12f});
  GameObject* minute = sprite("MinuteHand", "Image/PendulumClock/MinuteHand", kFace, 5, {0.5f, 0.1f});
  GameObject* second = sprite("SecondHand", "Image/PendulumClock/SecondHand", kFace, 6, {0.5f, 0.16f});
  sprite("Cap", "Image/PendulumClock/Cap", kFace, 7);

  // The hands start at ten past ten, the shop-window time; the second hand steps on from there.
  hour->transform().SetLocalEulerAngles({0.0f, 0.0f, -305.0f});
  minute->transform().SetLocalEulerAngles({0.0f, 0.0f, -60.0f});

  GameObject* root = GameObject::Create("PendulumClock");
  auto* clock = root->AddComponent<Pendolo>();
  clock->acClock = "Audio/PendulumClock/Tick";

  pendulum->transform().SetLocalEulerAngles({0.0f, 0.0f, -kSwing});
  clock->dtHand = Engine::DOLocalRotate(pendulum->transform(), {0.0f, 0.0f, kSwing}, 1.0f)
                      .SetEase(Engine::Ease::InOutSine)
                      .SetLoops(-1, Engine::LoopType::Yoyo)
                      .SetTarget(&pendulum->transform());

  // One loop a second: the second hand snaps on 6 degrees, the minute hand creeps, and the scene's tick.
  Engine::Ref<Pendolo> owner(clock);
  Engine::Ref<Engine::Transform> minuteHand(&minute->transform());
  clock->dtClock = Engine::DOLocalRotate(second->transform(), {0.0f, 0.0f, -6.0f}, 1.0f)
                       .SetRelative()
                       .SetEase(Engine::Ease::InExpo)
                       .SetLoops(-1, Engine::LoopType::Incremental)
                       .SetTarget(&second->transform())
                       .OnStepComplete([owner, minuteHand] {
                         if (minuteHand) minuteHand->Rotate({0.0f, 0.0f, -0.1f});
                         if (owner) owner->Clock();
                       });
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("PendulumClock", &BuildPendulumClockScene);

}  // namespace Kestrune::Game
