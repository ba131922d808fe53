// The "TicTacToe" scene: a lilac board of nine cells under a title card that says who plays which mark,
// the eight win lines laid over the cells, and the Tris controller on the board.
//
// Sections: [Look] · [Pieces] · [Scene]
#include <array>
#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuild.h"
#include "game/ToyKit.h"
#include "game/ToyLook.h"
#include "game/ToyScene.h"
#include "game/tictactoe/Tris.h"
#include "ui/common/Theme.h"

namespace Kestrune::Game {
namespace {

using Engine::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;
namespace Theme = GameUI::Theme;

// ---- [Look] ----

constexpr ToyLook kLook{rgb(236, 226, 250), rgb(252, 246, 240)};
constexpr Color kInk = rgb(98, 80, 128);
constexpr Color kXColor = rgb(255, 122, 142);
constexpr Color kOColor = rgb(72, 190, 168);

constexpr float kBoardY = -40.0f;   // the board's centre below the middle of the content area
// The pitch is 20 more than the cell size, which is the gap between neighbouring cells.
constexpr float kCellPitch = 290.0f;
constexpr float kCellSize = 270.0f;
constexpr float kMarkSize = 200.0f;
constexpr float kLineThickness = 44.0f;

// The rows, the columns and the two diagonals, each with where its bar lies on the board.
struct LineShape {
  // Indices into Tris::Grids, counted row by row from the top left.
  std::array<int, 3> points;
  glm::vec2 centre;
  // Degrees, counterclockwise: -45 runs from the top left cell down to the bottom right one.
  float angle;
  float length;
};
// 850, exactly the span from the outer edge of the first cell to that of the third: 290 + 290 +
// 270.
constexpr float kStraight = 3.0f * kCellPitch - 20.0f;
// About 1142: the diagonal of an 850 square, less 60 so that the bar ends short of the corners.
const float kDiagonal = kStraight * std::sqrt(2.0f) - 60.0f;
// kDiagonal is computed at run time, so it has to stay above this table, which copies its value
// during initialisation.
const std::array<LineShape, 8> kLines{{
    {{0, 1, 2}, {0.0f, kCellPitch}, 0.0f, kStraight},
    {{3, 4, 5}, {0.0f, 0.0f}, 0.0f, kStraight},
    {{6, 7, 8}, {0.0f, -kCellPitch}, 0.0f, kStraight},
    {{0, 3, 6}, {-kCellPitch, 0.0f}, 90.0f, kStraight},
    {{1, 4, 7}, {0.0f, 0.0f}, 90.0f, kStraight},
    {{2, 5, 8}, {kCellPitch, 0.0f}, 90.0f, kStraight},
    {{0, 4, 8}, {0.0f, 0.0f}, -45.0f, kDiagonal},
    {{2, 4, 6}, {0.0f, 0.0f}, 45.0f, kDiagonal},
}};

// ---- [Pieces] ----

RectTransform& at(Engine::Transform& parent, std::string name, glm::vec2 position, glm::vec2 size) {
  return Engine::UI::PlaceNew(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

// Touches are off by default so that marks and win lines lying over a cell do not take the click
// meant for it.
Image& picture(RectTransform& rect, const char* path, bool catchesTouches = false) {
  Image& image = Theme::AddImage(rect, path);
  image.raycastTarget = catchesTouches;
  return image;
}

// Column and row become offsets of -1, 0 or 1 from the middle, with y pointing up. Index 5 gives
// column 2 and row 1, so (290, 0); index 0 gives (-290, 290).
glm::vec2 cellCentre(int index) {
  return {float(index % 3 - 1) * kCellPitch, float(1 - index / 3) * kCellPitch};
}

void buildHeader(Engine::Transform& content) {
  RectTransform& card = Theme::Panel(content, "TitleCard", {760.0f, 230.0f}, Theme::Card);
  Engine::UI::Place(card, {0.5f, 1.0f}, {0.0f, -170.0f}, {760.0f, 230.0f});
  RectTransform& title = at(card.transform(), "Title", {0.0f, 40.0f}, {700.0f, 90.0f});
  Theme::Label(title.transform(), "Text", Kit_Local("Tic-Tac-Toe"), Theme::FontTitle, kInk);
  // Who is who: the player's cross and the computer's ring, side by side.
  for (const bool player : {true, false}) {
    // Each side is laid out around its own x: the marks land at -210 and 90, the names at -120 and
    // 180.
    const float x = player ? -150.0f : 150.0f;
    picture(at(card.transform(), player ? "YouMark" : "CpuMark", {x - 60.0f, -48.0f}, glm::vec2(64.0f)),
            player ? "Image/TicTacToe/X" : "Image/TicTacToe/O");
    RectTransform& name = at(card.transform(), player ? "You" : "Cpu", {x + 30.0f, -48.0f}, {150.0f, 60.0f});
    Theme::Label(name.transform(), "Text", Kit_Local(player ? "You" : "CPU"), Theme::FontBody,
                 player ? kXColor : kOColor);
  }
}

void BuildTicTacToeScene(Engine::Scene&) {
  const ToyScene toy = CreateToyScene("Canvas", kLook);
  Engine::Transform& content = toy.content->transform();
  buildHeader(content);

  RectTransform& board = at(content, "Board", {0.0f, kBoardY}, {960.0f, 980.0f});
  picture(board, "Image/TicTacToe/Board");
  auto* tris = board.gameObject().AddComponent<Tris>();
  // These tint only the win line; the marks themselves fade in white, which keeps the colours of
  // their art.
  tris->XColor = kXColor;
  tris->OColor = kOColor;
  tris->acSteps = {"Audio/TicTacToe/Step1", "Audio/TicTacToe/Step2"};
  tris->acXWin = "Audio/TicTacToe/XWin";
  tris->acOWin = "Audio/TicTacToe/OWin";
  tris->acDraw = "Audio/TicTacToe/Draw";

  // The tray's face sits a little above the art's centre (its lip is below).
  RectTransform& grid = at(board.transform(), "Grid", {0.0f, 7.0f}, glm::vec2(3.0f * kCellPitch));
  // Cells are appended in index order because Step and the win lines look them up by position in
  // Grids, so Index must equal that position.
  for (int i = 0; i < 9; ++i) {
    RectTransform& cell = at(grid.transform(), "Cell" + std::to_string(i), cellCentre(i), glm::vec2(kCellSize));
    // The cell's picture is the one that catches touches, on the same object as the TrisItem that
    // handles the click.
    picture(cell, "Image/TicTacToe/Cell", true);
    auto* item = cell.gameObject().AddComponent<TrisItem>();
    item->Index = i;
    item->X = &picture(at(cell.transform(), "X", {0.0f, 4.0f}, glm::vec2(kMarkSize)), "Image/TicTacToe/X");
    item->O = &picture(at(cell.transform(), "O", {0.0f, 4.0f}, glm::vec2(kMarkSize)), "Image/TicTacToe/O");
    // An active mark is what makes a cell owned, so both must start inactive for the cell to count
    // as free.
    item->X->gameObject().SetActive(false);
    item->O->gameObject().SetActive(false);
    tris->Grids.emplace_back(item);
  }

  // Added after the cells and centred on the same grid, so each shape.centre uses the coordinates
  // of cellCentre.
  RectTransform& lines = at(grid.transform(), "Lines", {0.0f, 0.0f}, glm::vec2(0.0f));
  for (size_t i = 0; i < kLines.size(); ++i) {
    const LineShape& shape = kLines[i];
    RectTransform& rect =
        at(lines.transform(), "Line" + std::to_string(i), shape.centre, {shape.length, kLineThickness});
    // Each bar is built lying flat along x and then turned, which is why length is always the x
    // size.
    rect.transform().SetLocalEulerAngles({0.0f, 0.0f, shape.angle});
    auto* line = rect.gameObject().AddComponent<TrisLine>();
    // The image sits on the same object as the TrisLine, so hiding the image hides the whole bar.
    line->Line = &picture(rect, "Image/TicTacToe/Line");
    line->Points.assign(shape.points.begin(), shape.points.end());
    rect.gameObject().SetActive(false);
    tris->Lines.emplace_back(line);
  }
}

}  // namespace

// Initialising this static registers the builder under its name, with no explicit call in this
// scene's code.
static const bool registered = Engine::SceneRegistry::Add("TicTacToe", &BuildTicTacToeScene);

}  // namespace Kestrune::Game
