// The "PhysicsDemo" scene: the physics and audio layers on one phone screen. Pastel balls and blocks rain
// into a tray (Box2D) and knock softly when they land hard enough; below, three dice tumble on a table
// (Bullet) seen by a second camera and are thrown again whenever they have all settled. Hard landings
// sparkle. Objects are named
// so tests can find them.
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/components/CameraComponent.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/RenderResources.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextMesh.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/CubeFace.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/GlObjects.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Kestrune::Engine {
namespace {

constexpr Color kBackground{0.93f, 0.95f, 1.0f, 1.0f};  // pale sky
constexpr Color kPlum{0.42f, 0.33f, 0.52f, 1.0f};
constexpr Color kTable{0.86f, 0.94f, 0.90f, 1.0f};
constexpr std::array<Color, 5> kPastels{{{1.0f, 0.72f, 0.76f, 1.0f},
                                         {0.74f, 0.86f, 1.0f, 1.0f},
                                         {0.78f, 0.94f, 0.80f, 1.0f},
                                         {1.0f, 0.89f, 0.66f, 1.0f},
                                         {0.85f, 0.78f, 1.0f, 1.0f}}};
constexpr int kDiceLayer = 9;                        // only the dice camera sees it
constexpr glm::vec3 kDiceStage{-100.0f, 0.0f, 0.0f};  // far from the screen's objects
constexpr int kMaxDrops = 36;
constexpr float kCardLift = 0.12f;            // the panel card's centre above its picture's
constexpr float kViewPixelsPerUnit = 104.0f;  // the 7.6-unit card less a thin edge
constexpr float kViewCornerRadius = 0.43f;    // the card's rounding less that edge
constexpr float kKnockSpeed = 2.0f;    // slower landings stay silent
constexpr float kSparkleSpeed = 5.0f;  // the hardest ones sparkle too

// Knocks when it lands hard; the louder the faster, and not more than a few times a second.
class Knocker : public Copyable<Knocker>, public ContactHandler2D {
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override {
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < kKnockSpeed || Time::TimeSinceStart() - lastKnock_ < 0.15f) return;
    lastKnock_ = Time::TimeSinceStart();
    static AudioSource source;
    source.PlayOneShot(Audio::LoadClip("Audio/Toy/WoodKnock"), glm::clamp(speed / 12.0f, 0.15f, 1.0f));
    if (speed > kSparkleSpeed && !collision.contacts.empty()) sparkle(collision.contacts.front().point);
  }

  // A little burst where it landed; the burst cleans itself up.
  static void sparkle(glm::vec2 at) {
    GameObject* burst = GameObject::Create("Sparkles");
    burst->transform().SetPosition({at, -0.1f});
    BuildParticleEffect(*burst, "Effect/Sparkles");
    Destroy(burst, 2.0f);
  }

 private:
  float lastKnock_ = -1.0f;
};

// Drops a ball or a block from above the tray every so often, up to a limit.
class Rain : public Copyable<Rain> {
 protected:
  void Update() override {
    wait_ -= Time::DeltaTime();
    if (wait_ > 0.0f || drops_ >= kMaxDrops) return;
    wait_ = 0.35f;
    drop(drops_++);
  }

 private:
  void drop(int index) {
    const bool ball = index % 3 != 2;
    GameObject* piece = GameObject::Create(Format(ball ? "Ball{0}" : "Block{0}", index));
    piece->transform().SetPosition({Random::Range(-3.4f, 3.4f), 7.2f, 0.0f});
    piece->transform().SetLocalEulerAngles({0.0f, 0.0f, Random::Range(0.0f, 90.0f)});
    auto* sprite = piece->AddComponent<SpriteRenderer>(
        RenderResources::Art().LoadSprite(ball ? "Image/Common/Circle" : "Image/Demo/Block"));
    sprite->color = kPastels[size_t(index) % kPastels.size()];
    sprite->sortingOrder = 2;
    auto* body = piece->AddComponent<Rigidbody2D>();
    body->SetAngularVelocity(Random::Range(-90.0f, 90.0f));
    if (ball) {
      const float radius = Random::Range(0.35f, 0.6f);
      piece->transform().SetLocalScale(glm::vec3(radius / 1.05f, radius / 1.05f, 1.0f));
      piece->AddComponent<CircleCollider2D>()->SetRadius(1.05f);
    } else {
      // The block's art is 2 units square with 0.2 of shadow and margin around a 1.76 face.
      const float side = Random::Range(0.8f, 1.1f);
      piece->transform().SetLocalScale(glm::vec3(side / 1.76f, side / 1.76f, 1.0f));
      piece->AddComponent<BoxCollider2D>()->SetSize({1.76f, 1.76f});
    }
    piece->AddComponent<Knocker>();
  }

  float wait_ = 0.0f;
  int drops_ = 0;
};

// Throws the dice, and again once every one of them rests face up.
class DiceThrower : public Copyable<DiceThrower> {
 public:
  std::array<Ref<Rigidbody>, 3> dice;

 protected:
  void Start() override { throwDice(); }
  void Update() override {
    settled_ += Time::DeltaTime();
    for (const Ref<Rigidbody>& die : dice)
      if (die && (!die->IsSleeping() || !FaceUp(die->transform().Rotation()))) settled_ = 0.0f;
    if (settled_ > 1.2f) throwDice();
  }

 private:
  void throwDice() {
    settled_ = 0.0f;
    for (size_t i = 0; i < dice.size(); ++i) {
      Rigidbody* die = dice[i].get();
      if (!die) continue;
      die->transform().SetPosition(kDiceStage + glm::vec3(-1.2f + 1.2f * float(i), 2.2f, -0.3f * float(i)));
      die->transform().SetLocalEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0.0f});
      die->SetVelocity({Random::Range(-1.0f, 1.0f), 1.5f, Random::Range(1.5f, 3.0f)});
      die->SetAngularVelocity({Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)});
    }
  }

  float settled_ = 0.0f;
};

SpriteRenderer* addSprite(const std::string& name, const char* art, glm::vec3 at, int order) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetLocalPosition(at);
  auto* sprite = object->AddComponent<SpriteRenderer>(RenderResources::Art().LoadSprite(art));
  sprite->sortingOrder = order;
  return sprite;
}

void addText(const std::string& name, std::string text, glm::vec3 at, float fontSize, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetLocalPosition(at);
  auto* label = object->AddComponent<TextMesh>(std::move(text));
  label->fontSize = fontSize;
  label->color = color;
  label->sortingOrder = 5;
}

// A static box collider with the panel's art, for the tray's walls and floor.
void addWall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  SpriteRenderer* wall = addSprite(name, "Image/Common/Panel", {at, 0.0f}, 1);
  wall->drawMode = SpriteDrawMode::Sliced;
  wall->size = size;
  wall->color = {0.96f, 0.9f, 1.0f, 1.0f};
  wall->gameObject().AddComponent<BoxCollider2D>()->SetSize(size * glm::vec2(0.94f, 0.8f));
}

GameObject* addBox3D(const std::string& name, glm::vec3 at, glm::vec3 size, Color color) {
  GameObject* box = CreatePrimitive(PrimitiveShape::Cube, name);
  box->SetLayer(kDiceLayer);
  box->transform().SetPosition(at);
  box->transform().SetLocalScale(size);
  box->GetComponent<MeshRenderer>()->material->color = color;
  box->AddComponent<BoxCollider>();
  return box;
}

// The sprite shading with its corners cut round, in the render target's own pixels.
constexpr const char* kRoundedCorners = R"(
uniform float uViewWidth, uViewHeight, uCornerRadius;
float roundedCoverage(vec2 texel) {
  vec2 halfSize = vec2(uViewWidth, uViewHeight) * 0.5;
  vec2 q = abs(texel - halfSize) - halfSize + vec2(uCornerRadius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
  return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}
)";

// Null (square corners) when the program does not build: the demo still runs. The program lives with the
// scene's view, never past the GL context.
std::shared_ptr<Material> roundedView(float width, float height) {
  std::shared_ptr<Program> program;
  try {
    ShaderVariant variant;
    variant.fragmentOnly = kRoundedCorners;
    variant.coverage = "roundedCoverage(vTexel)";
    program = std::make_shared<Program>("demo_rounded_sprite", SpriteVertexSource(), SpriteFragmentSource(variant));
  } catch (const std::exception& e) {
    Log::Error(Format("[PhysicsDemo] The dice view keeps square corners: {0}", e.what()));
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->program = program;
  material->SetFloat("uViewWidth", width);
  material->SetFloat("uViewHeight", height);
  material->SetFloat("uCornerRadius", kViewCornerRadius * kViewPixelsPerUnit);
  return material;
}

void buildDiceTable() {
  const int pixels = 760;
  auto target = std::make_shared<RenderTarget>(pixels, pixels * 2 / 3);

  addBox3D("Table", kDiceStage + glm::vec3(0.0f, -0.25f, 0.0f), {6.0f, 0.5f, 5.0f}, kTable);
  const Color rim{0.80f, 0.88f, 0.95f, 1.0f};
  addBox3D("RimBack", kDiceStage + glm::vec3(0.0f, 0.6f, 2.6f), {6.0f, 1.2f, 0.3f}, rim);
  addBox3D("RimFront", kDiceStage + glm::vec3(0.0f, 0.6f, -2.6f), {6.0f, 1.2f, 0.3f}, {rim.r, rim.g, rim.b, 0.0f})
      ->GetComponent<MeshRenderer>()->SetEnabled(false);  // glass: it holds the dice without hiding them
  addBox3D("RimLeft", kDiceStage + glm::vec3(-3.1f, 0.6f, 0.0f), {0.3f, 1.2f, 5.0f}, rim);
  addBox3D("RimRight", kDiceStage + glm::vec3(3.1f, 0.6f, 0.0f), {0.3f, 1.2f, 5.0f}, rim);

  GameObject* thrower = GameObject::Create("DiceThrower");
  auto* dice = thrower->AddComponent<DiceThrower>();
  for (size_t i = 0; i < dice->dice.size(); ++i) {
    GameObject* die = addBox3D(Format("Die{0}", i + 1), kDiceStage, glm::vec3(0.6f), kPastels[i]);
    auto* body = die->AddComponent<Rigidbody>();
    body->SetMass(5.0f);
    dice->dice[i] = body;
  }

  GameObject* eye = GameObject::Create("DiceCamera");
  eye->transform().SetPosition(kDiceStage + glm::vec3(0.0f, 5.5f, -5.5f));
  eye->transform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  camera->camera.projection = CameraProjection::Perspective;
  camera->camera.fieldOfView = 45.0f;
  camera->camera.backgroundColor = {0.97f, 0.95f, 1.0f, 1.0f};
  camera->camera.cullingMask = 1u << kDiceLayer;
  camera->targetTexture = target;

  SpriteRenderer* frame = addSprite("DiceFrame", "Image/Common/Panel", {0.0f, -5.3f, 0.0f}, 1);
  frame->drawMode = SpriteDrawMode::Sliced;
  frame->size = {8.4f, 5.9f};
  // The panel's card sits a little above the middle of its picture (its shadow falls below); the view
  // fills the card but for a thin cream edge and takes its rounded corners.
  GameObject* view = GameObject::Create("DiceView");
  view->transform().SetLocalPosition({0.0f, -5.3f + kCardLift, 0.0f});
  auto* picture = view->AddComponent<SpriteRenderer>(RenderTargetSprite(*target, kViewPixelsPerUnit));
  picture->sortingOrder = 2;
  picture->material = roundedView(float(target->Width()), float(target->Height()));
}

void BuildPhysicsDemo(Scene&) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag(CameraComponent::kMainCameraTag);
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<CameraComponent>();
  camera->camera.orthographicSize = 9.6f;  // the 1080 x 1920 reference at 100 pixels per unit
  camera->camera.backgroundColor = kBackground;
  camera->camera.cullingMask = ~(1u << kDiceLayer);

  addText("Title", "Physics Demo", {0.0f, 8.6f, 0.0f}, 90.0f, kPlum);

  // The tray: floor and two walls; the pieces rain in from above it.
  addWall("Floor", {0.0f, -1.6f}, {9.4f, 0.7f});
  addWall("WallLeft", {-4.55f, 2.6f}, {0.6f, 9.0f});
  addWall("WallRight", {4.55f, 2.6f}, {0.6f, 9.0f});
  GameObject::Create("Rain")->AddComponent<Rain>();

  buildDiceTable();
}

}  // namespace

static const bool registered = SceneRegistry::Add("PhysicsDemo", &BuildPhysicsDemo);

}  // namespace Kestrune::Engine
