/*
 * Steps a scene in fixed frames of 1/64 second and compares live counts, clocks, positions,
 * colours and sizes with numbers worked out by hand. Most tests take a definition from bursts(),
 * stripped of rate and speed, switch back on what they examine, and hand a copy to Make, which
 * puts it on a new GameObject. Frames then drives emission and ageing, so frame counts read as
 * time: 16 are a quarter second, 64 a whole one. The drawing test adds a window shared by its
 * suite and looks at what reaches the renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/components/SceneRendering.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/FixedStepTestKit.h"

namespace Kestrune::Engine {
namespace {

using Testing::ColorNear;
using Testing::kStep;

// A one-shot cycle of one second that emits only its bursts; particles stand still and live long.
ParticleSystemDef bursts(std::vector<ParticleBurst> list, float lifetime = 10.0f) {
  ParticleSystemDef def;
  def.loop = false;
  def.duration = 1.0f;
  // Has to be zeroed, or particles from the rate would mix into the burst counts.
  def.rateOverTime = 0.0f;
  def.bursts = std::move(list);
  def.startLifetime = lifetime;
  def.startSpeed = 0.0f;
  def.shape.type = ParticleShapeType::Point;
  // A fixed seed repeats the same random choices on each run; tests about randomness set their
  // own.
  def.seed = 1;
  return def;
}

// Equal minimum and maximum leave nothing to chance. With several cycles they fire at time, time +
// interval, time + 2 · interval and so on.
ParticleBurst burst(float time, int count, int cycles = 1, float interval = 0.01f) {
  return {.time = time, .minCount = count, .maxCount = count, .cycles = cycles, .interval = interval};
}

class ParticleSystemTest : public Testing::FixedStepTest {
 protected:
  // Takes the definition by value, so a test can go on changing its own and build another emitter
  // from it. The returned pointer owns nothing: the component goes when its GameObject is
  // destroyed.
  ParticleSystem* Make(ParticleSystemDef def, const std::string& name = "Emitter") {
    return GameObject::Create(name)->AddComponent<ParticleSystem>(std::move(def));
  }
};

TEST_F(ParticleSystemTest, BurstEmitsExactlyItsCountAndAllDieAfterTheirLifetime) {
  ParticleSystem* ps = Make(bursts({burst(0.0f, 12)}, 0.5f));
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 12);
  Frames(30);  // 31/64 s old
  EXPECT_EQ(ps->ParticleCount(), 12);
  Frames(1);  // half a second
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());  // the cycle is not over yet
  Frames(32);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->IsPlaying());
}

// The duration is an exclusive end. Bursts of two from 0.25 every 0.25 fire at 0.25, 0.5 and 0.75,
// giving 6; the next would fall on 1.0 and is dropped with the rest.
TEST_F(ParticleSystemTest, BurstsFireEveryCycleThatFallsInsideTheDuration) {
  struct Case {
    const char* what;
    std::vector<ParticleBurst> list;
    int expected;
  };
  const Case cases[] = {
      {"four cycles of three", {burst(0.0f, 3, 4, 0.25f)}, 12},
      {"two bursts", {burst(0.5f, 2), burst(0.75f, 1)}, 3},
      {"cycles past the end are dropped", {burst(0.25f, 2, 10, 0.25f)}, 6},
      {"a burst at the very end never fires", {burst(1.0f, 5)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = Make(bursts(c.list));
    // Runs past the 64 frames of the cycle, so a burst fired late would show; the ten-second
    // lifetime keeps the early ones counted.
    Frames(70);
    EXPECT_EQ(ps->ParticleCount(), c.expected);
    DestroyImmediate(&ps->gameObject());
  }
}

// One emitter shows just one draw, so 60 seeds are tried. Both ends of the range have to turn up,
// which shows that the maximum is included.
TEST_F(ParticleSystemTest, RandomBurstCountsStayInTheirRange) {
  ParticleSystemDef def = bursts({{.time = 0.0f, .minCount = 2, .maxCount = 4}});
  // Indexed by the count itself, 0 to 4; the ASSERTs ahead of the increment keep the index inside.
  std::vector<int> seen(5, 0);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    def.seed = seed;
    ParticleSystem* ps = Make(def);
    Frames(1);
    ASSERT_GE(ps->ParticleCount(), 2);
    ASSERT_LE(ps->ParticleCount(), 4);
    ++seen[size_t(ps->ParticleCount())];
    DestroyImmediate(&ps->gameObject());
  }
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[4], 0);
}

// One frame is worth only 10/64 of a particle, so the fraction has to carry over from frame to
// frame to reach 5 after 32 frames and 10 after 64.
TEST_F(ParticleSystemTest, RateEmitsItsShareOfEachSecondUpToTheCap) {
  ParticleSystemDef def = bursts({});
  def.loop = true;
  def.rateOverTime = 10.0f;
  ParticleSystem* ps = Make(def);
  Frames(32);
  EXPECT_EQ(ps->ParticleCount(), 5);
  Frames(32);
  EXPECT_EQ(ps->ParticleCount(), 10);
  // Spread over the second, not bunched at frame starts: the first one is a tenth of a second older.
  float oldest = 0.0f;
  for (const Particle& p : ps->Particles()) oldest = std::max(oldest, p.age);
  // The first particle is due at 0.1 s. Births rounded to whole frames would give an age in 64ths,
  // at best 58/64 = 0.906, which is outside the tolerance.
  EXPECT_NEAR(oldest, 0.9f, 1e-4f);

  def.maxParticles = 7;
  ParticleSystem* capped = Make(def);
  // Ten come due and none dies within the second, so the cap alone holds the count at 7.
  Frames(64);
  EXPECT_EQ(capped->ParticleCount(), 7);
}

// A boundary belongs to the frame that starts on it. With half-second cycles, 64 frames hold two
// bursts of 3 and the 65th opens the third cycle, making 9. The delay works alike: 16 frames reach
// 0.25 s exactly, and the burst comes in the 17th.
TEST_F(ParticleSystemTest, ALoopingCycleFiresItsBurstsAgainAndADelayHoldsTheFirst) {
  ParticleSystemDef looping = bursts({burst(0.0f, 3)});
  looping.loop = true;
  looping.duration = 0.5f;
  ParticleSystem* ps = Make(looping);

  ParticleSystemDef late = bursts({burst(0.0f, 1)});
  late.startDelay = 0.25f;
  ParticleSystem* delayed = Make(late);

  Frames(16);
  EXPECT_EQ(delayed->ParticleCount(), 0);
  Frames(1);
  EXPECT_EQ(delayed->ParticleCount(), 1);
  Frames(47);  // one second: two cycles
  EXPECT_EQ(ps->ParticleCount(), 6);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 9);
  EXPECT_TRUE(ps->IsPlaying());
}

// Curves are read at age over lifetime and multiply the start values. At 0.25 the alpha is 0.75 ·
// 0.5 = 0.375 and the size 0.5 · 2 = 1; at 0.75 the size curve is halfway from 1 down to 0.5, so
// 0.75 · 2 = 1.5.
TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverEachLife) {
  ParticleSystemDef def = bursts({burst(0.0f, 1)}, 1.0f);
  def.startSize = 2.0f;
  def.startColor.a = def.startColor.b = Color(1.0f, 1.0f, 1.0f, 0.5f);
  def.colorOverLifetime.keys = {{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
  def.sizeOverLifetime.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
  ParticleSystem* ps = Make(def);

  Frames(16);  // a quarter of its life
  ASSERT_EQ(ps->ParticleCount(), 1);
  const Particle& p = ps->Particles()[0];
  EXPECT_TRUE(ColorNear(ps->CurrentColor(p), Color(0.75f, 0.0f, 0.25f, 0.375f)));
  EXPECT_FLOAT_EQ(ps->DrawnSize(p), 1.0f);
  Frames(32);  // three quarters
  EXPECT_TRUE(ColorNear(ps->CurrentColor(ps->Particles()[0]), Color(0.25f, 0.0f, 0.75f, 0.125f)));
  EXPECT_FLOAT_EQ(ps->DrawnSize(ps->Particles()[0]), 1.5f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldParticlesStayWhereTheyWereBorn) {
  ParticleSystemDef def = bursts({burst(0.0f, 1)});
  def.startSize = 0.5f;
  ParticleSystem* local = Make(def, "Local");
  def.simulationSpace = SimulationSpace::World;
  ParticleSystem* world = Make(def, "World");
  // Both particles must be born before the emitters move, or the world one would simply start at
  // the new place.
  Frames(1);

  for (ParticleSystem* ps : {local, world}) {
    ps->transform().SetPosition({3.0f, -1.0f, 0.0f});
    ps->transform().SetLocalScale(glm::vec3(2.0f));
  }
  Frames(1);
  const Particle& l = local->Particles().at(0);
  const Particle& w = world->Particles().at(0);
  EXPECT_EQ(local->WorldPosition(l), glm::vec3(3.0f, -1.0f, 0.0f));
  EXPECT_EQ(world->WorldPosition(w), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(local->DrawnSize(l), 1.0f);
  EXPECT_FLOAT_EQ(world->DrawnSize(w), 0.5f);
}

// Births are placed by their moment within the frame. The emitter goes from x 0 to 1 between two
// frames, so the ten particles land at 0.1, 0.2 and on to 1.0 instead of all at 1.
TEST_F(ParticleSystemTest, AMovingWorldEmitterLaysItsParticlesAlongItsPath) {
  ParticleSystemDef def = bursts({});
  def.loop = true;
  def.rateOverTime = 640.0f;  // ten a frame
  def.simulationSpace = SimulationSpace::World;
  ParticleSystem* ps = Make(def);
  Frames(1);
  // Drops the first frame's ten without ending the cycle, so the next ten are alone in the list.
  ps->Clear();
  ps->transform().SetPosition({1.0f, 0.0f, 0.0f});
  Frames(1);
  ASSERT_EQ(ps->ParticleCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(ps->Particles()[size_t(i)].position.x, float(i + 1) / 10.0f, 1e-5f);
}

// A particle kept in the space of a turned emitter has to take gravity turned back the other way.
// The y tolerance checks the integration too: adding to the velocity and then moving, once a
// frame, would reach about −4.98 after 64 frames instead of −4.905.
TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhicheverWayTheEmitterIsTurned) {
  ParticleSystemDef def = bursts({burst(0.0f, 1)});
  def.gravityModifier = 1.0f;
  ParticleSystem* upright = Make(def, "Upright");
  ParticleSystem* turned = Make(def, "Turned");
  turned->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  Frames(64);
  for (ParticleSystem* ps : {upright, turned}) {
    const glm::vec3 at = ps->WorldPosition(ps->Particles().at(0));
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, -0.5f * 9.81f, 1e-3f);  // ½ g t² after one second
  }
}

// Emit puts out 200 particles at once and no frame runs after it, so they are seen as they were
// born. At speed 1 the velocity is the unit direction itself.
TEST_F(ParticleSystemTest, ShapesStartParticlesWhereTheySayAndSendThemTheWayTheySay) {
  struct Case {
    const char* what;
    ParticleShape shape;
    std::function<bool(glm::vec3 at, glm::vec3 direction)> holds;
  };
  // The y of a unit direction is the cosine of its angle from up, so within 30° means at least
  // about 0.866.
  const float cos30 = std::cos(glm::radians(30.0f));
  const Case cases[] = {
      {"cone: inside its disk, within its angle of up",
       {.type = ParticleShapeType::Cone, .angle = 30.0f, .radius = 0.5f},
       [&](glm::vec3 at, glm::vec3 d) { return at.y == 0.0f && glm::length(at) <= 0.5f + 1e-5f && d.y >= cos30 - 1e-5f; }},
      {"circle shell: on the rim, outward",
       {.type = ParticleShapeType::Circle, .radius = 2.0f, .shell = true},
       [](glm::vec3 at, glm::vec3 d) {
         return std::abs(glm::length(at) - 2.0f) < 1e-4f && at.z == 0.0f && glm::dot(glm::normalize(at), d) > 0.9999f;
       }},
      {"half circle: above the x axis only",
       {.type = ParticleShapeType::Circle, .radius = 1.0f, .arc = 180.0f},
       [](glm::vec3 at, glm::vec3 d) { return at.y >= -1e-6f && d.y >= -1e-6f && glm::length(at) <= 1.0f + 1e-5f; }},
      {"sphere: inside the ball, outward",
       {.type = ParticleShapeType::Sphere, .radius = 1.0f},
       [](glm::vec3 at, glm::vec3 d) {
         // At the very centre there is no outward direction and normalizing would divide by almost
         // zero, so such a particle passes on its position alone.
         return glm::length(at) <= 1.0f + 1e-5f && (glm::length(at) < 1e-6f || glm::dot(glm::normalize(at), d) > 0.9999f);
       }},
      {"box: inside it, up",
       {.type = ParticleShapeType::Box, .box = {2.0f, 1.0f, 0.0f}},
       [](glm::vec3 at, glm::vec3 d) {
         // The box gives full extents: 2 by 1 means ±1 and ±0.5.
         return std::abs(at.x) <= 1.0f && std::abs(at.y) <= 0.5f && at.z == 0.0f && d == glm::vec3(0, 1, 0);
       }},
      {"edge: along x, up",
       {.type = ParticleShapeType::Edge, .length = 4.0f},
       [](glm::vec3 at, glm::vec3 d) { return std::abs(at.x) <= 2.0f && at.y == 0.0f && d == glm::vec3(0, 1, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystemDef def = bursts({});
    def.startSpeed = 1.0f;
    def.shape = c.shape;
    ParticleSystem* ps = Make(def);
    ps->Emit(200);
    ASSERT_EQ(ps->ParticleCount(), 200);
    for (const Particle& p : ps->Particles()) ASSERT_TRUE(c.holds(p.position, p.velocity)) << p.position.x << ", " << p.position.y;
    DestroyImmediate(&ps->gameObject());
  }
}

// 16 a second living 0.5 s level off at 8. A plain Stop lets those age out over the next 32
// frames; StopEmittingAndClear empties the list within the call, with no frame between.
TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessItClears) {
  ParticleSystemDef def = bursts({});
  def.loop = true;
  def.rateOverTime = 16.0f;
  def.startLifetime = 0.5f;
  ParticleSystem* ps = Make(def);
  Frames(64);
  EXPECT_EQ(ps->ParticleCount(), 8);

  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsAlive());
  Frames(16);
  EXPECT_EQ(ps->ParticleCount(), 4);  // the older half has died, nothing new came
  Frames(16);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Frames(16);
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsStopped());
}

// Speeds are drawn between 1 and 3, so equal positions on the replay show that the random sequence
// starts again from the seed instead of running on.
TEST_F(ParticleSystemTest, PlayAfterAClearOrADeactivationStartsAFreshCycle) {
  ParticleSystemDef def = bursts({burst(0.0f, 4)});
  def.startSpeed = MinMax(1.0f, 3.0f);
  def.seed = 7;
  ParticleSystem* ps = Make(def);
  Frames(8);
  std::vector<glm::vec3> first;
  for (const Particle& p : ps->Particles()) first.push_back(p.position);

  ps->Play();  // still playing: no second burst
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 4);

  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  ps->Play();
  EXPECT_EQ(ps->Time(), 0.0f);
  Frames(8);
  ASSERT_EQ(ps->ParticleCount(), 4);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->Particles()[i].position, first[i]);  // same seed, same play

  // Back to the pool and out again: cleared, then played afresh on awake.
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 4);
}

// Both counts end at 0 for different reasons: the unscaled particle is born and dies after 0.25 s
// of the half second, the scaled one never appears. The clocks are what tells them apart.
TEST_F(ParticleSystemTest, ScaledSystemsHoldStillWhileTheGameIsPausedUnscaledOnesGoOn) {
  ParticleSystemDef def = bursts({burst(0.0f, 1)}, 0.25f);
  ParticleSystem* scaled = Make(def);
  def.useUnscaledTime = true;
  ParticleSystem* unscaled = Make(def);
  Time::SetTimeScale(0.0f);
  Frames(32);
  EXPECT_EQ(scaled->ParticleCount(), 0);  // not even born: its cycle has not begun
  EXPECT_EQ(unscaled->ParticleCount(), 0);
  EXPECT_GT(unscaled->Time(), 0.4f);
  EXPECT_EQ(scaled->Time(), 0.0f);
  Time::SetTimeScale(1.0f);
}

// Statements before the system line describe the root, those after it a child object of that name.
// Play, Clear and IsAlive reach the child as well, unless IsAlive is passed false.
TEST_F(ParticleSystemTest, ChildSystemsPlayStopAndLiveWithTheirRoot) {
  const ParticleParse parsed = ParseParticleEffect(R"(
play-on-awake off
loop off
duration 0.25
rate 0
burst 0 2
lifetime 0.1
system Late
play-on-awake off
loop off
duration 0.25
rate 0
burst 0 3
lifetime 1
)");
  ASSERT_TRUE(parsed.effect) << parsed.error;
  GameObject* root = GameObject::Create("Effect");
  ParticleSystem* ps = BuildParticleEffect(*root, *parsed.effect);
  ParticleSystem* child = root->transform().Find("Late")->gameObject().GetComponent<ParticleSystem>();
  ASSERT_NE(child, nullptr);
  Frames(2);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 2);
  EXPECT_EQ(child->ParticleCount(), 3);
  // 33 frames are about 0.52 s: the root's particles died at 0.1 s and its cycle ended at 0.25 s,
  // while the child's live for a full second.
  Frames(32);
  EXPECT_FALSE(ps->IsAlive(false));
  EXPECT_TRUE(ps->IsAlive());  // the child's particles are still there
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

// A definition is taken whole or not at all: the valid first line would give 10 particles in 32
// frames, yet the bad second line leaves none. The caller gets a system in both cases, not null.
TEST_F(ParticleSystemTest, AMalformedOrMissingDefinitionIsLoggedAndGivesASystemThatEmitsNothing) {
  std::random_device seed;
  const auto dir = std::filesystem::temp_directory_path() / ("kestrune-fx-" + std::to_string(seed()));
  std::filesystem::create_directories(dir / "Effect");
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // loader opens the file.
  std::ofstream(dir / "Effect/Bad.fx") << "rate 20\nsped 3\n";
  const std::filesystem::path previous = Paths::AssetDir();
  Paths::SetAssetDir(dir);

  for (const char* path : {"Effect/Bad", "Effect/Missing.fx"}) {
    SCOPED_TRACE(path);
    Log::Capture log;
    GameObject* root = GameObject::Create("Effect");
    ParticleSystem* ps = BuildParticleEffect(*root, path);
    ASSERT_NE(ps, nullptr);
    Frames(32);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(root->transform().ChildCount(), 0);
    // Comparing with a std::string compares the text, where two char pointers would compare
    // addresses. The message names Bad.fx although the path had no extension, so the loader adds
    // it.
    EXPECT_TRUE(log.Contains(path == std::string("Effect/Bad") ? "[Particles] Effect/Bad.fx line 2: unknown statement 'sped'"
                                                              : "[Particles] Effect/Missing.fx: no such effect"));
  }
  Paths::SetAssetDir(previous);
  std::filesystem::remove_all(dir);
}

// Drawing needs a GL context: a hidden window's.
class ParticleDrawingTest : public ParticleSystemTest {
 protected:
  // Runs once before the suite's first test, so the context is there before a Renderer is built.
  static void SetUpTestSuite() { window = std::make_unique<Window>(WindowOptions{.headless = true}); }
  static void TearDownTestSuite() { window.reset(); }
  static inline std::unique_ptr<Window> window;
};

// The signature must stay equal while nothing moves, so that a frame can be skipped, and change
// once particles move again, or a stale picture would remain. A start speed of 1 provides that
// movement.
TEST_F(ParticleDrawingTest, EveryLiveParticleIsOneSpriteAndAPausedSystemLooksTheSame) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(4, 4);
  sprite->rect = {0, 0, 4, 4};
  ParticleSystemDef def = bursts({burst(0.0f, 5)}, 0.5f);
  def.startSpeed = 1.0f;
  def.shape.type = ParticleShapeType::Circle;
  ParticleSystem* ps = Make(def);
  ps->sprite = sprite;
  Renderer renderer;
  // Returns the sprite count and the signature of one and the same submission.
  const auto frame = [&] {
    renderer.BeginFrame(90, 160);
    const SceneSubmission submitted = SceneRendering::Submit(renderer);
    return std::make_pair(renderer.Stats().sprites, submitted.signature.Value());
  };

  Frames(1);
  const auto [drawn, first] = frame();
  EXPECT_EQ(drawn, 5);
  Time::SetTimeScale(0.0f);
  Frames(1);
  EXPECT_EQ(frame().second, first);  // nothing moved: the frame may be skipped
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_NE(frame().second, first);
  // Counting the two unpaused frames before, the particles would be 42 frames old, past their 32,
  // and an empty system draws nothing.
  Frames(40);
  EXPECT_EQ(frame().first, 0);
}

}  // namespace
}  // namespace Kestrune::Engine
