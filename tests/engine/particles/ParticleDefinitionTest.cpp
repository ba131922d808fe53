/*
 * Checks the text format of particle effects from parsing to the values read out of it. One text
 * that uses many statements is compared field by field with the parsed systems, and a table of
 * broken texts is matched against the reported line and reason. Gradients and curves are built
 * directly and sampled at, between and beyond their keys. Last, the effect files in the asset
 * directory go through the same parser, and the sprites they name are looked up on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtil.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/FixedStepTestKit.h"

namespace Kestrune::Engine {
namespace {

TEST(ParticleDefinitionTest, ReadsEveryStatementOfEachSystem) {
  const ParticleParse parsed = ParseParticleEffect(R"(# a comment line
sprite Image/Effect/Sparkle   # and one after a statement
sorting GameUI 3
duration 1.5
loop off
delay 0.1 0.2
space world
max 40
seed 9
lifetime 0.5 0.9
speed -1 2
size 0.2
rotation 0 90
color #FFF #FFD1E880
gravity 0.5
rate 0
burst 0 10 12 cycles 3 interval 0.25
burst 1 2
shape circle 0.3 arc 180 shell
color-over-lifetime 0 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.5 0.5 1 1 0
rotation-over-lifetime -30 30

system Ring
position 0 1 0
shape box 1 2 0
play-on-awake off
unscaled on
)");
  ASSERT_TRUE(parsed.effect) << parsed.error;
  // Statements before the first 'system' line belong to an unnamed opening system, so one 'system'
  // line yields two entries. The size is asserted because both are indexed below.
  ASSERT_EQ(parsed.effect->systems.size(), 2u);
  const ParticleSystemDef& a = parsed.effect->systems[0];
  EXPECT_EQ(a.spritePath, "Image/Effect/Sparkle");
  EXPECT_EQ(a.sortingLayer, SortingLayers::kGameUI);
  EXPECT_EQ(a.sortingOrder, 3);
  EXPECT_FLOAT_EQ(a.duration, 1.5f);
  EXPECT_FALSE(a.loop);
  EXPECT_FLOAT_EQ(a.startDelay.max, 0.2f);
  EXPECT_EQ(a.simulationSpace, SimulationSpace::World);
  EXPECT_EQ(a.maxParticles, 40);
  EXPECT_EQ(a.seed, 9u);
  EXPECT_FLOAT_EQ(a.startSpeed.min, -1.0f);
  // A single value fills both ends of a range: 'size 0.2' gives min and max 0.2.
  EXPECT_FLOAT_EQ(a.startSize.min, 0.2f);
  EXPECT_FLOAT_EQ(a.startSize.max, 0.2f);
  EXPECT_TRUE(Testing::ColorNear(a.startColor.a, Color(1.0f)));
  // Eight digits end with the alpha: hex 80 is 128, so #FFD1E880 has alpha 128/255, about 0.5.
  EXPECT_NEAR(a.startColor.b.a, 128.0f / 255.0f, 1e-6f);
  ASSERT_EQ(a.bursts.size(), 2u);
  EXPECT_EQ(a.bursts[0].minCount, 10);
  EXPECT_EQ(a.bursts[0].maxCount, 12);
  EXPECT_EQ(a.bursts[0].cycles, 3);
  EXPECT_FLOAT_EQ(a.bursts[0].interval, 0.25f);
  // With one count and no options, 'burst 1 2' is time 1 and count 2, not a range from 1 to 2.
  EXPECT_EQ(a.bursts[1].maxCount, 2);
  EXPECT_EQ(a.shape.type, ParticleShapeType::Circle);
  EXPECT_FLOAT_EQ(a.shape.arc, 180.0f);
  EXPECT_TRUE(a.shape.shell);
  EXPECT_EQ(a.colorOverLifetime.keys.size(), 2u);
  EXPECT_EQ(a.sizeOverLifetime.keys.size(), 3u);
  EXPECT_FLOAT_EQ(a.rotationOverLifetime.min, -30.0f);

  const ParticleSystemDef& ring = parsed.effect->systems[1];
  EXPECT_EQ(ring.name, "Ring");
  EXPECT_EQ(ring.position, glm::vec3(0, 1, 0));
  EXPECT_EQ(ring.shape.type, ParticleShapeType::Box);
  EXPECT_EQ(ring.shape.box, glm::vec3(1, 2, 0));
  EXPECT_FALSE(ring.playOnAwake);
  EXPECT_TRUE(ring.useUnscaledTime);
  // The first system's 'rate 0' does not carry over into Ring.
  EXPECT_EQ(ring.rateOverTime, 10.0f);  // untouched settings keep their defaults
}

TEST(ParticleDefinitionTest, MalformedTextIsRefusedWithTheLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"rate 3\nsped 3", 2, "unknown statement 'sped'"},
      {"lifetime fast", 1, "expected a lifetime in seconds, got 'fast'"},
      {"lifetime 0", 1, "must be between"},
      {"lifetime nan", 1, "expected a lifetime"},
      {"max 20000", 1, "must be between 1 and 10000"},
      {"color #FFG", 1, "expected a colour"},
      {"color pink", 1, "expected a colour"},
      {"rate 1\nrate 2", 2, "'rate' is already set"},
      {"size-over-lifetime 0 1 0.8 2 0.5 1", 1, "key times must rise"},
      {"size-over-lifetime", 1, "at least one TIME VALUE pair"},
      {"speed 3 1", 1, "the larger value comes second"},
      {"burst 0 5 2", 1, "the larger count comes second"},
      {"burst 0 5 cycles 0", 1, "must be between 1"},
      {"shape star 1", 1, "unknown shape 'star'"},
      {"shape cone 25", 1, "'shape' needs a radius"},
      {"loop maybe", 1, "expected on or off"},
      {"sorting Front", 1, "unknown sorting layer 'Front'"},
      {"space local extra", 1, "unexpected 'extra'"},
      {"system A\nrate 1\nsystem A", 3, "a second system named 'A'"},
      {"# only a comment\n\n", 0, "the effect is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParticleParse parsed = ParseParticleEffect(c.text);
    EXPECT_FALSE(parsed.effect);
    EXPECT_EQ(parsed.errorLine, c.line);
    // The reason need only occur somewhere in the message, so wording around it may change without
    // breaking the table.
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

TEST(ParticleDefinitionTest, GradientsAndCurvesHoldTheirEndsAndBlendBetweenKeys) {
  const Gradient gradient{{{0.2f, Color(1, 0, 0, 1)}, {0.6f, Color(0, 0, 1, 0)}}};
  EXPECT_TRUE(Testing::ColorNear(gradient.Evaluate(0.0f), Color(1, 0, 0, 1)));
  // 0.4 is halfway between the keys at 0.2 and 0.6, so every channel, alpha included, is the mean
  // of the two.
  EXPECT_TRUE(Testing::ColorNear(gradient.Evaluate(0.4f), Color(0.5f, 0, 0.5f, 0.5f)));
  EXPECT_TRUE(Testing::ColorNear(gradient.Evaluate(1.0f), Color(0, 0, 1, 0)));
  // With no keys a gradient gives Color(1.0f), and an empty curve below likewise gives 1.
  EXPECT_TRUE(Testing::ColorNear(Gradient{}.Evaluate(0.5f), Color(1.0f)));

  const Curve curve{{{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}}};
  EXPECT_NEAR(curve.Evaluate(0.25f), 1.0f, 1e-5f);
  // 0.75 is halfway from the key of value 2 to that of value 1, hence 1.5; past the last key the
  // curve stays at 1.
  EXPECT_NEAR(curve.Evaluate(0.75f), 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.5f), 1.0f);
}

TEST(ParticleDefinitionTest, ShippedEffectsParseAndShowArtThatExists) {
  const std::filesystem::path assets = KESTRUNE_ASSET_DIR;
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Effect")) {
    if (entry.path().extension() != ".fx") continue;
    ++effects;
    SCOPED_TRACE(entry.path().filename().string());
    const auto text = FileUtil::ReadAllText(entry.path());
    ASSERT_TRUE(text);
    const ParticleParse parsed = ParseParticleEffect(*text);
    // A file that fails to parse ends the test here, since its systems could not be read; a
    // missing sprite below is recorded and the loop goes on.
    ASSERT_TRUE(parsed.effect) << "line " << parsed.errorLine << ": " << parsed.error;
    for (const ParticleSystemDef& system : parsed.effect->systems) {
      ASSERT_FALSE(system.spritePath.empty());
      // Sprite paths are relative to the asset root and carry no extension: Image/Effect/Sparkle
      // is looked up as Image/Effect/Sparkle.svg.
      EXPECT_TRUE(std::filesystem::exists(assets / (system.spritePath + ".svg"))) << system.spritePath;
    }
  }
  // Without this, a directory holding no .fx files would pass with nothing checked.
  EXPECT_GT(effects, 0);
}

}  // namespace
}  // namespace Kestrune::Engine
