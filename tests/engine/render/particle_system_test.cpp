// Particle bursts: playing while particles live, stopping and clearing with
// children, game time, gravity, the fixed pool, repeatable spread, and dots on screen.
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Half a second of cycle, particles living 0.3 s.
ParticleSystemSettings Burst(int count = 10) {
  // At 60 frames a second a particle lives about 18 frames and a cycle lasts 30, so tests can look
  // at the gap in which no particle is left but the system still plays. The pool of 32 holds three
  // bursts of 10, but not two of 20.
  return ParticleSystemSettings{.startColor = Color{1.0f, 1.0f, 0.0f, 1.0f},
                                .startSize = 1.0f,
                                .startSpeed = 2.0f,
                                .startLifetime = 0.3f,
                                .burstCount = count,
                                .duration = 0.5f,
                                .playOnAwake = false,
                                .maxParticles = 32};
}

// The position is set before the component is added, so a system that plays on awake would already
// start in the right place. The game object owns the component, so the returned reference ends
// with it.
ParticleSystem& MakeSystem(ParticleSystemSettings settings, Transform* parent = nullptr, Vector3 at = {}) {
  GameObject& object = GameObject::Create("particles", parent);
  object.transform().SetPosition(at);
  return object.AddComponent<ParticleSystem>(settings);
}

}  // namespace

TEST_F(RenderTest, BurstPlaysUntilTheCycleEndsAndTheLastParticleDies) {
  ParticleSystem& system = MakeSystem(Burst());
  EXPECT_FALSE(system.IsPlaying()) << "play on awake is off";
  system.Play();
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 10u);
  Step(12);  // 0.2 s
  EXPECT_EQ(system.ParticleCount(), 10u);
  Step(7);  // 0.317 s: past the lifetime, still inside the cycle
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_TRUE(system.IsPlaying());
  // 12 + 7 + 12 = 31 frames, one more than the cycle's 30, which keeps the check off the exact
  // boundary.
  Step(12);  // 0.517 s
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(RenderTest, ParticlesSpreadFallAndFollowGameTime) {
  // One particle without speed spread leaves the direction as the one unknown, and a life of 5
  // seconds outlasts all the steps below.
  ParticleSystemSettings settings = Burst(1);
  settings.gravity = 10.0f;
  settings.speedSpread = 0.0f;
  settings.startLifetime = 5.0f;
  ParticleSystem& system = MakeSystem(settings, nullptr, {1.0f, 2.0f, 0.0f});
  system.Play();
  Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_EQ(system.ParticlePosition(0), (Vector3{1.0f, 2.0f, 0.0f})) << "frozen game time";
  Time::SetTimeScale(1.0f);
  Step(60);
  Vector3 moved = system.ParticlePosition(0) - Vector3{1.0f, 2.0f, 0.0f};
  // Horizontal travel is the speed (2) times one second along the random direction;
  // the fall adds -g t^2 / 2 (semi-implicit steps land within a few percent).
  float horizontalSpeed = std::fabs(moved.x);
  EXPECT_LE(horizontalSpeed, 2.0f + 1e-3f);
  float dy = moved.y;
  // The launch speed is 2, so the two components satisfy x² + y² = 4. With 1.2 across, the upward
  // part is 1.6. The max keeps rounding from handing sqrt a negative number.
  float launchY = std::sqrt(std::max(0.0f, 4.0f - horizontalSpeed * horizontalSpeed));
  // The square root loses the sign, so both launches are accepted: with 1.6 the particle ends near
  // -3.4 if thrown up and near -6.6 if thrown down.
  EXPECT_TRUE(std::fabs(dy - (launchY - 5.0f)) < 0.2f || std::fabs(dy - (-launchY - 5.0f)) < 0.2f) << dy;
  // The particles stay in the world when the system moves.
  system.transform().SetPosition({50.0f, 0.0f, 0.0f});
  Step();
  // In just over a second the particle drifts about 2 units at most. Had it moved along with the
  // system, it would be some 49 units away.
  EXPECT_LT(std::fabs(system.ParticlePosition(0).x - 1.0f), 3.0f);
}

TEST_F(RenderTest, SeededRunsSpreadTheSameWay) {
  auto positions = [this](std::uint32_t seed) {
    // Seeding comes first, so the random draws made while the system is created and played start
    // from the same state in each run.
    Random::InitState(seed);
    ParticleSystem& system = MakeSystem(Burst(5));
    system.Play();
    // 6 frames are 0.1 s, well inside the 0.3 s lifetime, so all five particles are still there to
    // compare.
    Step(6);
    std::vector<float> out;
    for (std::size_t i = 0; i < system.ParticleCount(); ++i) {
      out.push_back(system.ParticlePosition(i).x);
      out.push_back(system.ParticlePosition(i).y);
    }
    GameObject::Destroy(system.gameObject());
    // Gives the engine a frame after Destroy, before the next run creates its own system.
    Step();
    return out;
  };
  std::vector<float> first = positions(5);
  EXPECT_EQ(first, positions(5));
  EXPECT_NE(first, positions(6));
}

TEST_F(RenderTest, StopAndClearReachTheChildren) {
  ParticleSystem& root = MakeSystem(Burst());
  ParticleSystem& child = MakeSystem(Burst(), &root.transform());
  ParticleSystem& grandchild = MakeSystem(Burst(), &child.transform());
  root.Play(/*withChildren=*/false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());

  // The root plays already, yet the call must still reach the two systems below it.
  root.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(grandchild.IsPlaying());

  // Stop keeps the live particles to fade out; the systems no longer count as playing.
  root.Stop();
  EXPECT_FALSE(root.IsPlaying());
  EXPECT_FALSE(grandchild.IsPlaying());
  EXPECT_EQ(grandchild.ParticleCount(), 10u);
  // 30 frames are 0.5 s, longer than the 0.3 s the remaining particles can live.
  Step(30);
  EXPECT_EQ(grandchild.ParticleCount(), 0u);

  root.Play();
  root.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(root.ParticleCount() + child.ParticleCount() + grandchild.ParticleCount(), 0u);

  root.Play();
  root.Clear();
  EXPECT_EQ(root.ParticleCount() + child.ParticleCount() + grandchild.ParticleCount(), 0u);
  EXPECT_TRUE(child.IsPlaying()) << "clearing does not end the cycle";
  child.Clear(false);
  // 31 frames pass the end of the 0.5 s cycle. With no particles left, nothing keeps the systems
  // playing.
  Step(31);
  EXPECT_FALSE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
}

TEST_F(RenderTest, PoolLoopingAndPlayOnAwake) {
  ParticleSystemSettings settings = Burst(20);
  settings.looping = true;
  settings.startLifetime = 2.0f;
  ParticleSystem& system = MakeSystem(settings);
  system.Play();
  system.Play();  // playing already: no second burst
  EXPECT_EQ(system.ParticleCount(), 20u);
  // 31 frames are 0.517 s. The first 20 particles live 2 s, so the second burst finds 12 free
  // places and the other 8 particles are left out.
  Step(31);  // the second cycle bursts again, but the pool holds 32
  EXPECT_EQ(system.ParticleCount(), 32u);
  EXPECT_TRUE(system.IsPlaying());
  Step(600);
  EXPECT_TRUE(system.IsPlaying()) << "looping never ends by itself";

  ParticleSystemSettings awake = Burst();
  awake.playOnAwake = true;
  GameObject& holder = GameObject::Create("holder");
  // Switched off before the component is added, so playing on awake has to wait until the object
  // becomes active.
  holder.SetActive(false);
  ParticleSystem& dormant = holder.AddComponent<ParticleSystem>(awake);
  EXPECT_FALSE(dormant.IsPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(dormant.IsPlaying());
  holder.SetActive(false);
  EXPECT_EQ(dormant.ParticleCount(), 0u) << "switching the object off clears it";
}

TEST_F(RenderTest, ParticlesAreDrawnAsFadingDotsInTheirColour) {
  MakeCamera();
  ParticleSystemSettings settings = Burst(8);
  settings.startSpeed = 0.0f;  // all on the emitter
  settings.startLifetime = 1.0f;
  // At 8 pixels a unit around the canvas centre (45, 80): 45 - 2 * 8 = 29 and 80 - 1 * 8 = 72.
  ParticleSystem& system = MakeSystem(settings, nullptr, {-2.0f, 1.0f, 0.0f});  // canvas (29, 72)
  system.SetStartColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  system.Play();
  PixelBuffer fresh = Draw();
  Rgba centre = PixelAt(fresh, 29, 72);
  // Eight dots lie on top of each other, so their centre is almost solid red over the blue
  // background.
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 15);
  EXPECT_EQ(PixelAt(fresh, 40, 72), (Rgba{0, 0, 255, 255}));
  Step(45);
  // Step has drawn the frame already, so the pixels are read without another Draw. About 46 of the
  // particle's 60 frames have passed.
  Rgba faded = PixelAt(renderer().ReadPixels(), 29, 72);
  EXPECT_LT(faded[0], centre[0]);
  EXPECT_GT(faded[2], 0) << "the background shows through";
}
