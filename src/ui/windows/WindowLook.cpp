/*
 * Builds interface pieces out of Theme art and finds the pictures that fill them. The builders
 * place new elements under a given parent and return them for the caller to adjust, except Switch,
 * whose two faces are found by name. For a row of toys, TileStrip makes the tiles, QuietToyIcons
 * gathers the sprites and FillTiles puts them in, relying on the "Icon" child that TileStrip gave
 * each tile. OnClick then connects a window's buttons by path.
 */
#include "ui/windows/WindowLook.h"

#include <filesystem>

#include "audio/AudioButton.h"
#include "client/Client.h"
#include "client/ModIcon.h"
#include "client/ModLevel.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/UIBuild.h"
#include "ui/common/Theme.h"

namespace Kestrune::GameUI::WindowLook {

using namespace Engine;
using namespace Engine::UI;
using Engine::UI::Image;
using Engine::UI::Text;

namespace {

constexpr Color kGlass{1.0f, 1.0f, 1.0f, 0.72f};
constexpr Color kTrackOff{0.86f, 0.87f, 0.9f, 1.0f};
constexpr const char* kArtTrack = "Image/Common/ToggleTrack";
constexpr const char* kArtKnob = "Image/Common/ToggleKnob";

// Draws one state of a switch as a track with a knob at its right end for on, its left for off.
void switchFace(Transform& parent, std::string name, bool on, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size) {
  RectTransform& face = PlaceNew(parent, std::move(name), anchor, position, size);
  Image& track = Theme::AddImage(face, kArtTrack, on ? Theme::Accent : kTrackOff);
  track.raycastTarget = false;
  const float knob = size.y * 0.86f;
  // Puts the knob's centre half a track height in from the end, so the gap is the same at the end
  // as above and below. A 120 x 60 track gives a 51.6 knob at 30 either side of the centre, with
  // 4.2 left all round.
  const float travel = size.x * 0.5f - size.y * 0.5f;
  RectTransform& dot = PlaceNew(face.transform(), "Knob", {0.5f, 0.5f},
                             {on ? travel : -travel, 0.0f}, {knob, knob});
  Theme::AddImage(dot, kArtKnob).raycastTarget = false;
}

}  // namespace

// Reuses a RectTransform already on the object and adds one only if there is none.
RectTransform& Root(GameObject& root) {
  auto* rect = root.GetComponent<RectTransform>();
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->Stretch();
  return *rect;
}

Button& GlassButton(Transform& parent, std::string name, const char* iconPath, glm::vec2 size) {
  RectTransform& rect = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& face = Theme::AddImage(rect, Theme::ArtRound, kGlass);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->targetGraphic = &face;
  button->colors.pressedColor = {0.85f, 0.85f, 0.85f, 1.0f};
  // Half the button's size and raised by 2 % of its height: on a 100 x 100 button the icon is 50 x
  // 50, 2 units above the centre.
  RectTransform& icon = PlaceNew(rect.transform(), "Icon", {0.5f, 0.5f}, {0.0f, size.y * 0.02f}, size * 0.5f);
  Image& picture = Theme::AddImage(icon, iconPath, Theme::Text);
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  rect.gameObject().AddComponent<Audio::AudioButton>();
  return *button;
}

// The icon is the button's only graphic, so unlike the icon in GlassButton it keeps its
// raycastTarget; turning that off would leave nothing to press.
Button& IconOnlyButton(Transform& parent, std::string name, const char* iconPath, glm::vec2 size) {
  RectTransform& rect = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& icon = Theme::AddImage(rect, iconPath, Theme::White);
  icon.SetPreserveAspect(true);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->targetGraphic = &icon;
  // The icon's alpha is the switch's state: pressing only darkens it a little.
  button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
  rect.gameObject().AddComponent<Audio::AudioButton>();
  return *button;
}

// Both faces are built on the same spot and neither is hidden here, so the owner has to show just
// one of them.
void Switch(Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  switchFace(parent, "On", true, anchor, position, size);
  switchFace(parent, "Off", false, anchor, position, size);
}

// Tile i sits at x = first + pitch * i from the strip's centre: first -300, pitch 150 and count 5
// give -300, -150, 0, 150 and 300. The strip's own rect stays one tile in size however many it
// holds, so don't take its width for the row's.
RectTransform& TileStrip(Transform& parent, std::string name, glm::vec2 position, float tileY, int count,
                         float first, float pitch, float tileSize) {
  RectTransform& strip = PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, {tileSize, tileSize});
  for (int i = 0; i < count; ++i) {
    RectTransform& tile =
        PlaceNew(strip.transform(), Format("Tile{0}", i + 1), {0.5f, 0.5f}, {first + pitch * float(i), tileY},
           {tileSize, tileSize});
    // The toys' pictures are rounded cards of their own, shadow included.
    RectTransform& icon = PlaceNew(tile.transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(tileSize));
    Image& picture = Theme::AddImage(icon, ArtTileFallback);
    picture.SetPreserveAspect(true);
    picture.raycastTarget = false;
  }
  return strip;
}

std::vector<std::shared_ptr<const Sprite>> QuietToyIcons() {
  std::vector<std::shared_ptr<const Sprite>> icons;
  const GameClient::Client* client = GameClient::Client::Inst();
  if (client && client->Level && client->Icon) {
    for (const auto& [id, level] : client->Level->LevelDatas) {
      if (level.Type != int32_t(GameClient::LevelType::Quiet)) continue;
      const auto icon = client->Icon->IconDatas.find(level.IconId);
      // The path below names a single picture file, so icons kept in an atlas are passed over, as
      // are levels whose icon id is unknown.
      if (icon == client->Icon->IconDatas.end() || icon->second.IsAtlas) continue;
      const std::string path = "Image/" + icon->second.AtlasName + "/" + icon->second.SpriteName;
      // Toys not drawn yet have no picture: they stay out rather than log a missing file each.
      std::error_code ec;
      // With the error code, a failing file system counts as a missing picture instead of
      // throwing.
      if (!std::filesystem::exists(Paths::Asset(path + ".svg"), ec)) continue;
      if (auto sprite = Theme::Art(path)) icons.push_back(std::move(sprite));
    }
  }
  // Also reached without a client or its tables, so callers get the one fallback card; the list is
  // empty only if that card can't be had either.
  if (icons.empty())
    if (auto card = Theme::Art(ArtTileFallback)) icons.push_back(std::move(card));
  return icons;
}

// Tiles a whole period apart show the same picture, so moving the strip by period tiles brings
// matching pictures into place. With 5 icons, offset 3 and period 4, five tiles show icons 3, 4,
// 0, 1 and 3.
void FillTiles(Transform& strip, const std::vector<std::shared_ptr<const Sprite>>& icons, size_t offset,
               size_t period) {
  // Either value at zero would make a remainder below divide by zero; the tiles then keep the
  // pictures they have.
  if (icons.empty() || period == 0) return;
  for (int i = 0; i < strip.ChildCount(); ++i)
    if (auto* picture = FindComponent<Image>(*strip.GetChild(i), "Icon"))
      picture->SetSprite(icons[(offset + size_t(i) % period) % icons.size()]);
}

bool OnClick(const Framework::UIComponent& window, std::string_view path, std::function<void()> click) {
  auto* button = window.Find<Button>(path);
  if (!button) {
    Log::Error(Format("[UI] {0}: no button \"{1}\"", window.TemplatePath(), std::string(path)));
    return false;
  }
  // Added beside whatever handlers the button already has, so connecting the same path twice runs
  // both on one press.
  button->onClick.Add(std::move(click));
  return true;
}

}  // namespace Kestrune::GameUI::WindowLook
