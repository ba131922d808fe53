// The five musical scenes: "Xylophone" (rainbow bars on two rails), "Piano" (an octave of keys in a
// pastel case), "SynthPad" (a glowing pad and its level), "SoundMaker" (a slider that fades the sea in)
// and "SingingBowl" (a brass bowl on its cushion with a striker that follows the finger).
//
// Sections: [Pieces] · [Xylophone] · [Piano] · [Synth pad] · [Sound slider] · [Singing bowl]
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/components/RenderResources.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuild.h"
#include "game/LoopingSound.h"
#include "game/ToyLook.h"
#include "game/ToyScene3D.h"
#include "game/musical/MusicalItems.h"
#include "game/musical/SingingBowl.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
namespace Theme = GameUI::Theme;

// ---- [Pieces] ----

std::shared_ptr<Engine::Mesh> shape(Engine::PrimitiveShape s) { return Engine::RenderResources::Primitive(s); }

// With no parent the local position is the world position. The size goes into the piece's own
// scale, so a child of a box would be stretched with it; the keys, the slider and the striker
// therefore hang their parts from plain unscaled objects.
GameObject* box(const std::string& name, glm::vec3 position, glm::vec3 size, Color color,
                Engine::Transform* parent = nullptr, std::shared_ptr<Engine::Texture> texture = nullptr) {
  GameObject* piece = CreateMeshPiece(name, shape(Engine::PrimitiveShape::Cube), color, parent, std::move(texture));
  piece->transform().SetLocalPosition(position);
  piece->transform().SetLocalScale(size);
  return piece;
}

Engine::Lighting softLight(glm::vec3 direction) {
  Engine::Lighting light;
  // Callers pass a direction of any length but zero, which has no direction to normalize.
  light.direction = glm::normalize(direction);
  light.intensity = 0.55f;
  light.ambient = {0.55f, 0.54f, 0.58f, 1.0f};
  return light;
}

ToyCamera3D perspective(glm::vec3 position, glm::vec3 target, float fov = 40.0f) {
  ToyCamera3D view;
  view.position = position;
  view.lookAt = target;
  view.fieldOfView = fov;
  return view;
}

// ---- [Xylophone] ----

void BuildXylophoneScene(Engine::Scene&) {
  // The view looks steeply down from the −z side, so the long low bars at −z lie nearest the
  // player.
  CreateToyScene3D("Canvas", perspective({0.0f, 13.5f, -6.0f}, {0.0f, 0.0f, 0.3f}),
                   softLight({0.3f, -1.0f, 0.5f}), {rgb(255, 236, 226), rgb(238, 244, 255)});
  // Notes and colors are matched by index and the loop below runs over the notes, so the two
  // arrays must keep the same length.
  const std::array<const char*, 8> notes = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};
  const std::array<Color, 8> colors = {rgb(255, 150, 160), rgb(255, 184, 132), rgb(255, 222, 120), rgb(160, 222, 150),
                                       rgb(128, 214, 206), rgb(140, 190, 250), rgb(172, 160, 240), rgb(226, 160, 236)};
  // Fetched once and shared by all the bars.
  const auto grain = ArtTexture("Image/Musical/BarGrain", {512, 128});
  WarmNoteSparkles(10);

  // The frame and two rails that narrow toward the short high bars.
  box("Frame", {0.0f, -0.75f, 0.3f}, {5.9f, 0.3f, 10.2f}, rgb(240, 218, 196));
  for (const float side : {-1.0f, 1.0f}) {
    // Each rail ends 0.85 closer to the middle than it starts, which keeps both under the bars as
    // these shorten: the last bar reaches only 1.59 to each side, and the rails are at about 1.05
    // there.
    const glm::vec3 from(side * 1.9f, -0.35f, -3.9f), to(side * 1.05f, -0.35f, 3.9f);
    // A box is placed by its center, so the rail sits at the midpoint of its two ends and takes
    // the distance between them, about 7.85, as its z size.
    GameObject* rail = box(side < 0 ? "RailLeft" : "RailRight", (from + to) * 0.5f, {0.32f, 0.3f, glm::distance(from, to)},
                           rgb(196, 150, 120));
    // Yaw that turns the box's z axis onto the line between the ends. For the left rail x grows by
    // 0.85 over 7.8 of z, about 6.2 degrees; the right rail gets the same angle negated.
    rail->transform().SetRotation(glm::angleAxis(std::atan2(to.x - from.x, to.z - from.z), glm::vec3(0, 1, 0)));
  }
  for (size_t i = 0; i < notes.size(); ++i) {
    // From 5.0 for the lowest note down to 5.0 − 7 × 0.26 = 3.18 for the highest. The bars are one
    // unit apart and 0.78 wide, which leaves a gap of 0.22 between neighbors.
    const float length = 5.0f - float(i) * 0.26f;
    GameObject* bar = box(std::string("Bar") + notes[i], {0.0f, 0.0f, -3.5f + float(i)}, {length, 0.3f, 0.78f},
                          colors[i], nullptr, grain);
    bar->AddComponent<Engine::BoxCollider>();
    auto* item = bar->AddComponent<XilofonoItem>();
    item->note = std::string("Audio/Xylophone/") + notes[i];
  }
}

// ---- [Piano] ----

void BuildPianoScene(Engine::Scene&) {
  CreateToyScene3D("Canvas", perspective({0.0f, 15.7f, -12.8f}, {0.0f, 0.0f, 0.6f}), softLight({0.25f, -1.0f, 0.6f}),
                   {rgb(255, 232, 236), rgb(246, 240, 255)});
  box("Case", {0.0f, -0.75f, 0.9f}, {6.3f, 1.0f, 7.2f}, rgb(250, 196, 206));
  box("Lid", {0.0f, 0.35f, 4.1f}, {6.3f, 1.6f, 0.9f}, rgb(244, 178, 192));
  box("Felt", {0.0f, 0.05f, 3.45f}, {5.8f, 0.18f, 0.3f}, rgb(200, 90, 110));

  // kBack is the z of every key's back edge, the line the keys turn about. Eight whites at 0.7
  // make 5.6, which fits inside the 6.3 wide case.
  constexpr float kWhiteWidth = 0.7f, kBack = 3.3f;
  const std::array<const char*, 8> whites = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
  // Each number is the index of the white key just before the black one. 2 and 6 are left out, as
  // no black key lies between E and F or between B and C.
  const std::array<std::pair<int, const char*>, 5> blacks = {{{0, "Cs4"}, {1, "Ds4"}, {3, "Fs4"}, {4, "Gs4"}, {5, "As4"}}};
  // A key turns about its back edge: its root faces the player (local +x toward −z), the key itself only
  // turns about its own z.
  const auto key = [&](const std::string& name, float x, float length, float width, float height, float lift,
                       Color color, const char* note) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition({x, lift, kBack});
    // After this quarter turn a key's length runs along local x and its width along local z, which
    // is why the box below takes its size as length, height, width.
    root->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // An unscaled pivot between root and box. It carries the key's component and starts without a
    // rotation of its own, so a press can be a plain turn about z.
    GameObject* tasto = GameObject::Create("Tasto", &root->transform());
    auto* item = tasto->AddComponent<PianoforteTasto>();
    item->acTasto = std::string("Audio/Piano/") + note;
    // Shifted by half its length so that the back edge, not the middle, lies on the pivot.
    GameObject* face = box("Key", {length * 0.5f, 0.0f, 0.0f}, {length, height, width}, color, &tasto->transform());
    face->AddComponent<Engine::BoxCollider>();
  };
  // The centers run from −2.45 to −2.45 + 7 × 0.7 = 2.45, so the row is centered on x = 0. Taking
  // 0.06 off the width leaves a thin gap between keys.
  for (size_t i = 0; i < whites.size(); ++i)
    key(std::string("Key") + whites[i], -2.45f + float(i) * kWhiteWidth, 4.6f, kWhiteWidth - 0.06f, 0.35f, 0.0f,
        rgb(255, 252, 248), whites[i]);
  // The half step puts a black key over the seam between two whites: Cs4 lands at −2.1, midway
  // between −2.45 and −1.75. The lift raises its top to 0.52 against 0.175 for the whites, and the
  // shorter length leaves the front 1.8 of the whites free for the finger.
  for (const auto& [after, note] : blacks)
    key(std::string("Key") + note, -2.45f + (float(after) + 0.5f) * kWhiteWidth, 2.8f, 0.4f, 0.4f, 0.32f,
        rgb(86, 72, 96), note);
}

// ---- [Synth pad] ----

// The pad's glow follows its loudness.
class PadGlow : public Engine::Component {
 public:
  Engine::Ref<SynthItem> synth;
  // `calm` is close to the color the pad is built with, so nothing jumps while it is silent.
  // `bright` goes above 1 to lift the texture past its own brightness.
  Color calm{0.85f, 0.80f, 0.98f, 1.0f}, bright{1.15f, 1.05f, 1.25f, 1.0f};

 protected:
  void Update() override {
    if (!synth) return;
    const float v = std::clamp(synth->Volume, 0.0f, 1.0f);
    // A straight blend from calm to bright: at half volume red is 0.85 + 0.30 × 0.5 = 1.0. Alpha
    // is 1 at both ends and stays there.
    if (Engine::Material* material = PieceMaterial(gameObject())) material->color = calm + (bright - calm) * v;
    // The scale is written outright each frame, so 4.2 and 0.5 must match the size given to the
    // pad in BuildSynthPadScene. At full volume the pad reaches 4.45, still inside the 4.7 stand.
    transform().SetLocalScale(glm::vec3(4.2f + v * 0.25f, 4.2f + v * 0.25f, 0.5f));
  }
};

void BuildSynthPadScene(Engine::Scene&) {
  const ToyScene3D scene = CreateToyScene3D("Canvas", perspective({0.0f, -1.2f, -12.0f}, {0.0f, 0.2f, 0.0f}),
                                            softLight({0.2f, -0.6f, 1.0f}), {rgb(236, 228, 255), rgb(255, 236, 246)});
  GameObject* pad = box("Pad", {0.0f, 0.6f, 0.0f}, {4.2f, 4.2f, 0.5f}, rgb(217, 204, 250), nullptr,
                        ArtTexture("Image/Musical/Pad", {512, 512}));
  pad->AddComponent<Engine::BoxCollider>();
  auto* synth = pad->AddComponent<SynthItem>();
  synth->loop = "Audio/Musical/Pad";
  pad->AddComponent<PadGlow>()->synth = synth;
  // The camera looks along +z, so a larger z is farther away: the stand begins at z = 0.25, just
  // where the pad's back ends, and shows as a border around it.
  box("Stand", {0.0f, 0.6f, 0.45f}, {4.7f, 4.7f, 0.4f}, rgb(150, 128, 200));

  // The level under the pad.
  Engine::Transform& content = scene.content->transform();
  Engine::UI::RectTransform& track = Engine::UI::PlaceNew(content, "Level", {0.5f, 0.0f},
                                                       {0.0f, 300.0f}, {820.0f, 64.0f});
  // Neither image of the level takes pointer hits, as it only shows a value.
  Theme::AddImage(track, Theme::ArtPill, rgb(255, 255, 255, 0.85f)).raycastTarget = false;
  Engine::UI::RectTransform& area = Engine::UI::CreateElement("Fill Area", &track.transform());
  // The 12 unit inset leaves a rim of the track visible around the fill, which stretches over what
  // remains, 796 by 40.
  area.Stretch({12.0f, 12.0f, 12.0f, 12.0f});
  Engine::UI::RectTransform& fill = Engine::UI::CreateElement("Fill", &area.transform());
  fill.Stretch();
  Theme::AddImage(fill, Theme::ArtPill, rgb(178, 150, 240)).raycastTarget = false;
  auto* slider = track.gameObject().AddComponent<Engine::UI::Slider>();
  slider->fillRect = &fill;
  // The player can't drag this slider; it is handed to the synth as a display.
  slider->SetInteractable(false);
  synth->Slider = slider;
}

// ---- [Sound slider] ----

// The sea card grows clearer as the sound comes in.
class SeaFade : public Engine::Component {
 public:
  Engine::Ref<SoundMakerItem> maker;

 protected:
  void Update() override {
    if (!maker) return;
    const float v = maker->Sound().Volume();
    // Gray from 0.8 in silence to 1.0 at full volume, so 0.5 gives 0.9. The low end equals the
    // color the card is built with, which avoids a jump on the first frame.
    if (Engine::Material* material = PieceMaterial(gameObject())) material->color = Color(glm::vec3(0.8f + 0.2f * v), 1.0f);
  }
};

void BuildSoundMakerScene(Engine::Scene&) {
  CreateToyScene3D("Canvas", perspective({0.0f, -0.8f, -14.0f}, {0.0f, 0.4f, 0.0f}), softLight({0.2f, -0.7f, 1.0f}),
                   {rgb(226, 242, 255), rgb(255, 240, 232)});
  GameObject* sea = CreateMeshPiece("Sea", shape(Engine::PrimitiveShape::Quad), Color(0.8f, 0.8f, 0.8f, 1.0f),
                                    nullptr, ArtTexture("Image/Musical/Sea", {512, 320}));
  sea->transform().SetPosition({0.0f, 2.0f, 0.2f});
  sea->transform().SetLocalScale({4.3f, 2.7f, 1.0f});
  if (Engine::Material* material = PieceMaterial(*sea)) {
    // Unlit, so the gray set by SeaFade alone decides the brightness and the scene's light adds no
    // shading.
    material->shading = Engine::Shading::Unlit;
    material->transparent = true;  // its rounded corners show the sky behind
  }

  // The thumb's travel in the slider's local x. The item, the track and the fill all take their
  // ends from these two, so they change together.
  constexpr float kMin = -1.75f, kMax = 1.75f;
  GameObject* slider = GameObject::Create("Slider");
  slider->transform().SetPosition({0.0f, -1.6f, 0.0f});
  // The track is 4.1 long, 0.3 past the travel at each end.
  box("Track", {0.0f, 0.0f, 0.2f}, {kMax - kMin + 0.6f, 0.36f, 0.36f}, rgb(255, 250, 244), &slider->transform());
  // Its front face is at z = −0.1 and the track's at 0.02, so the fill shows in front. The length
  // is only a start value, since Follow sets it every frame.
  GameObject* fill = box("Fill", {kMin, 0.0f, 0.05f}, {0.01f, 0.26f, 0.3f}, rgb(120, 196, 232), &slider->transform());
  GameObject* thumb = CreateMeshPiece("Thumb", shape(Engine::PrimitiveShape::Cylinder), rgb(255, 170, 150),
                                      &slider->transform());
  thumb->transform().SetLocalPosition({kMin, 0.0f, 0.0f});
  // Turns the cylinder's axis toward the camera so its round face shows. The scale applies before
  // the rotation, which makes the y value of 0.22 the thickness of the disc.
  thumb->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  thumb->transform().SetLocalScale({0.95f, 0.22f, 0.95f});
  thumb->AddComponent<Engine::SphereCollider>();
  auto* maker = thumb->AddComponent<SoundMakerItem>();
  maker->MinX = kMin;
  maker->MaxX = kMax;
  maker->trmThumb = &thumb->transform();
  maker->loop = "Audio/Musical/Waves";
  sea->AddComponent<SeaFade>()->maker = maker;

  // The blue part of the track runs from its start to the thumb.
  class Follow : public Engine::Component {
   public:
    Engine::Ref<Engine::Transform> thumb;
    float from = 0.0f;

   protected:
    // LateUpdate comes after the frame's Update calls, so the fill uses the position a thumb moved
    // in Update has now, not the one of the frame before.
    void LateUpdate() override {
      if (!thumb) return;
      // Both share a parent, so their local x values compare directly. With the thumb at 0 the
      // length is 1.75 and the center −0.875; at the start the 0.01 floor keeps the scale from
      // reaching zero.
      const float to = thumb->LocalPosition().x, length = std::max(to - from, 0.01f);
      transform().SetLocalPosition({from + length * 0.5f, 0.0f, 0.05f});
      transform().SetLocalScale({length, 0.26f, 0.3f});
    }
  };
  auto* follow = fill->AddComponent<Follow>();
  follow->thumb = &thumb->transform();
  follow->from = kMin;
}

// ---- [Singing bowl] ----

// A surface of revolution about Y through the profile points (radius, height), in order.
std::shared_ptr<Engine::Mesh> lathe(const std::vector<glm::vec2>& profile, int segments = 48) {
  auto mesh = std::make_shared<Engine::Mesh>();
  const int rows = int(profile.size());
  // One column more than there are segments: the last lies on top of the first but has u = 1
  // instead of 0, so a texture wraps without running backward over the final segment.
  for (int s = 0; s <= segments; ++s) {
    const float a = float(s) / float(segments) * 6.2831853f;
    for (const glm::vec2& p : profile) {
      mesh->positions.push_back({std::cos(a) * p.x, p.y, std::sin(a) * p.x});
      mesh->uvs.push_back({float(s) / float(segments), p.y});
    }
  }
  for (int s = 0; s < segments; ++s)
    for (int r = 0; r + 1 < rows; ++r) {
      // Vertices are stored column by column, so the same row in the next column is `rows` further
      // on. With 11 rows, s = 1 and r = 2 give a = 13 and b = 24, hence triangles 13, 24, 14 and
      // 14, 24, 25. By this winding a profile running outward faces up and one running down faces
      // away from the axis; reversing the points turns the surface inside out.
      const uint32_t a = uint32_t(s * rows + r), b = uint32_t((s + 1) * rows + r);
      mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  // Needs both the positions and the indices, so it comes last.
  mesh->RecalculateNormals();
  return mesh;
}

void BuildSingingBowlScene(Engine::Scene&) {
  CreateToyScene3D("Canvas", perspective({0.0f, 7.8f, -7.2f}, {0.0f, 0.2f, 0.2f}), softLight({0.4f, -1.0f, 0.5f}),
                   {rgb(255, 238, 222), rgb(246, 236, 255)});
  GameObject* table = box("Table", {0.0f, -0.95f, 0.0f}, {30.0f, 0.5f, 30.0f}, rgb(238, 220, 204));
  // SingingBowl turns its striker only when the pointer's ray hits a collider. The wide table
  // gives it a hit when the finger strays off the bowl.
  table->AddComponent<Engine::BoxCollider>();
  GameObject* cushion = CreateMeshPiece("Cushion", shape(Engine::PrimitiveShape::Sphere), rgb(240, 150, 160));
  cushion->transform().SetPosition({0.0f, -0.45f, 0.0f});
  cushion->transform().SetLocalScale({4.0f, 0.9f, 4.0f});

  // The profile starts at the middle of the inner floor, climbs the inside to the lip at height
  // 1.12 and returns down the outside. Both ends have radius 0, which closes the shell, and the
  // order makes the inside face in and the outside face out.
  GameObject* bowl = CreateMeshPiece("Bowl",
                                     lathe({{0.0f, 0.12f}, {0.7f, 0.2f}, {1.1f, 0.42f}, {1.3f, 0.72f}, {1.38f, 1.05f},
                                            {1.45f, 1.12f}, {1.52f, 1.04f}, {1.46f, 0.66f}, {1.24f, 0.26f},
                                            {0.8f, 0.0f}, {0.0f, 0.0f}}),
                                     rgb(232, 188, 104));
  bowl->transform().SetPosition({0.0f, -0.1f, 0.0f});
  auto* hull = bowl->AddComponent<Engine::CylinderCollider>();
  // The cylinder takes the profile's widest radius and full height, with its center at half of
  // 1.12. It also spans the open mouth, so a press over the hollow still hits the bowl.
  hull->SetRadius(1.52f);
  hull->SetHeight(1.12f);
  hull->SetCenter({0.0f, 0.56f, 0.0f});

  GameObject* holder = GameObject::Create("CylinderOut");
  holder->transform().SetPosition({0.0f, 0.2f, 0.0f});
  GameObject* striker = GameObject::Create("CylinderIn", &holder->transform());
  // The holder stands on the bowl's axis and the striker 1.35 out along −x, so turning the holder
  // carries the striker round the rim. SingingBowl points the holder's −x at the finger and relies
  // on this side.
  striker->transform().SetLocalPosition({-1.35f, 0.75f, 0.0f});
  // The resting tilt. SingingBowl::OnPointerDown eases back to the same −14 degrees, so change
  // both together.
  striker->transform().SetLocalEulerAngles({0.0f, 0.0f, -14.0f});
  GameObject* stick = CreateMeshPiece("Stick", shape(Engine::PrimitiveShape::Capsule), rgb(176, 122, 92),
                                      &striker->transform());
  stick->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  stick->transform().SetLocalScale({0.22f, 1.0f, 0.22f});
  GameObject* grip = CreateMeshPiece("Grip", shape(Engine::PrimitiveShape::Cylinder), rgb(120, 150, 210),
                                     &striker->transform());
  grip->transform().SetLocalPosition({0.0f, 1.55f, 0.0f});
  grip->transform().SetLocalScale({0.26f, 0.3f, 0.26f});

  auto* singing = bowl->AddComponent<SingingBowl>();
  singing->CylinderOut = &holder->transform();
  singing->CylinderIn = &striker->transform();
  singing->Dong = "Audio/Musical/BowlStrike";
  singing->Amply = "Audio/Musical/BowlRing";
  // SingingBowl::Start looks for this component and adds one only if it finds none.
  bowl->AddComponent<LoopingSound>();
}

}  // namespace

// Runs during static initialization, before main in the usual case. && stops at the first Add that
// returns false, so each scene is registered only if those before it were.
static const bool registered = Engine::SceneRegistry::Add("Xylophone", &BuildXylophoneScene) &&
                               Engine::SceneRegistry::Add("Piano", &BuildPianoScene) &&
                               Engine::SceneRegistry::Add("SynthPad", &BuildSynthPadScene) &&
                               Engine::SceneRegistry::Add("SoundMaker", &BuildSoundMakerScene) &&
                               Engine::SceneRegistry::Add("SingingBowl", &BuildSingingBowlScene);

}  // namespace Kestrune::Game
