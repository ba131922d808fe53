// Sections:
//   Curves         evaluating gradients and size curves
//   Words          colours and ranges (lines and plain words: StatementReader)
//   Statements     one system's statements and the checks at the end
//   Files          loading by asset path

#include "engine/particles/ParticleDefinition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/FileUtil.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/StatementReader.h"

namespace Kestrune::Engine {

// ---- [Curves] ----

namespace {

// Index of the first key after t; keys rise in time.
template <typename Key>
size_t keyAfter(const std::vector<Key>& keys, float t) {
  // A key exactly at t counts as passed: with times 0, 0.5 and 1, t = 0.5 gives 2. The result is 0
  // before the first key and keys.size() from the last one on.
  size_t i = 0;
  while (i < keys.size() && keys[i].time <= t) ++i;
  return i;
}

}  // namespace

// Without keys the result is white, which leaves a colour multiplied by it unchanged. Outside the
// keys the nearest end colour holds; between two keys all channels, alpha included, are blended
// linearly.
Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color(1.0f);
  const size_t i = keyAfter(keys, t);
  if (i == 0) return keys.front().color;
  if (i == keys.size()) return keys.back().color;
  const GradientKey& a = keys[i - 1];
  const GradientKey& b = keys[i];
  // keyAfter leaves a.time <= t < b.time, so two keys at the same time are never blended with each
  // other. They make a step: just before that time the blend heads for the first, and from it on
  // the second applies.
  const float span = b.time - a.time;
  return span > 0.0f ? a.color + (b.color - a.color) * ((t - a.time) / span) : b.color;
}

// Works as Gradient::Evaluate does, with 1 as the neutral factor when there are no keys. Value 2
// at 0.25 and 4 at 0.75 give 3 at t = 0.5.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  const size_t i = keyAfter(keys, t);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  const float span = b.time - a.time;
  return span > 0.0f ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

// Keeps the other defaults and only turns the continuous emission off.
ParticleSystemDef ParticleSystemDef::Empty() {
  ParticleSystemDef def;
  def.rateOverTime = 0.0f;
  return def;
}

// ---- [Words] ----

namespace {

// Bounds for the values read below, passed to Number, Range and Integer next to the text that
// describes the value.
constexpr float kMaxSeconds = 600.0f;
constexpr float kMaxDistance = 1.0e5f;
constexpr float kMaxSpeed = 1.0e5f;
constexpr int kMaxBurstCycles = 10000;

std::string inQuotes(std::string_view text) { return Statement::Quoted(text); }

// Takes both letter cases and gives 0 to 15; none for another character, which makes parseColor
// refuse the whole word.
std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// #RGB, #RRGGBB or #RRGGBBAA.
std::optional<Color> parseColor(std::string_view word) {
  if (word.empty() || word[0] != '#') return std::nullopt;
  const std::string_view hex = word.substr(1);
  if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::vector<int> digits;
  for (char c : hex) {
    const auto d = hexDigit(c);
    if (!d) return std::nullopt;
    digits.push_back(*d);
  }
  // Starting from 1 keeps alpha opaque for the forms with three and six digits, which set only the
  // first three channels.
  Color color(1.0f);
  if (hex.size() == 3) {
    // Times 17 doubles the digit, as in the short CSS form: F is 15 * 17 = 255 and 8 is 136, the
    // same as 88 in the long form.
    for (int i = 0; i < 3; ++i) color[i] = float(digits[size_t(i)] * 17) / 255.0f;
  } else {
    // Each pair of digits is one channel, so 80 is 128 / 255, about 0.5. With eight digits the
    // fourth pair sets alpha.
    for (size_t i = 0; i < hex.size() / 2; ++i) color[int(i)] = float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
  }
  return color;
}

// The shared statement's words, and those only effects have.
class EffectStatement : public Statement {
 public:
  EffectStatement(std::vector<std::string_view> words, int line) : Statement(std::move(words), {}, line) {}

  // One number for a constant, two for a random pick between them.
  MinMax Range(std::string_view what, float low, float high) {
    // "speed 3" gives a constant and "speed 2 5" a range from 2 to 5. The order of the two is not
    // looked at here; checkSystem does that once the system is complete.
    const float a = Number(what, low, high);
    if (!NextIsNumber()) return MinMax(a);
    return MinMax(a, Number(what, low, high));
  }

  Color ColorValue() {
    const std::string_view word = Word("a colour");
    const auto color = parseColor(word);
    // Fail has to leave by throwing, because the next line dereferences the optional.
    if (!color) Fail(Format("expected a colour (#RGB, #RRGGBB or #RRGGBBAA), got {0}", inQuotes(word)));
    return *color;
  }
};

// ---- [Statements] ----

void parseShape(EffectStatement& s, ParticleShape& shape) {
  const std::string_view kind = s.Word("a shape");
  // Fields that the chosen kind does not read keep their defaults.
  shape = ParticleShape{};
  if (kind == "point") {
    shape.type = ParticleShapeType::Point;
  } else if (kind == "cone") {
    shape.type = ParticleShapeType::Cone;
    shape.angle = s.Number("an angle", 0.0f, 90.0f);
    shape.radius = s.Number("a radius", 0.0f, kMaxDistance);
  } else if (kind == "circle" || kind == "sphere") {
    shape.type = kind == "circle" ? ParticleShapeType::Circle : ParticleShapeType::Sphere;
    shape.radius = s.Number("a radius", 0.0f, kMaxDistance);
    // The options may come in either order, as in "circle 2 arc 90 shell". Only a circle takes an
    // arc, so "sphere 2 arc 90" ends in the Fail below.
    while (!s.AtEnd()) {
      if (s.Accept("shell")) {
        shape.shell = true;
      } else if (shape.type == ParticleShapeType::Circle && s.Accept("arc")) {
        shape.arc = s.Number("an arc in degrees", 0.0f, 360.0f);
      } else {
        s.Fail(Format("unexpected {0} in 'shape {1}'", inQuotes(s.Peek()), kind));
      }
    }
  } else if (kind == "box") {
    for (int axis = 0; axis < 3; ++axis) shape.box[axis] = s.Number("a size", 0.0f, kMaxDistance);
    shape.type = ParticleShapeType::Box;
  } else if (kind == "edge") {
    shape.type = ParticleShapeType::Edge;
    shape.length = s.Number("a length", 0.0f, kMaxDistance);
  } else {
    s.Fail(Format("unknown shape {0} (point, cone, circle, sphere, box or edge)", inQuotes(kind)));
  }
}

void parseBurst(EffectStatement& s, ParticleSystemDef& def) {
  ParticleBurst burst;
  burst.time = s.Number("a time in seconds", 0.0f, kMaxSeconds);
  // A single count fills both ends, so the burst size is fixed; a second number replaces only the
  // upper end. "burst 0.5 10 20 cycles 3" is 10 to 20 particles at 0.5 seconds with three cycles.
  burst.minCount = burst.maxCount = s.Integer("a particle count", 0, kMaxParticlesLimit);
  if (s.NextIsNumber()) burst.maxCount = s.Integer("a particle count", 0, kMaxParticlesLimit);
  // Checked on the spot, since checkSystem does not look at bursts.
  if (burst.maxCount < burst.minCount) s.Fail("the larger count comes second");
  while (!s.AtEnd()) {
    if (s.Accept("cycles")) {
      burst.cycles = s.Integer("a number of cycles", 1, kMaxBurstCycles);
    } else if (s.Accept("interval")) {
      burst.interval = s.Number("an interval in seconds", 0.001f, kMaxSeconds);
    } else {
      s.Fail(Format("unexpected {0} in 'burst' (cycles or interval)", inQuotes(s.Peek())));
    }
  }
  def.bursts.push_back(burst);
}

// T VALUE pairs with T rising from 0 to 1.
template <typename Key, typename ReadValue>
std::vector<Key> parseKeys(EffectStatement& s, ReadValue readValue) {
  std::vector<Key> keys;
  while (!s.AtEnd()) {
    Key key;
    key.time = s.Number("a time from 0 to 1", 0.0f, 1.0f);
    // Equal times pass on purpose of the comparison being strict: two keys at one time make a step
    // in Evaluate. The first key need not be at 0 nor the last at 1, as the end values hold beyond
    // them.
    if (!keys.empty() && key.time < keys.back().time) s.Fail("key times must rise");
    readValue(key);
    keys.push_back(key);
  }
  // An empty list would otherwise pass for a curve that was never set, which Evaluate answers with
  // its neutral value.
  if (keys.empty()) s.Fail(Format("'{0}' needs at least one TIME VALUE pair", s.Keyword()));
  return keys;
}

// Picks the branch by keyword, and each branch reads only its own words from s into def. Optional
// trailing values are recognised by AtEnd or NextIsNumber. Repeated keywords are caught by the
// caller before this runs.
void parseStatement(EffectStatement& s, ParticleSystemDef& def) {
  const std::string_view k = s.Keyword();
  if (k == "position") {
    for (int axis = 0; axis < 3; ++axis) def.position[axis] = s.Number("a coordinate", -kMaxDistance, kMaxDistance);
  } else if (k == "sprite") {
    def.spritePath = std::string(s.Word("an image path"));
  } else if (k == "sorting") {
    const std::string_view layer = s.Word("a sorting layer name");
    std::optional<int> rank;
    // Finds the layer by comparing names over the ranks from kBackground to kUI, so a layer
    // outside that span cannot be named in an effect.
    for (int r = SortingLayers::kBackground; r <= SortingLayers::kUI; ++r)
      if (SortingLayers::Name(r) == layer) rank = r;
    if (!rank) s.Fail(Format("unknown sorting layer {0}", inQuotes(layer)));
    def.sortingLayer = *rank;
    if (!s.AtEnd()) def.sortingOrder = s.Integer("a sorting order", -32768, 32767);
  } else if (k == "duration") {
    def.duration = s.Number("a duration in seconds", 0.01f, kMaxSeconds);
  } else if (k == "loop") {
    def.loop = s.Switch();
  } else if (k == "delay") {
    def.startDelay = s.Range("a delay in seconds", 0.0f, kMaxSeconds);
  } else if (k == "play-on-awake") {
    def.playOnAwake = s.Switch();
  } else if (k == "unscaled") {
    def.useUnscaledTime = s.Switch();
  } else if (k == "space") {
    const std::string_view space = s.Word("local or world");
    if (space == "local") def.simulationSpace = SimulationSpace::Local;
    else if (space == "world") def.simulationSpace = SimulationSpace::World;
    else s.Fail(Format("expected local or world, got {0}", inQuotes(space)));
  } else if (k == "max") {
    def.maxParticles = s.Integer("a particle count", 1, kMaxParticlesLimit);
  } else if (k == "seed") {
    def.seed = uint32_t(s.Integer("a seed", 0, 0x7FFFFFFF));
  } else if (k == "lifetime") {
    def.startLifetime = s.Range("a lifetime in seconds", 0.001f, kMaxSeconds);
  } else if (k == "speed") {
    def.startSpeed = s.Range("a speed", -kMaxSpeed, kMaxSpeed);
  } else if (k == "size") {
    def.startSize = s.Range("a size", 0.0f, kMaxDistance);
  } else if (k == "rotation") {
    def.startRotation = s.Range("an angle in degrees", -36000.0f, 36000.0f);
  } else if (k == "color") {
    // One colour sets both ends, which makes it constant; a second one replaces only b.
    def.startColor.a = def.startColor.b = s.ColorValue();
    if (!s.AtEnd()) def.startColor.b = s.ColorValue();
  } else if (k == "gravity") {
    def.gravityModifier = s.Number("a share of gravity", -100.0f, 100.0f);
  } else if (k == "rate") {
    def.rateOverTime = s.Number("particles per second", 0.0f, float(kMaxParticlesLimit) * 10.0f);
  } else if (k == "burst") {
    parseBurst(s, def);
  } else if (k == "shape") {
    parseShape(s, def.shape);
  } else if (k == "color-over-lifetime") {
    def.colorOverLifetime.keys = parseKeys<GradientKey>(s, [&](GradientKey& key) { key.color = s.ColorValue(); });
  } else if (k == "size-over-lifetime") {
    def.sizeOverLifetime.keys =
        parseKeys<CurveKey>(s, [&](CurveKey& key) { key.value = s.Number("a size factor", 0.0f, 1000.0f); });
  } else if (k == "rotation-over-lifetime") {
    def.rotationOverLifetime = s.Range("degrees per second", -36000.0f, 36000.0f);
  } else {
    s.Fail(Format("unknown statement {0}", inQuotes(k)));
  }
  // Shared by all branches, so a new statement needs no check of its own for words left over.
  s.End();
}

// Runs when a system is complete and covers each value read with Range. Equal ends pass; "size 5
// 2" does not. The error carries the line passed in, where the system starts, not that of the
// faulty range.
void checkSystem(const ParticleSystemDef& def, int line) {
  if (def.startLifetime.max < def.startLifetime.min || def.startSpeed.max < def.startSpeed.min ||
      def.startSize.max < def.startSize.min || def.startDelay.max < def.startDelay.min ||
      def.startRotation.max < def.startRotation.min || def.rotationOverLifetime.max < def.rotationOverLifetime.min)
    throw StatementError{{}, line, "in a random range the larger value comes second"};
}

}  // namespace

// Reads statements into the last system of the list, and a 'system' line opens the next one. The
// first error stops the parse: out then has the message and line but no effect, so systems already
// read are dropped too.
ParticleParse ParseParticleEffect(std::string_view text) {
  ParticleParse out;
  ParticleEffectDef effect;
  // One system exists from the start, so an effect without any 'system' line still describes one,
  // unnamed.
  effect.systems.emplace_back();
  // The views outlive each statement s, so they must point into `text`, which has to stay alive
  // during the parse.
  std::set<std::string_view> seen;  // statements of the current system, each once (bursts aside)
  std::set<std::string> names;
  int systemLine = 1;
  bool anyStatement = false;
  try {
    ForEachStatement(text, [&](std::vector<std::string_view> words, int lineNumber) {
      EffectStatement s(std::move(words), lineNumber);
      if (s.Keyword() == "system") {
        const std::string name(s.Word("a name"));
        s.End();
        if (!names.insert(name).second) s.Fail(Format("a second system named {0}", inQuotes(name)));
        // A 'system' line that comes first only names the system already there. After "rate 5",
        // "system smoke" instead closes the unnamed one and adds a second, for which every
        // statement may be set anew.
        if (anyStatement) {
          checkSystem(effect.systems.back(), systemLine);
          effect.systems.emplace_back();
          seen.clear();
        }
        effect.systems.back().name = name;
        systemLine = lineNumber;
      } else {
        // The test for burst comes first, so bursts never enter `seen` and may repeat.
        if (s.Keyword() != "burst" && !seen.insert(s.Keyword()).second)
          s.Fail(Format("{0} is already set for this system", inQuotes(s.Keyword())));
        parseStatement(s, effect.systems.back());
      }
      anyStatement = true;
    });
    if (!anyStatement) throw StatementError{{}, 0, "the effect is empty"};
    // No further 'system' line closes the last system, so its ranges are checked here.
    checkSystem(effect.systems.back(), systemLine);
  } catch (const StatementError& e) {
    out.error = e.message;
    out.errorLine = e.line;
    return out;
  }
  out.effect = std::move(effect);
  return out;
}

// ---- [Files] ----

std::optional<ParticleEffectDef> LoadParticleEffect(std::string_view path) {
  std::string relative(path);
  // "smoke" and "smoke.fx" load the same file. The comparison is case-sensitive, so "smoke.FX"
  // becomes "smoke.FX.fx".
  if (!relative.ends_with(".fx")) relative += ".fx";
  const std::optional<std::string> text = FileUtil::ReadAllText(Paths::Asset(relative));
  if (!text) {
    Log::Error(Format("[Particles] {0}: no such effect", relative));
    return std::nullopt;
  }
  ParticleParse parsed = ParseParticleEffect(*text);
  if (!parsed.effect) {
    if (parsed.errorLine > 0)
      Log::Error(Format("[Particles] {0} line {1}: {2}", relative, parsed.errorLine, parsed.error));
    else
      Log::Error(Format("[Particles] {0}: {1}", relative, parsed.error));
    return std::nullopt;
  }
  // A member is not moved implicitly on return; without std::move the whole effect would be
  // copied.
  return std::move(parsed.effect);
}

}  // namespace Kestrune::Engine
