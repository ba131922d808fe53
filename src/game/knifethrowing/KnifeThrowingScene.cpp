// The "KnifeThrowing" scene: a score card under the in-game bar, a spinning fruit in the upper half, the
// waiting knife at the bottom, and the anchors stuck knives fly to when an attempt fails. Everything lies on
// the toy's canvas, whose units are world units, so the knives' 2D physics reads in canvas units too.
//
// Sections: [Look] · [Pieces] · [Templates] · [Scene]
#include <array>
#include <memory>
#include <string>

#include "engine/components/RenderResources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/knifethrowing/KnifeContent.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Image;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr ToyLook kLook{rgb(214, 236, 252), rgb(255, 240, 228)};
constexpr Color kInk = rgb(74, 92, 120);
constexpr Color kInkSoft = rgb(120, 138, 164);
constexpr const char* kKnifeTemplate = "KnifeThrowing/Knife";
constexpr std::array<const char*, 5> kFruits{"Apple", "Orange", "Watermelon", "Lemon", "Kiwi"};
constexpr std::array<const char*, 3> kKnives{"Knife1", "Knife2", "Knife3"};
constexpr float kFruitSize = 340.0f;
constexpr float kFruitRadius = 162.0f;
constexpr float kControllerY = 240.0f;  // the fruit's centre above the middle of the content area
constexpr std::array<glm::vec2, 8> kAnchors{{{-400.0f, 560.0f},
                                             {390.0f, 580.0f},
                                             {-440.0f, 180.0f},
                                             {450.0f, 130.0f},
                                             {-380.0f, -260.0f},
                                             {400.0f, -300.0f},
                                             {-170.0f, -640.0f},
                                             {200.0f, -620.0f}}};

// ---- [Pieces] ----

std::shared_ptr<const Engine::Sprite> art(const std::string& path) {
  return Engine::RenderResources::Art().LoadSprite(path);
}

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  return Engine::UI::PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

Image& picture(RectTransform& rect, const std::string& path) {
  auto* image = rect.gameObject().AddComponent<Image>(art(path));
  image->raycastTarget = false;
  return *image;
}

// ---- [Templates] ----

// One knife, tip up, waiting: its body is switched on by the throw. The collider leaves the tip out, so a
// stuck knife's blade can sink into the fruit without touching its neighbours.
void buildKnife(GameObject& root) {
  RectTransform& rect = *root.AddComponent<RectTransform>();
  Image& image = *root.AddComponent<Image>(art(std::string("Image/KnifeThrowing/") + kKnives[0]));
  image.raycastTarget = false;
  image.SetNativeSize();
  (void)rect;
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  body->SetSimulated(false);
  body->SetGravityScale(0.0f);
  body->SetMass(0.1f);
  body->SetFreezeRotation(true);
  auto* collider = root.AddComponent<Engine::BoxCollider2D>();
  collider->SetSize({36.0f, 210.0f});
  collider->SetOffset({0.0f, -45.0f});
  auto* knife = root.AddComponent<Knife_ThrowingKnife>();
  knife->rigid = body;
  knife->ac_fruit = "Audio/KnifeThrowing/Thud";
}

const bool templatesRegistered = Engine::Templates::Register(kKnifeTemplate, &buildKnife);

// ---- [Scene] ----

void buildScore(Engine::Transform& content, KnifeContent& knives) {
  RectTransform& card = Theme::Panel(content, "ScoreCard", {360.0f, 190.0f}, Theme::Card);
  Engine::UI::Place(card, {0.5f, 1.0f}, {0.0f, -130.0f}, {360.0f, 190.0f});
  RectTransform& caption = at(card.transform(), "Caption", {0.0f, 46.0f}, {320.0f, 50.0f});
  Theme::Label(caption.transform(), "Text", Kit_Local("Score"), Theme::FontSmall, kInkSoft);
  RectTransform& value = at(card.transform(), "Score", {0.0f, -14.0f}, {320.0f, 90.0f});
  knives.txtScore = &Theme::Label(value.transform(), "Text", "0", Theme::FontTitle, kInk);
}

GameObject& buildFruit(Engine::Transform& parent, int index) {
  RectTransform& fruit = at(parent, KnifeContent::kFruitName, {0.0f, 0.0f}, glm::vec2(kFruitSize));
  fruit.gameObject().AddComponent<Engine::CircleCollider2D>()->SetRadius(kFruitRadius);
  RectTransform& spin = at(fruit.transform(), "Spin", {0.0f, 0.0f}, glm::vec2(kFruitSize));
  picture(at(spin.transform(), "Face", {0.0f, 0.0f}, glm::vec2(kFruitSize)),
          std::string("Image/KnifeThrowing/") + kFruits[size_t(index)]);
  auto* turning = fruit.gameObject().AddComponent<FruitKnife>();
  turning->tsmFruit = &spin.gameObject();
  fruit.gameObject().SetActive(false);
  return fruit.gameObject();
}

void BuildKnifeThrowingScene(Engine::Scene&) {
  Engine::Physics2D::SetUnitsPerMeter(100.0f);
  Engine::Physics2D::SetGravity({0.0f, 0.0f});
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();

  // A soft plate of light behind the fruit and a pad under the waiting knife.
  picture(at(content, "Halo", {0.0f, kControllerY}, glm::vec2(720.0f)), "Image/KnifeThrowing/Halo");
  picture(at(content, "Pad", {0.0f, kControllerY + KnifeContent::kWaitingY - 170.0f}, {260.0f, 80.0f}),
          "Image/KnifeThrowing/Pad");

  RectTransform& controller = at(content, "KnifeContent", {0.0f, kControllerY}, glm::vec2(0.0f));
  auto* knives = controller.gameObject().AddComponent<KnifeContent>();
  knives->knifeTemplate = kKnifeTemplate;
  knives->ac_knife = "Audio/KnifeThrowing/Clang";
  knives->viewTop = float(Engine::kReferenceHeight) * 0.5f;
  for (const char* name : kKnives) knives->spr.push_back(art(std::string("Image/KnifeThrowing/") + name));

  RectTransform& anchors = at(controller.transform(), "Anchors", {0.0f, 0.0f}, glm::vec2(0.0f));
  for (size_t i = 0; i < kAnchors.size(); ++i)
    knives->animList.emplace_back(&at(anchors.transform(), "Anchor" + std::to_string(i), kAnchors[i], glm::vec2(0.0f))
                                       .gameObject());
  for (size_t i = 0; i < kFruits.size(); ++i)
    knives->fruitsList.emplace_back(&buildFruit(controller.transform(), int(i)));

  buildScore(content, *knives);
  RectTransform& hint = Engine::UI::PlaceNew(content, "Hint", {0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 60.0f});
  Theme::Label(hint.transform(), "Text", Kit_Local("Tap to throw"), Theme::FontBody, kInkSoft);
}

}  // namespace

static const bool registered = Engine::SceneRegistry::Add("KnifeThrowing", &BuildKnifeThrowingScene);

}  // namespace Kestrune::Game
