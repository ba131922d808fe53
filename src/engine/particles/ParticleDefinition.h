// Particle definitions: the settings of one particle system as plain data, and the text files under
// assets/Effect/ (*.fx) that describe whole effects, so an effect is tuned by editing a few numbers.
// ParseParticleEffect reads one into a ParticleEffectDef; BuildParticleEffect (ParticleSystem.h) puts it
// on an object.
//
// One statement a line; '#' followed by a space (or ending the line) starts a comment, while '#' followed
// by hex digits is a colour. An effect is one or more systems: the
// statements before the first `system` line, or after a `system NAME` line, describe one system. The first
// system goes on the effect's own object, each later one on a child object named NAME. Times are seconds,
// distances world units, angles degrees. Where a value may be random, write one number for a constant or
// two for a random pick between them (`lifetime 0.6 1.2`). Colours are #RGB, #RRGGBB or #RRGGBBAA.
//
//   # Soft sparkles: a quick burst of little stars that drift up and fade.
//   sprite Image/Effect/Sparkle
//   duration 1
//   loop off
//   rate 0
//   burst 0 16 24
//   lifetime 0.5 0.9
//   speed 1 2.5
//   size 0.15 0.3
//   color #FFF3B8 #FFD1E8
//   shape circle 0.2
//   color-over-lifetime 0 #FFFFFFFF 0.7 #FFFFFFFF 1 #FFFFFF00
//
// Statements of a system (each at most once, except `burst`):
//   system NAME               starts a system on a child object NAME (the first system needs no line)
//   position X Y Z            the child object's local position (default 0 0 0)
//   sprite PATH               an image under assets/ ("Image/Effect/Sparkle"); none: nothing is drawn
//   sorting LAYER [ORDER]     sorting layer name ("Effect", the default) and order (default 0)
//   duration S                length of one emission cycle (default 5)
//   loop on|off               repeat the cycle (default on)
//   delay S [S]               wait before the first emission (default 0)
//   play-on-awake on|off      start when the object becomes active (default on)
//   unscaled on|off           run on real time, also while the game is paused (default off)
//   space local|world         particles move with the emitter, or stay where they were born (default local)
//   max N                     at most N particles alive, 1 to 10000 (default 1000)
//   seed N                    a fixed random sequence each play (default 0: a new one every play)
//   lifetime S [S]            (default 5)
//   speed V [V]               start speed along the shape's direction (default 5)
//   size V [V]                start size: the sprite's larger side in world units (default 1)
//   rotation DEG [DEG]        start rotation about the view axis (default 0)
//   color C [C]               start colour, or a random mix between two (default #FFFFFF)
//   gravity G                 share of the world's gravity, 9.81 down (default 0)
//   rate N                    particles per second while emitting (default 10)
//   burst T N [N] [cycles K] [interval S]   N (or a random count between) at T, K times S apart
//   shape point | cone ANGLE RADIUS | circle RADIUS [arc DEG] [shell] | sphere RADIUS [shell] |
//         box X Y Z | edge LENGTH         where particles start and which way they go (default cone 25 1)
//   color-over-lifetime T C T C …         a gradient over each particle's life, T from 0 to 1, rising
//   size-over-lifetime T V T V …          a curve multiplying the start size, T from 0 to 1, rising
//   rotation-over-lifetime DEG [DEG]      spin in degrees per second (default 0)
//
// Shapes lie in the emitter's local space: cone, box and edge send particles up (+Y), the cone spreading
// up to ANGLE from the axis out of a disk of RADIUS; circle (in the XY plane) and sphere send them outward
// from the centre; `shell` starts them on the rim instead of inside.
//
// A bad file is refused whole: "[Particles] Effect/Pop.fx line 3: unknown statement 'sped'".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/components/SortingLayers.h"
#include "engine/render/RenderTypes.h"

namespace Kestrune::Engine {

// A constant (min == max) or a value picked uniformly between the two.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}
  MinMax(float low, float high) : min(low), max(high) {}
  float At(float u) const { return min + (max - min) * u; }  // u in [0, 1]
};

struct ColorRange {
  Color a{1.0f};
  Color b{1.0f};
  Color At(float u) const { return a + (b - a) * u; }
};

struct GradientKey {
  float time = 0.0f;
  Color color{1.0f};
};

// Linear between keys, the end keys held beyond them; no keys is white.
struct Gradient {
  std::vector<GradientKey> keys;
  Color Evaluate(float t) const;
};

struct CurveKey {
  float time = 0.0f;
  float value = 1.0f;
};

// Linear between keys, the end keys held beyond them; no keys is 1.
struct Curve {
  std::vector<CurveKey> keys;
  float Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0.0f;
  int minCount = 0;
  int maxCount = 0;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleShapeType { Point, Cone, Circle, Sphere, Box, Edge };

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25.0f;   // cone: degrees from the axis
  float radius = 1.0f;   // cone, circle, sphere
  float arc = 360.0f;    // circle: degrees of the full turn used, from +X counter-clockwise
  bool shell = false;    // circle, sphere: start on the rim
  glm::vec3 box{1.0f};   // box: size
  float length = 1.0f;   // edge: along X, centred
};

enum class SimulationSpace { Local, World };

inline constexpr int kMaxParticlesLimit = 10000;

struct ParticleSystemDef {
  std::string name;  // of the child object; empty for the first system of an effect
  glm::vec3 position{0.0f};

  std::string spritePath;
  int sortingLayer = SortingLayers::kEffect;
  int sortingOrder = 0;

  float duration = 5.0f;
  bool loop = true;
  MinMax startDelay{0.0f};
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  uint32_t seed = 0;

  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMax startRotation{0.0f};
  ColorRange startColor;
  float gravityModifier = 0.0f;

  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  MinMax rotationOverLifetime{0.0f};

  // Emits nothing: what a system gets from a definition that could not be read.
  static ParticleSystemDef Empty();
};

struct ParticleEffectDef {
  std::vector<ParticleSystemDef> systems;  // never empty once parsed
};

struct ParticleParse {
  std::optional<ParticleEffectDef> effect;
  std::string error;   // "unknown statement 'sped'"; empty when the text was good
  int errorLine = 0;   // where, counting from 1; 0: about the whole text
};

ParticleParse ParseParticleEffect(std::string_view text);
// `path` below the asset folder, with or without ".fx" ("Effect/Sparkles"). Nothing, and an error line
// naming the file, when it is missing or malformed.
std::optional<ParticleEffectDef> LoadParticleEffect(std::string_view path);

}  // namespace Kestrune::Engine
