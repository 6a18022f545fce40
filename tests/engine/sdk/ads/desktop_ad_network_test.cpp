// The desktop ad network in its test mode, as the game meets it: loads answer
// after the set delay, filled or failed as the settings say, events arrive in
// the engine's frame and never inside the call that caused them, and a reward
// video pays before it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/settings.h"
#include "engine/sdk/ads/ad_network_service.h"
#include "engine/sdk/ads/ad_request_builder.h"
#include "engine/sdk/ads/desktop_ad_network.h"
#include "engine/sdk/ads/desktop_ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"

namespace {

using engine::AdRequestBuilder;

// Plays the desktop ad network through whole engine frames of a tenth of a second and watches the
// overlay and the recorded events. The fixture installs the settings, builds an engine, and gives
// listeners an owner object. Tests then load an ad, step past its delay, show it and tap its
// buttons. Because events wait for a frame, a test must step once more after a tap before it looks
// for them.
constexpr double kFrame = 0.1;

class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  // The settings are installed before the engine is built, so the network starts under them. Loads
  // take 1 second and a reward video lasts 2.
  void SetUp() override {
    Configure("fill", 1.0, 2.0);
    Restart();
  }
  // The engine goes first, while its settings are still in place; the default settings then keep
  // this test's values out of the next one.
  void TearDown() override {
    _engine.reset();
    engine::Settings::SetCurrent(engine::Settings());
  }

  // Starts from default settings and replaces the current ones whole, so nothing from an earlier
  // call remains. A failed ASSERT leaves only this function, not the test that called it.
  static void Configure(const char* fill, double loadSeconds, double videoSeconds) {
    engine::Settings settings;
    ASSERT_TRUE(settings.Set("adTestFill", std::string(fill)).Ok());
    ASSERT_TRUE(settings.Set("adTestLoadSeconds", loadSeconds).Ok());
    ASSERT_TRUE(settings.Set("rewardVideoSeconds", videoSeconds).Ok());
    engine::Settings::SetCurrent(std::move(settings));
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(kFrame);
  }
  // Invokes the button's click event directly, with no pointer input, so it does not show that the
  // button can be reached on screen. It does insist that the button is active.
  static void Tap(const char* name) {
    engine::GameObject* object = engine::UiQuery::Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->ActiveInHierarchy()) << name;
    object->GetComponent<engine::Button>()->OnClick().Invoke();
  }
  // False both when no such object exists and when it exists but is inactive.
  static bool Shown(const char* name) {
    engine::GameObject* object = engine::UiQuery::Find(name);
    return object != nullptr && object->ActiveInHierarchy();
  }

  // A fresh engine, so a fresh network.
  void Restart() {
    // The old engine is destroyed before the new one is made; assigning alone would build the
    // second while the first was still alive.
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    // The owner is created in the new engine, so listeners must be added after Restart and not
    // before.
    _owner = engine::Handle<engine::Object>(&engine::GameObject::Create("Listener"));
  }
  // Looked up on each call, because Restart replaces the engine. An ad reference taken before a
  // Restart must not be used after it.
  static engine::AdNetwork& Network() { return engine::AdNetworkService::Current(); }

  std::unique_ptr<engine::Engine> _engine;
  engine::Handle<engine::Object> _owner;
  std::vector<std::string> _events;
};

TEST_F(DesktopAdNetworkTest, ALoadAnswersOnlyOnceItsDelayHasPassed) {
  auto interstitial = Network().CreateInterstitial("unit");
  interstitial->LoadAd(AdRequestBuilder().Build());
  Step(9);  // 0.9 s
  EXPECT_FALSE(interstitial->IsLoaded());
  // Eleven frames make 1.1 s. Ten would sit right on the limit, where ten additions of 0.1 in a
  // double come to slightly less than 1.
  Step(2);
  EXPECT_TRUE(interstitial->IsLoaded());
}

// The "none" case expects neither a loaded ad nor a failure event: the request is simply never
// answered within the time stepped.
struct FillCase {
  const char* fill;
  bool loaded;
  std::vector<std::string> events;
};

TEST_F(DesktopAdNetworkTest, TheFillSettingDecidesHowALoadEnds) {
  const FillCase cases[] = {
      {"fill", true, {}},
      {"fail", false, {"failed: No fill"}},
      {"none", false, {}},
  };
  for (const FillCase& c : cases) {
    Configure(c.fill, 0.5, 1.0);
    // Each round needs its own engine, so that a video loaded under "fill" cannot still count as
    // loaded under "fail".
    Restart();
    engine::RewardBasedVideoAd& video = Network().RewardBasedVideo();
    _events.clear();
    video.OnAdFailedToLoad().AddListener(_owner, [this](const std::string& why) { _events.push_back("failed: " + why); });
    video.LoadAd(AdRequestBuilder().Build(), "unit");
    // Twenty frames are 2 s against a delay of 0.5 s, so an empty event list means no answer, not
    // an early look.
    Step(20);
    EXPECT_EQ(video.IsLoaded(), c.loaded) << c.fill;
    EXPECT_EQ(_events, c.events) << c.fill;
  }
}

TEST_F(DesktopAdNetworkTest, AWatchedVideoPaysBeforeItClosesAndIsSpentAfterwards) {
  engine::RewardBasedVideoAd& video = Network().RewardBasedVideo();
  video.OnAdRewarded().AddListener(_owner, [this](const engine::AdReward&) { _events.push_back("rewarded"); });
  video.OnAdClosed().AddListener(_owner, [this] { _events.push_back("closed"); });
  video.LoadAd(AdRequestBuilder().Build(), "unit");
  Step(11);
  video.Show();
  EXPECT_TRUE(Shown(engine::DesktopAdOverlay::kRewardVideoName));
  // 21 frames pass the 2 second end by one frame. The reward arrives while the overlay is still
  // open, before anyone closes it.
  Step(21);  // the two seconds of the video
  EXPECT_EQ(_events, std::vector<std::string>{"rewarded"});
  Tap(engine::DesktopAdOverlay::kRewardVideoCloseButton);
  EXPECT_EQ(_events, std::vector<std::string>{"rewarded"}) << "the close waits for the frame";
  Step();
  EXPECT_EQ(_events, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_FALSE(Shown(engine::DesktopAdOverlay::kRewardVideoName));
}

TEST_F(DesktopAdNetworkTest, AVideoClosedBeforeItsEndPaysNothing) {
  engine::RewardBasedVideoAd& video = Network().RewardBasedVideo();
  video.OnAdRewarded().AddListener(_owner, [this](const engine::AdReward&) { _events.push_back("rewarded"); });
  video.OnAdClosed().AddListener(_owner, [this] { _events.push_back("closed"); });
  video.LoadAd(AdRequestBuilder().Build(), "unit");
  Step(11);
  video.Show();
  Step(5);
  Tap(engine::DesktopAdOverlay::kRewardVideoCloseButton);
  // Three more seconds go well beyond the video's full length, so a reward that was only delayed
  // by the early close would show up here.
  Step(30);
  EXPECT_EQ(_events, std::vector<std::string>{"closed"});
}

TEST_F(DesktopAdNetworkTest, EventsArriveInTheFrameNotInsideTheCall) {
  auto interstitial = Network().CreateInterstitial("unit");
  interstitial->OnAdClosed().AddListener(_owner, [this] { _events.push_back("closed"); });
  interstitial->OnAdLeavingApplication().AddListener(_owner, [this] { _events.push_back("left"); });
  interstitial->LoadAd(AdRequestBuilder().Build());
  Step(11);
  interstitial->Show();
  ASSERT_TRUE(Shown(engine::DesktopAdOverlay::kInterstitialName));
  // Both taps happen before any frame, so the two events wait together. One step must deliver
  // both, in the order of the taps.
  Tap(engine::DesktopAdOverlay::kInterstitialVisitButton);
  Tap(engine::DesktopAdOverlay::kInterstitialCloseButton);
  EXPECT_TRUE(_events.empty());
  Step();
  EXPECT_EQ(_events, (std::vector<std::string>{"left", "closed"}));
  EXPECT_FALSE(interstitial->IsLoaded()) << "an interstitial shows once";
}

// On a 540 x 960 window each full-window ad's Close is a finger wide and high.
TEST_F(DesktopAdNetworkTest, TheCloseButtonsAreAtLeastFortyEightPixelsEachWay) {
  auto interstitial = Network().CreateInterstitial("unit");
  engine::RewardBasedVideoAd& video = Network().RewardBasedVideo();
  interstitial->LoadAd(AdRequestBuilder().Build());
  video.LoadAd(AdRequestBuilder().Build(), "unit");
  // Both loads were asked for in the same frame, so one wait covers the two.
  Step(11);
  const auto expectFingerSized = [](const char* name) {
    engine::GameObject* close = engine::UiQuery::Find(name);
    ASSERT_NE(close, nullptr) << name;
    ASSERT_TRUE(close->ActiveInHierarchy()) << name;
    // Corners 0 and 2 are diagonally opposite, so their difference gives width and height
    // together.
    const auto corners = close->rectTransform()->GetWorldCorners();
    EXPECT_GE(corners[2].x - corners[0].x, 48.0f) << name;
    EXPECT_GE(corners[2].y - corners[0].y, 48.0f) << name;
  };
  interstitial->Show();
  expectFingerSized(engine::DesktopAdOverlay::kInterstitialCloseButton);
  Tap(engine::DesktopAdOverlay::kInterstitialCloseButton);
  // The interstitial has to be closed, and its frame run, before the video is shown, because only
  // one full-window ad may be open at a time.
  Step();
  video.Show();
  expectFingerSized(engine::DesktopAdOverlay::kRewardVideoCloseButton);
}

TEST_F(DesktopAdNetworkTest, OneFullWindowAdAtATime) {
  auto interstitial = Network().CreateInterstitial("unit");
  engine::RewardBasedVideoAd& video = Network().RewardBasedVideo();
  interstitial->LoadAd(AdRequestBuilder().Build());
  video.LoadAd(AdRequestBuilder().Build(), "unit");
  Step(11);
  interstitial->Show();
  // The refused Show must leave the video loaded, so that it can be shown later without another
  // load.
  video.Show();
  EXPECT_FALSE(Shown(engine::DesktopAdOverlay::kRewardVideoName));
  EXPECT_TRUE(video.IsLoaded()) << "the video waits for its turn";
}

TEST_F(DesktopAdNetworkTest, ABannerIsDrawnOnlyWhileLoadedAndShown) {
  auto banner = Network().CreateBanner("unit", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  banner->LoadAd(AdRequestBuilder().Build());
  // Hiding before the load has finished must be remembered: when the load completes at 1 second
  // the banner stays away. After that Show and Hide act at once, with no frame between.
  banner->Hide();
  Step(11);
  EXPECT_FALSE(Shown(engine::DesktopAdOverlay::kBannerName));
  banner->Show();
  EXPECT_TRUE(Shown(engine::DesktopAdOverlay::kBannerName));
  banner->Hide();
  EXPECT_FALSE(Shown(engine::DesktopAdOverlay::kBannerName));
}

TEST_F(DesktopAdNetworkTest, EachRequestsTargetingGoesToTheLog) {
  std::vector<std::string> lines;
  // Subscribed just around the one call, with no frame stepped, so the line must be written inside
  // LoadAd itself. The views are copied into strings, since they need not outlive the callback.
  const auto id = engine::Log::Subscribe(
      [&](std::string_view message, std::string_view, engine::LogType) { lines.emplace_back(message); });
  Network().RewardBasedVideo().LoadAd(
      AdRequestBuilder().TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG").Build(), "video");
  engine::Log::Unsubscribe(id);
  // Stops here if the count is wrong, because lines[0] on an empty vector would be undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Ad network: reward video request for unit 'video': child-directed, max_ad_content_rating=PG");
}

}  // namespace
