// Services a test puts in place of the real ones, and process-wide state that
// one engine's run leaves behind for the next.
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/random_source.h"
#include "engine/core/wall_clock.h"
#include "engine/format/clock.h"
#include "engine/platform/application.h"
#include "engine/platform/reachability.h"
#include "engine/platform/url_opener_service.h"
#include "engine/platform/vibration.h"

namespace {

using namespace engine;

// The seed is fixed so that random draws repeat from run to run, and the console echo is off to
// keep log lines out of the test output.
EngineConfig Quiet(std::uint32_t seed = 7) { return {.randomSeed = seed, .echoLogToConsole = false}; }

// Stands in for the system's interface list: one running IPv4 interface, so the result does not
// depend on the machine's network.
std::vector<Reachability::InterfaceAddress> OneCellularAddress() {
  Reachability::InterfaceAddress modem;
  modem.interfaceName = "wwan0";
  modem.flags = IFF_UP | IFF_RUNNING;
  modem.family = AF_INET;
  modem.address = {10, 1, 2, 3};
  return {modem};
}

TEST(EngineServicesTest, AReplacedServiceIsWhatEveryoneGetsFromThenOn) {
  Engine engine(Quiet());
  engine.Service<Vibration>().Vibrate();
  engine.Service<Vibration>().Vibrate();
  ASSERT_EQ(engine.Service<Vibration>().Count(), 2u);

  // SetService takes ownership and returns a reference to the installed object. References to the
  // service it replaces must not be used afterwards.
  Vibration& fresh = engine.SetService(std::make_unique<Vibration>());
  EXPECT_EQ(&engine.Service<Vibration>(), &fresh);
  EXPECT_EQ(engine.Service<Vibration>().Count(), 0u) << "the one made before is gone";

  // Replaced before anyone asked: the machine's interfaces are never read.
  engine.SetService(std::make_unique<Reachability>(OneCellularAddress, std::chrono::milliseconds(0)));
  EXPECT_EQ(engine.Service<Reachability>().Status(), Reachability::ReachabilityType::ReachableViaCarrierDataNetwork);
}

TEST(EngineServicesTest, AWallClockReadingAStandInSystemClockIsWhatTheGameSees) {
  using std::chrono::system_clock;
  system_clock::time_point standIn = system_clock::from_time_t(981173106);  // 3 Feb 2001, 04:05:06 UTC
  {
    Engine engine(Quiet());
    // The lambda reads standIn by reference, so later changes reach the clock. standIn is declared
    // outside the block and therefore outlives the engine.
    engine.SetService(std::make_unique<WallClock>([&] { return standIn; }));
    const DateTime first = Clock::UtcNow();
    EXPECT_EQ(first, DateTime(2001, 2, 3, 4, 5, 6));
    // 25 hours move both the day and the hour: 3 Feb 04:05:06 becomes 4 Feb 05:05:06.
    standIn += std::chrono::hours(25);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2001, 2, 4, 5, 5, 6)) << "read anew on every call";
    Clock::Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2001, 2, 4, 6, 5, 6)) << "a shift adds to the stand-in";
    // Going back to system time drops the fixed time and also the one-hour shift from above, hence
    // 05:05:06 and not 06:05:06.
    Clock::SetFixed(DateTime(1999, 12, 31, 23, 59, 59), TimeSpan(0, 0, 0));
    Clock::UseSystemTime();
    EXPECT_EQ(Clock::UtcNow(), DateTime(2001, 2, 4, 5, 5, 6)) << "back to the stand-in, not the real clock";
  }
  // The engine was destroyed at the end of the block and took its clock with it.
  EXPECT_EQ(Clock::Installed(), nullptr) << "the clock is the process's own again";
  EXPECT_GT(Clock::UtcNow(), DateTime(2020, 1, 1, 0, 0, 0));
}

TEST(EngineServicesTest, WhatOneEngineSetIsNotTheNextOnes) {
  struct Run {
    std::vector<float> draws;
    bool clockFixed = false;
    bool openerInstalled = false;
    std::uint64_t vibrations = 0;
  };
  // Declared outside the lambda, so the pointer given to Random stays valid after the run's engine
  // is gone.
  XorShiftRandomSource otherSource(99);
  auto run = [&](bool meddle) {
    Run seen;
    Engine engine(Quiet(7));
    // All readings are taken before any meddling, so they show the state the engine started with,
    // including anything an earlier run left behind.
    seen.clockFixed = Clock::IsFixed();
    seen.openerInstalled = engine.Service<UrlOpenerService>().HasOpener();
    seen.vibrations = engine.Service<Vibration>().Count();
    for (int i = 0; i < 4; ++i) seen.draws.push_back(Random::Value());
    if (meddle) {
      // What a test or a scripted run does to its own engine.
      Clock::SetFixed(DateTime(2001, 3, 27, 16, 13, 10));
      Application::SetUrlOpener([](const std::string&) { return true; });
      engine.Service<Vibration>().Vibrate();
      Random::SetSource(&otherSource);
    }
    return seen;
  };
  // The order matters: the first run changes everything, and the second must see none of it.
  const Run first = run(true);
  const Run second = run(false);
  EXPECT_FALSE(second.clockFixed);
  EXPECT_FALSE(second.openerInstalled);
  EXPECT_EQ(second.vibrations, 0u);
  EXPECT_EQ(second.draws, first.draws) << "the same seed draws the same numbers in the next engine";
}

}  // namespace
