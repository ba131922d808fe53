/*
 * Turns a scene name into the English name shown to the player. An exact match in the fixed table
 * wins; a name that is not there is split into words by looking at each character and its
 * neighbours. Nothing is kept between calls.
 */
#include "ui/main/LevelNames.h"

#include <array>
#include <cctype>
#include <utility>

namespace Kestrune::GameUI {
namespace {

// Scene name → English name, in the level table's order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 55> kNames{{
    {"Watermelon", "Merge Fruit"},
    {"Block2048", "2048"},
    {"WoodenFish", "Wooden Fish"},
    {"Incense", "Incense"},
    {"Toilet", "Toilet"},
    {"ElectricSaw", "Power Tools"},
    {"CircuitBreaker", "Circuit Breaker"},
    {"BoxTissues", "Tissue Box"},
    {"Hammer", "Hammer & Nails"},
    {"KnifeThrowing", "Knife Throw"},
    {"ShootingGallery", "Shooting Gallery"},
    {"NoseHair", "Nose Hair"},
    {"Dice", "Dice"},
    {"TicTacToe", "Tic-Tac-Toe"},
    {"FifteenTiles", "Fifteen Puzzle"},
    {"Xray", "X-Ray Scanner"},
    {"Shaver", "Razors"},
    {"Lighter", "Lighters"},
    {"Chicken", "Egg Chicken"},
    {"BubbleWrap", "Bubble Wrap"},
    {"FidgetSpinner", "Fidget Spinner"},
    {"Mandala", "Mandala"},
    {"BreathBubble", "Breathing"},
    {"CupToss", "Cup Toss"},
    {"DrinkCans", "Drink Cans"},
    {"Xylophone", "Xylophone"},
    {"Piano", "Piano"},
    {"SynthPad", "Synth Pad"},
    {"SoundMaker", "Sound Maker"},
    {"SingingBowl", "Singing Bowl"},
    {"Chalkboard", "Chalkboard"},
    {"Magnets", "Magnets"},
    {"StretchyBall", "Stretchy Ball"},
    {"CarrotCutting", "Carrot Cutting"},
    {"RisingBubbles", "Rising Bubbles"},
    {"ClickPen", "Click Pen"},
    {"LightSwitch", "Light Switch"},
    {"HeartLetters", "Heart Letters"},
    {"ZenStones", "Zen Stones"},
    {"WaterLilies", "Water Lilies"},
    {"PeaPod", "Pea Pod"},
    {"Daisy", "Daisy"},
    {"BubbleMaker", "Bubble Maker"},
    {"Kaleidoscope", "Kaleidoscope"},
    {"TiltBalls", "Tilt Balls"},
    {"Maze", "Tilt Maze"},
    {"BambooSticks", "Bamboo Sticks"},
    {"WoodenBlocks", "Wooden Blocks"},
    {"Tangram", "Tangram"},
    {"NewtonCradle", "Newton's Cradle"},
    {"PendulumClock", "Pendulum Clock"},
    {"Balance", "Balance"},
    {"FlipBook", "Flip Book"},
    {"Conveyor", "Conveyor"},
    {"StressBall", "Stress Ball"},
}};

}  // namespace

// The search is linear and case-sensitive. An empty name matches no entry, skips the loop and
// comes back empty.
std::string LevelDisplayName(std::string_view sceneName) {
  for (const auto& [scene, name] : kNames)
    if (scene == sceneName) return std::string(name);
  std::string words;
  // The <cctype> functions are undefined for negative values, which a plain char can hold for
  // non-ASCII bytes, hence the cast.
  const auto at = [&sceneName](size_t i) { return static_cast<unsigned char>(sceneName[i]); };
  for (size_t i = 0; i < sceneName.size(); ++i) {
    if (i > 0) {
      const bool lowerBefore = std::islower(at(i - 1)) != 0;
      // In "UFOCatcher" the F and the O are each followed by another capital, so they stay joined.
      // The C has a capital before it and a lowercase letter after it, so the space goes in front
      // of it.
      const bool upper = std::isupper(at(i)) != 0;
      // "RainStick" → "Rain Stick", "UFOCatcher" → "UFO Catcher", "Level2" → "Level 2".
      const bool acronymEnds = upper && std::isupper(at(i - 1)) && i + 1 < sceneName.size() && std::islower(at(i + 1));
      // Only the first digit after a letter starts a word: "Level12" becomes "Level 12". A capital
      // right after a digit gets no space, so "3DMaze" becomes "3D Maze".
      const bool digitStarts = std::isdigit(at(i)) && std::isalpha(at(i - 1));
      if ((upper && lowerBefore) || acronymEnds || digitStarts) words += ' ';
    }
    words += sceneName[i];
  }
  return words;
}

}  // namespace Kestrune::GameUI
