// The "ElectricSaw" scene: a workshop wall over the bench, the three power tools each with its own wood
// and counter (only the chosen one shows), and the tool-set bar at the bottom.
//
// Sections: [Look] · [Chainsaw] · [Circular saw] · [Drill] · [Scene]
#include <string>

#include "engine/gestures/FollowFinger.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuild.h"
#include "game/ToolSetBar.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/electricsaw/ElectricSawTools.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {

using Engine::Color;
using Engine::UI::PlaceNew;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

namespace {

// ---- [Look] ----

constexpr Color kInk = rgb(128, 86, 62);
// 190 / 400 = 0.475. Frames scaled by this on y turn the 400 units of travel into 190 on the
// canvas, and what must keep its size inside them is scaled by the inverse.
constexpr float kTravelScale = 190.0f / 400.0f;  // canvas units per unit of the drill's and nail's travel

// Places a picture from the centre of its parent; the pivot says which point of it lies at `at`,
// which lets the planks below meet edge to edge on a cut line. It takes no raycasts, so it does
// not catch a touch meant for something under it.
RectTransform& art(Engine::Transform& parent, const std::string& name, const char* path, glm::vec2 at, glm::vec2 size,
                   glm::vec2 pivot = glm::vec2(0.5f)) {
  RectTransform& rect = PlaceNew(parent, name, {0.5f, 0.5f}, at, size, pivot);
  Theme::AddImage(rect, path).raycastTarget = false;
  return rect;
}

// A frame without a picture, used as an origin: children anchored at its centre can be placed
// relative to a cut line or a board.
RectTransform& group(Engine::Transform& parent, const std::string& name, glm::vec2 at) {
  return PlaceNew(parent, name, {0.5f, 0.5f}, at, {10.0f, 10.0f});
}

// The pill is a child of the variant, so it is shown and hidden along with that tool. The returned
// number is what the caller hands to its wood as textCount.
Engine::UI::Text& counter(Engine::Transform& variant) {
  RectTransform& pill = PlaceNew(variant, "Counter", {0.5f, 0.5f}, {0.0f, 640.0f}, {300.0f, 120.0f});
  Theme::AddImage(pill, Theme::ArtPill, rgb(255, 250, 244)).raycastTarget = false;
  art(pill.transform(), "Icon", "Image/ElectricSaw/PieceH", {-80.0f, 4.0f}, {96.0f, 72.0f});
  Engine::UI::Text& number = Theme::Label(PlaceNew(pill.transform(), "Value", {0.5f, 0.5f}, {50.0f, 4.0f},
                                                   {150.0f, 100.0f}).transform(),
                                          "Text", "0", 64.0f, kInk);
  return number;
}

// The offset is copied here, so a tool's offsetPos has to be set before this call; a later change
// would not reach the follower.
Engine::FollowFinger& follow(Engine::GameObject& tool, Engine::FollowFinger::Axis axis, glm::vec2 offset) {
  auto* f = tool.AddComponent<Engine::FollowFinger>();
  f->axis = axis;
  f->offset = offset;
  f->returnOnRelease = true;
  return *f;
}

Engine::Rigidbody2D& resting(Engine::GameObject& piece) {
  auto* body = piece.AddComponent<Engine::Rigidbody2D>();
  // Unsimulated, the piece stays on the wood instead of dropping under the scene's gravity as soon
  // as it is built.
  body->SetSimulated(false);
  return *body;
}

// ---- [Chainsaw] ----

void buildChainsaw(Engine::Transform& variant) {
  RectTransform& holder = group(variant, "WoodHolder", {0.0f, 0.0f});
  // The origin of Wood is the cut line: the lower part hangs from it down to -600 and the loose
  // piece stands on it up to 340.
  RectTransform& woodRect = group(holder.transform(), "Wood", {260.0f, 0.0f});
  art(woodRect.transform(), "Lower", "Image/ElectricSaw/PlankV", {0.0f, 0.0f}, {200.0f, 600.0f}, {0.5f, 1.0f});
  RectTransform& piece = art(woodRect.transform(), "Piece", "Image/ElectricSaw/PieceV", {0.0f, 0.0f},
                             {200.0f, 340.0f}, {0.5f, 0.0f});
  resting(piece.gameObject());
  // Covers the post's full width and 20 units either side of the cut line. As a trigger it reports
  // the overlap without pushing the saw back.
  auto* cut = woodRect.gameObject().AddComponent<Engine::BoxCollider2D>();
  cut->SetSize({200.0f, 40.0f});
  cut->SetIsTrigger(true);
  auto* wood = woodRect.gameObject().AddComponent<ElectricSaw_Wood>();
  wood->tsm_1 = &piece.transform();
  // The same x that Wood was given in its holder above.
  wood->posX = 260.0f;
  wood->textCount = &counter(variant);

  // Held by its handle, at the tool's origin; the guide bar points at the post.
  RectTransform& saw = PlaceNew(variant, "DianJu", {0.5f, 0.5f}, {-470.0f, 0.0f}, {640.0f, 240.0f},
                                {40.0f / 640.0f, 110.0f / 240.0f});
  // The picture is a child of its own, so the rumble added to it below is kept apart from the
  // object that follows the finger.
  RectTransform& body = Engine::UI::CreateElement("Body", &saw.transform());
  body.Stretch();
  Theme::AddImage(body, "Image/ElectricSaw/Chainsaw").raycastTarget = false;
  auto* box = saw.gameObject().AddComponent<Engine::BoxCollider2D>();
  // With its offset the box runs from -20 to 586 on x, a little inside the picture's -40 to 600.
  // At rest its right end is at -470 + 586 = 116 and the cut trigger begins at 260 - 100 = 160, so
  // the saw travels 44 units before they meet.
  box->SetSize({606.0f, 206.0f});
  box->SetOffset({283.0f, 3.0f});
  auto* tool = saw.gameObject().AddComponent<ElectricSaw_DianJu>();
  tool->ac_1 = "Audio/ElectricSaw/ChainsawStart";
  tool->ac_2 = "Audio/ElectricSaw/ChainsawRun";
  tool->ani_1 = body.gameObject().AddComponent<ToolRumble>();
  tool->ani_1->SetEnabled(false);
  // Following on x alone keeps the saw at the height of the cut line.
  Engine::FollowFinger& f = follow(saw.gameObject(), Engine::FollowFinger::Axis::X, tool->offsetPos);
  Engine::Ref<ElectricSaw_DianJu> ref(tool);
  // The Ref lets a drag event that arrives after the tool is gone do nothing.
  f.onBegin = [ref] { if (ref) ref->OnBeginDrag(); };
  f.onEnd = [ref] { if (ref) ref->OnEndDrag(); };
}

// ---- [Circular saw] ----

void buildCircularSaw(Engine::Transform& variant) {
  RectTransform& holder = group(variant, "WoodHolder", {0.0f, 250.0f});
  // Here the cut line is upright: the board ends at it from the left and the loose piece begins at
  // it on the right, so the trigger is 40 wide and as high as the board.
  RectTransform& woodRect = group(holder.transform(), "Wood", {-60.0f, 0.0f});
  art(woodRect.transform(), "Board", "Image/ElectricSaw/PlankH", {0.0f, 0.0f}, {560.0f, 180.0f}, {1.0f, 0.5f});
  RectTransform& piece = art(woodRect.transform(), "Piece", "Image/ElectricSaw/PieceH", {0.0f, 0.0f},
                             {240.0f, 180.0f}, {0.0f, 0.5f});
  resting(piece.gameObject());
  auto* cut = woodRect.gameObject().AddComponent<Engine::BoxCollider2D>();
  cut->SetSize({40.0f, 180.0f});
  cut->SetIsTrigger(true);
  auto* wood = woodRect.gameObject().AddComponent<ElectricSaw_Wood>();
  wood->tsm_1 = &piece.transform();
  wood->posX = -60.0f;
  wood->textCount = &counter(variant);

  // The blade turns about the tool's origin, under the cut line; the finger holds the handle below it.
  RectTransform& saw = PlaceNew(variant, "DianYuanJu", {0.5f, 0.5f}, {-60.0f, -380.0f}, {300.0f, 420.0f});
  // Made before the body, so the body is drawn over it. It is centred on the origin, which lets it
  // spin in place and reach 140 units up.
  RectTransform& blade = art(saw.transform(), "Blade", "Image/ElectricSaw/Blade", {0.0f, 0.0f}, {280.0f, 280.0f});
  RectTransform& body = art(saw.transform(), "Body", "Image/ElectricSaw/CircularBody", {0.0f, 0.0f}, {360.0f, 420.0f},
                            {0.5f, 270.0f / 420.0f});
  auto* box = saw.gameObject().AddComponent<Engine::BoxCollider2D>();
  // With its offset the box runs from -270, the foot of the body, to 140, the top of the blade. At
  // rest that top is at -380 + 140 = -240 and the trigger's lower edge at 250 - 90 = 160, so the
  // saw rises 400 units before it cuts.
  box->SetSize({280.0f, 410.0f});
  box->SetOffset({0.0f, -65.0f});
  auto* tool = saw.gameObject().AddComponent<ElectricSaw_DianYuanJu>();
  tool->ac_1 = "Audio/ElectricSaw/CircularRun";
  tool->ac_2 = "Audio/ElectricSaw/CircularStop";
  tool->tsm_1 = &blade.transform();
  tool->tsm_3 = &body.transform();
  tool->offsetPos = {0.0f, 230.0f};
  // The saw and the wood share x = -60, so following on y alone brings the blade up along the cut
  // line.
  Engine::FollowFinger& f = follow(saw.gameObject(), Engine::FollowFinger::Axis::Y, tool->offsetPos);
  Engine::Ref<ElectricSaw_DianYuanJu> ref(tool);
  f.onBegin = [ref] { if (ref) ref->OnBeginDrag(); };
  f.onEnd = [ref] { if (ref) ref->OnEndDrag(); };
}

// ---- [Drill] ----

void buildDrill(Engine::Transform& variant) {
  RectTransform& holder = group(variant, "WoodHolder", {0.0f, 250.0f});
  RectTransform& woodRect = group(holder.transform(), "WoodAndNail", {0.0f, 0.0f});
  // The nail stands under the board, tip up, its frame squeezed so that its 400 units of travel (local y 80
  // to 480) are the 190 canvas units from touching the board to its head flush with the underside.
  RectTransform& nailFrame = group(woodRect.transform(), "NailFrame", {0.0f, -90.0f - 480.0f * kTravelScale});
  // The frame's origin is at -90 - 228 = -318 in the wood. The nail's head therefore starts at
  // -318 + 80 * 0.475 = -280 and ends at -318 + 480 * 0.475 = -90, the underside of the board.
  nailFrame.transform().SetLocalScale({1.0f, kTravelScale, 1.0f});
  RectTransform& nail = PlaceNew(nailFrame.transform(), "Nail", {0.5f, 0.5f}, {0.0f, 80.0f}, {10.0f, 10.0f});
  RectTransform& nailArt = art(nail.transform(), "Art", "Image/ElectricSaw/Nail", {0.0f, 0.0f}, {64.0f, 200.0f},
                               {0.5f, 0.0f});
  // Undoes the frame's squeeze, so the nail keeps its 200 units of length.
  nailArt.transform().SetLocalScale({1.0f, 1.0f / kTravelScale, 1.0f});
  // Made after the nail, so it covers the part that has been driven in.
  art(woodRect.transform(), "Board", "Image/ElectricSaw/PlankH", {0.0f, 0.0f}, {560.0f, 180.0f});
  auto* wood = woodRect.gameObject().AddComponent<ElectricSaw_WoodAndNail>();
  wood->tsm_2 = &nail.transform();
  wood->posX = 0.0f;
  wood->textCount = &counter(variant);

  // The bit's tip is the tool's origin, on the nail's head; 400 (squeezed) up it reaches the board.
  RectTransform& frame = group(variant, "DrillFrame", {0.0f, 250.0f - 90.0f - 400.0f * kTravelScale});
  // The frame stands at 250 - 90 - 190 = -30 on the canvas, the same height as the nail's head at
  // rest, 250 - 280. At local y 400 the tip is at -30 + 190 = 160, the board's underside, so bit
  // and head can travel together.
  frame.transform().SetLocalScale({1.0f, kTravelScale, 1.0f});
  RectTransform& drill = PlaceNew(frame.transform(), "DianZuan", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 420.0f},
                                  {0.5f, 1.0f});
  // It leans about the bit's tip, so the tip stays on the nail.
  RectTransform& body = PlaceNew(drill.transform(), "Body", {0.5f, 1.0f}, {0.0f, 0.0f}, {300.0f, 420.0f},
                                 {0.5f, 1.0f});
  Theme::AddImage(body, "Image/ElectricSaw/Drill").raycastTarget = false;
  body.transform().SetLocalScale({1.0f, 1.0f / kTravelScale, 1.0f});
  auto* box = drill.gameObject().AddComponent<Engine::BoxCollider2D>();
  // Sizes inside the squeezed frame are divided by the scale: about 884 here makes 420 on the
  // canvas. The offset is half of that downwards, which puts the top of the box at the bit's tip.
  box->SetSize({200.0f, 420.0f / kTravelScale});
  box->SetOffset({0.0f, -210.0f / kTravelScale});
  auto* tool = drill.gameObject().AddComponent<ElectricSaw_DianZuan>();
  tool->clip = "Audio/ElectricSaw/DrillRun";
  tool->tsm_3 = &body.transform();
  tool->woodAndNail = wood;
  tool->offsetPos = {0.0f, 300.0f};
  tool->ani_1 = body.gameObject().AddComponent<ToolRumble>();
  tool->ani_1->SetEnabled(false);
  // Drill and wood refer to each other; this half of the link has to wait until the tool exists.
  wood->dianZuan = tool;
  Engine::FollowFinger& f = follow(drill.gameObject(), Engine::FollowFinger::Axis::Y, tool->offsetPos);
  Engine::Ref<ElectricSaw_DianZuan> ref(tool);
  f.onBegin = [ref] { if (ref) ref->OnBeginDrag(); };
  f.onEnd = [ref] { if (ref) ref->OnEndDrag(); };
}

// ---- [Scene] ----

void BuildElectricSawScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", ToyLook{rgb(251, 227, 207), rgb(233, 184, 132)});
  // Units and gravity are set before the builders below add bodies and colliders.
  Engine::Physics2D::SetUnitsPerMeter(100.0f);
  Engine::Physics2D::SetGravity({0.0f, -2400.0f});
  RectTransform& wall = Engine::UI::CreateElement("Wall", &toy.root->transform());
  wall.Stretch();
  wall.transform().SetSiblingIndex(1);  // over the backdrop, under the content
  Theme::AddImage(wall, "Image/ElectricSaw/Wall").raycastTarget = false;

  // The tools live in whole-screen frames, so their positions read as world points.
  RectTransform& tools = Engine::UI::CreateElement("CanvasContent", &toy.root->transform());
  tools.Stretch();
  tools.transform().SetSiblingIndex(toy.content->transform().SiblingIndex());  // cut pieces fall behind the bar
  // The order matters: the builders below fetch these frames by index, and the bar's pictures and
  // the index it passes to ShowOnlyChild follow the same order.
  for (const char* name : {"Chainsaw", "CircularSaw", "Drill"}) {
    RectTransform& variant = Engine::UI::CreateElement(name, &tools.transform());
    variant.Stretch();
  }
  buildChainsaw(*tools.transform().GetChild(0));
  buildCircularSaw(*tools.transform().GetChild(1));
  buildDrill(*tools.transform().GetChild(2));

  auto* manager = tools.gameObject().AddComponent<ElectricSawManager>();
  manager->canvasContent = &tools.transform();
  Engine::Ref<ElectricSawManager> ref(manager);
  ToolSetBar& bar = ToolSetBar::Build(
      toy.content->transform(),
      {ToolSetKind::ElectricSaw,
       {"Image/ElectricSaw/Chainsaw", "Image/ElectricSaw/Blade", "Image/ElectricSaw/Drill"},
       [ref](int index) {
         if (ref && ref->canvasContent) ShowOnlyChild(*ref->canvasContent, index);
       }});
  // Anchor and pivot are both at the bottom centre, so the bar keeps its size and its lower edge
  // stands 40 units above the foot of the content.
  Engine::UI::Place(bar.Rect(), {0.5f, 0.0f}, {0.0f, 40.0f}, bar.Rect().SizeDelta(), {0.5f, 0.0f});
  manager->content = &bar;
}

}  // namespace

// Runs while the program's statics are initialised, so the scene can be found by name without a
// call from elsewhere; the builder itself is only handed over here.
static const bool registered = Engine::SceneRegistry::Add("ElectricSaw", &BuildElectricSawScene);

}  // namespace Kestrune::Game
