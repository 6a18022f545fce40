// The ad controller's rules over the desktop ad network in test mode.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/rijndael_cbc.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/format/time_span.h"
#include "engine/platform/device.h"
#include "engine/sdk/ads/ad_request.h"
#include "tests/game/ads/ad_controller_fixture.h"
#include "tests/support/local_http_server.h"

namespace adtest {
namespace {

using Overlay = engine::DesktopAdOverlay;

// Drives the ad controller through game time and reads its state back from dump fields and the
// screen stack. The tests go from targeting, query text, encryption and banner placement to
// interstitials and reward videos, and end with the custom banner's feed. A usual run is BuildAds,
// SetupAdmob, 1.5 s of frames so that the 1 s load is done, a Display call, a tap on the ad's
// close button and one more frame. Answers from other threads are awaited by stepping frames with
// short real sleeps.
struct TargetingCase {
  AgeRangeType range;
  bool childDirected;
  std::vector<engine::AdRequest::Extra> extras;
};

// Needs no engine, as a static call makes the request from the range. Extras are compared as a
// vector, so their order counts: the consent tag comes before the rating. An unanswered range,
// None, is tagged like an adult's.
TEST(AdTargetingTest, EveryRequestFollowsTheAgeRange) {
  const TargetingCase cases[] = {
      {AgeRangeType::YoungerThanThirteen, true, {{"max_ad_content_rating", "PG"}}},
      {AgeRangeType::ThirteenToSeventeen,
       false,
       {{"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "T"}}},
      {AgeRangeType::EighteenAndOlder, false, {}},
      {AgeRangeType::None, false, {}},
  };
  for (const TargetingCase& c : cases) {
    const engine::AdRequest request = game::AdController::TargetedRequest(c.range);
    EXPECT_EQ(request.ChildDirected(), c.childDirected) << static_cast<int>(c.range);
    EXPECT_EQ(request.Extras(), c.extras) << static_cast<int>(c.range);
  }
}

// The fields are joined by bars: id, a fixed name, address, model, identifier. An empty address
// keeps its place, giving 417|chroma catch||model|identifier, so the fields after it do not shift.
TEST_F(AdControllerTest, TheQueryTextSendsTheLastIPv4AddressOrNothing) {
  BuildAds();
  auto& device = _engine->Service<engine::Device>();
  const std::string tail = "|" + device.Model() + "|" + device.UniqueIdentifier();
  _ads->SetAndroidTindrelId(417);
  _ads->SetDeviceAddress("192.168.1.20");
  EXPECT_EQ(_ads->GetQueryStringParameter(), "417|chroma catch|192.168.1.20" + tail);
  _ads->SetDeviceAddress("");
  EXPECT_EQ(_ads->GetQueryStringParameter(), "417|chroma catch|" + tail);
}

// A feed on this machine that nothing listens on: the set-up runs to its request, which fails at once.
constexpr const char* kRefusingFeed = "http://127.0.0.1:9/ad?d={dataobject}&p=u&size=320x50&type=0";

// The default settings' feed is on the studio's placeholder host: no feed address is ever made.
TEST_F(AdControllerTest, APlaceholderFeedIsNeverAskedFor) {
  BuildAds();
  for (int frame = 0; frame < 300 && _ads->FeedURL().empty(); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(_ads->FeedURL().empty()) << _ads->FeedURL();
}

TEST_F(AdControllerTest, SetUpTakesTheLastOfSeveralAddresses) {
  BuildAds(AgeRangeType::EighteenAndOlder, "fill", {"10.0.0.1", "172.16.0.9", "192.168.1.20"}, kRefusingFeed);
  // The lookup answers on its own thread: the frames go on until the feed is asked for.
  for (int frame = 0; frame < 5000 && _ads->FeedURL().empty(); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(_ads->GetQueryStringParameter().find("|192.168.1.20|"), std::string::npos);
}

// A block is 32 bytes here: 32 bytes fill one block, which Base64 writes as 44 characters, while
// 33 are padded to 64 bytes and come out as 88.
TEST_F(AdControllerTest, EncryptionPadsToWholeBlocksAndDecryptsBack) {
  BuildAds();
  for (const std::size_t length : {std::size_t{32}, std::size_t{33}}) {
    const std::string text(length, 'q');
    const std::string encrypted = _ads->EncryptAes(text);
    EXPECT_EQ(encrypted.size(), length == 32 ? 44u : 88u) << length;
    const auto key = std::string(_ads->_aesKey);
    const auto iv = engine::Base64::Decode(_ads->_aesIvBase64);
    auto cipher = engine::RijndaelCbc::Create({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()}, *iv);
    auto plain = cipher.Value().Decrypt(*engine::Base64::Decode(encrypted));
    // Zero padding can be told from the text only because the text, a row of q letters, does not
    // end in a zero byte.
    const auto bytes = engine::RijndaelCbc::StripZeroPadding(plain.Value());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  }
}

TEST_F(AdControllerTest, AKeyOrVectorOfTheWrongSizeStopsTheCustomBanner) {
  BuildAds();
  _ads->_aesKey = "short";
  EXPECT_EQ(_ads->EncryptAes("text"), "");
  EXPECT_NE(_ads->FeedKeyProblem(), "");
  // With the key now at 32 bytes, the problem reported next comes from the vector: four Base64
  // characters hold three bytes, far short of a block.
  _ads->_aesKey = std::string(32, 'k');
  _ads->_aesIvBase64 = "AAAA";
  EXPECT_NE(_ads->FeedKeyProblem(), "");
}

// GetFeedURL encrypts the query text again, so the comparison relies on equal text, key and vector
// giving equal cipher text; a random vector per call would break it.
TEST_F(AdControllerTest, TheFeedUrlCarriesTheEscapedCipherText) {
  BuildAds();
  _ads->_feedBaseURL = "https://ads.test/ad?d={dataobject}&p=u&size=320x50&type=0";
  const std::string base64 = _ads->EncryptAes(_ads->GetQueryStringParameter());
  std::string escaped;
  // Plus, slash and equals are the Base64 characters with a meaning in a query. The escapes are
  // compared in lower case: a+/= becomes a%2b%2f%3d.
  for (char c : base64) escaped += c == '+' ? "%2b" : c == '/' ? "%2f" : c == '=' ? "%3d" : std::string(1, c);
  EXPECT_EQ(_ads->GetFeedURL(), "https://ads.test/ad?d=" + escaped + "&p=u&size=320x50&type=0");
}

// The point is in fractions of the parent, from 0 to 1 with y upward, so TopRight is {1, 1}.
struct AnchorCase {
  engine::AdPosition position;
  engine::Vector2 point;
};

// Anchors and pivot share one point, which puts the banner's own edge on the parent's: at TopRight
// its top right corner sits in the parent's corner and it extends inward. The value 42 is outside
// the positions listed before it and falls to the centre.
TEST_F(AdControllerTest, TheCustomBannerSticksToThePointOfItsPosition) {
  BuildAds();
  const AnchorCase cases[] = {
      {engine::AdPosition::Top, {0.5f, 1}},   {engine::AdPosition::Bottom, {0.5f, 0}},
      {engine::AdPosition::TopLeft, {0, 1}},  {engine::AdPosition::TopRight, {1, 1}},
      {engine::AdPosition::BottomLeft, {0, 0}}, {engine::AdPosition::BottomRight, {1, 0}},
      {engine::AdPosition::Center, {0.5f, 0.5f}}, {static_cast<engine::AdPosition>(42), {0.5f, 0.5f}},
  };
  engine::RectTransform& rect = *_ads->_customBannerAdvertisementGameObject->rectTransform();
  for (const AnchorCase& c : cases) {
    _ads->_adPosition = c.position;
    _ads->SetCustomAdPosition();
    EXPECT_EQ(rect.AnchorMin(), c.point) << static_cast<int>(c.position);
    EXPECT_EQ(rect.AnchorMax(), c.point) << static_cast<int>(c.position);
    EXPECT_EQ(rect.Pivot(), c.point) << static_cast<int>(c.position);
  }
}

// The cool-down ends between 119 and 121 s after the first call. It starts with the call and not
// with an ad shown, as the fill "none" leaves nothing to show.
TEST_F(AdControllerTest, OnlyTheFirstOfTwoGameOversWithinTheCoolDownMayShowAnInterstitial) {
  // Nothing is loaded the first time: the cool-down starts all the same.
  BuildAds(AgeRangeType::EighteenAndOlder, "none");
  // Zero lifts the separate withholding by the counter, so that it plays no part beside the
  // cool-down.
  Record().AdsDelayCounter = 0;
  _ads->SetupAdmob();
  _ads->DisplayInterstitial();
  EXPECT_FALSE(_ads->InterstitialReady());
  StepSeconds(119);
  EXPECT_FALSE(_ads->InterstitialReady());
  StepSeconds(2);
  EXPECT_TRUE(_ads->InterstitialReady());
}

TEST_F(AdControllerTest, APausedGameStopsTheCoolDown) {
  BuildAds();
  Record().AdsDelayCounter = 0;
  _ads->DisplayInterstitial();
  // The 200 s stepped at a time scale of zero are longer than the whole cool-down, yet leave it
  // unfinished; 121 s at the normal scale then carry it past its end.
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(200);
  EXPECT_FALSE(_ads->InterstitialReady());
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(121);
  EXPECT_TRUE(_ads->InterstitialReady());
}

TEST_F(AdControllerTest, ALoadedInterstitialShowsAtGameOverAndANewOneLoadsAfterItsClose) {
  BuildAds();
  Record().AdsDelayCounter = 0;
  _ads->SetupAdmob();
  StepSeconds(1.5);
  EXPECT_EQ(Dumped("interstitial"), "\"loaded\"");
  _ads->DisplayInterstitial();
  EXPECT_EQ(Dumped("interstitial"), "\"showing\"");
  Tap(Overlay::kInterstitialCloseButton);
  Step();
  EXPECT_EQ(Dumped("interstitial"), "\"loading\"");
  // Shows nothing, so the ad still loading goes on to "loaded" and waits for a later game over.
  _ads->DisplayInterstitial();  // within the cool-down
  StepSeconds(1.5);
  EXPECT_EQ(Dumped("interstitial"), "\"loaded\"");
}

// Under a full-window ad the back key does not reach the screens beneath it
// (the main menu would open its quit question under the video).
TEST_F(AdControllerTest, TheBackKeyWaitsWhileAFullWindowAdCoversTheScreens) {
  BuildAds();
  _ads->SetupAdmob();
  StepSeconds(1.5);
  _controller->DisplayUIMainMenu();
  const auto before = StackNow();
  _ads->DisplayRewardBasedVideo(RewardType::Currency);
  ASSERT_EQ(Dumped("rewardVideo"), "\"showing\"");
  PressBack();
  EXPECT_EQ(StackNow(), before);
  Tap(Overlay::kRewardVideoCloseButton);
  Step();
  PressBack();
  EXPECT_NE(StackNow(), before) << "once it is closed the back key is the screens' again";
}

// The counter is the value before the game-over screen lowers it: 1 becomes 0 and the ad shows, 2
// becomes 1 and it is held back.
struct DelayCase {
  int counter;
  bool shows;
};

TEST_F(AdControllerTest, AdsDelayCounterWithholdsTheInterstitial) {
  for (const DelayCase c : {DelayCase{1, true}, DelayCase{2, false}}) {
    // A fresh engine for each counter. In a shared one the cool-down begun by the first ad would
    // hold the second back whatever its counter said.
    NewEngine();
    BuildAds();
    _ads->SetupAdmob();
    StepSeconds(1.5);
    // The game-over screen counts the delay down by one before it asks.
    Record().AdsDelayCounter = c.counter - 1;
    _ads->DisplayInterstitial();
    EXPECT_EQ(Dumped("interstitial") == "\"showing\"", c.shows) << c.counter;
  }
}

TEST_F(AdControllerTest, ACoinVideoPaysItsCoins) {
  BuildAds();
  _ads->SetupAdmob();
  StepSeconds(1.5);
  const int before = Record().Coin;
  _ads->DisplayRewardBasedVideo(RewardType::Currency);
  EXPECT_EQ(Dumped("rewardVideo"), "\"showing\"");
  StepSeconds(2.5);
  Tap(Overlay::kRewardVideoCloseButton);
  Step();
  EXPECT_EQ(Record().Coin, before + _ads->AdmobRewardBasedVideoRewardAmount());
  EXPECT_EQ(Dumped("rewardVideo"), "\"loading\"") << "the next video is asked for at the close";
}

// The first call at 21:30 is kept when the second comes at 21:50, so the suspension ends at 22:30
// and not at 22:50. Despite its name, the record's field holds the starting moment as text.
TEST_F(AdControllerTest, ASecondHourWithoutAdsKeepsTheFirstMoment) {
  BuildAds();
  const engine::DateTime first(2026, 5, 14, 21, 30, 0);
  engine::Clock::SetFixed(first);
  _ads->AdsTemporarilyDisabled();
  engine::Clock::SetFixed(first + engine::TimeSpan(0, 20, 0));
  _ads->AdsTemporarilyDisabled();
  engine::Clock::UseSystemTime();
  EXPECT_EQ(Record().AdsTemporarilyDisabledTimeLeft, first.ToString());
  EXPECT_EQ(Dumped("adsSuspendedUntil"), "\"" + (first + engine::TimeSpan(1, 0, 0)).ToString() + "\"");
}

// The video pays after two seconds: closed after it the song goes on, closed before it the song ends.
TEST_F(AdControllerTest, AContinueVideoContinuesTheSongOnlyWhenWatchedToItsReward) {
  struct Case {
    double watchedSeconds;
    bool songEnds;
  };
  for (const Case& c : {Case{2.5, false}, Case{1.0, true}}) {
    SCOPED_TRACE(c.watchedSeconds);
    NewEngine();
    BuildAds();
    _ads->SetupAdmob();
    StepSeconds(1.5);
    _controller->DisplayUIGame();
    _controller->DisplayUIGameContinue();
    _ads->DisplayRewardBasedVideo(RewardType::GameContinue);
    StepSeconds(c.watchedSeconds);
    Tap(Overlay::kRewardVideoCloseButton);
    Step();
    EXPECT_EQ(_controller->ActiveUI() == UIType::GameOver, c.songEnds);
  }
}

// Paid after two seconds, the video still covers the window until its close:
// the offer, which holds the song, stays up behind it until then.
TEST_F(AdControllerTest, APaidContinueHoldsTheSongUntilItsVideoCloses) {
  BuildAds();
  _ads->SetupAdmob();
  StepSeconds(1.5);
  _controller->DisplayUIGame();
  _controller->DisplayUIGameContinue();
  Step();
  _ads->DisplayRewardBasedVideo(RewardType::GameContinue);
  // Four seconds are twice the video's length: the reward is in, and the ad stays up because
  // nothing has closed it.
  StepSeconds(4.0);
  ASSERT_EQ(Dumped("rewardVideo"), "\"showing\"");
  EXPECT_EQ(_controller->ActiveUI(), UIType::GameContinue) << "paid, but still behind the video";
  Tap(Overlay::kRewardVideoCloseButton);
  Step();
  EXPECT_EQ(_controller->ActiveUI(), UIType::Game);
}

// One failed load has two outcomes: with the offer up there is no video left to continue with, so
// the song ends; in the running game the failure changes no screen.
TEST_F(AdControllerTest, AFailedContinueLoadEndsTheSongOnlyFromTheContinueScreen) {
  for (const bool onContinue : {true, false}) {
    NewEngine();
    BuildAds();
    _ads->SetupAdmob();
    StepSeconds(1.5);
    // A continue paid for: the song goes on, and the next video is asked for at the close.
    _controller->DisplayUIGame();
    _controller->DisplayUIGameContinue();
    _ads->DisplayRewardBasedVideo(RewardType::GameContinue);
    StepSeconds(2.5);
    Tap(Overlay::kRewardVideoCloseButton);
    // Set between the tap and the next frame so that the video asked for at the close meets the
    // failing network, while the one just watched was loaded under "fill".
    Configure("fail");
    Step();
    ASSERT_EQ(_controller->ActiveUI(), UIType::Game);
    // The next third strike comes before that load has failed.
    if (onContinue) _controller->DisplayUIGameContinue();
    StepSeconds(1.5);
    EXPECT_EQ(Dumped("rewardVideo"), "\"failed\"") << onContinue;
    EXPECT_EQ(_controller->ActiveUI(), onContinue ? UIType::GameOver : UIType::Game) << onContinue;
  }
}

// The ad controller only tells what became of a video; the flow that asked
// for it hears, in order, whether it paid out, its close, or that there was none.
TEST_F(AdControllerTest, AVideoTellsItsListenersWhatBecameOfIt) {
  struct Case {
    const char* fill;
    double watchedSeconds;
    std::vector<std::string> heard;
  };
  // Watched past 2 s, the reward is told first and the close then says paid; closed at 1 s there
  // is a close alone, and with no ad to show a single failure.
  const Case cases[] = {
      {"fill", 2.5, {"rewarded GameContinue", "closed GameContinue paid"}},
      {"fill", 1.0, {"closed GameContinue unpaid"}},
      {"none", 0.0, {"failed GameContinue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill + std::string(" ") + std::to_string(c.watchedSeconds));
    NewEngine();
    BuildAds(AgeRangeType::EighteenAndOlder, c.fill);
    std::vector<std::string> heard;
    engine::GameObject& listener = engine::GameObject::Create("Listener");
    const engine::Handle<engine::Object> owner(&listener);
    auto name = [](RewardType type) { return engine::EnumNames::Name(type); };
    _ads->OnRewardBasedVideoRewarded().AddListener(owner, [&](RewardType t) { heard.push_back("rewarded " + name(t)); });
    _ads->OnRewardBasedVideoClosed().AddListener(owner, [&](RewardType t, bool paid) {
      heard.push_back("closed " + name(t) + (paid ? " paid" : " unpaid"));
    });
    _ads->OnRewardBasedVideoFailed().AddListener(owner, [&](RewardType t) { heard.push_back("failed " + name(t)); });
    _ads->SetupAdmob();
    StepSeconds(1.5);
    _controller->DisplayUIGame();
    _controller->DisplayUIGameContinue();
    _ads->DisplayRewardBasedVideo(RewardType::GameContinue);
    if (c.watchedSeconds > 0) {
      StepSeconds(c.watchedSeconds);
      Tap(Overlay::kRewardVideoCloseButton);
      Step();
    }
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(AdControllerTest, AVideoThatIsNotLoadedIsAnsweredWithTheMessage) {
  BuildAds(AgeRangeType::EighteenAndOlder, "none");
  EXPECT_FALSE(game::AdController().IsRewardBasedVideoAdLoaded()) << "no video is asked for before SetupAdmob";
  _ads->SetupAdmob();
  _controller->DisplayUIGame();
  _controller->DisplayUIGameContinue();
  // No frame is stepped after this call, so the message and the game-over screen beneath it both
  // have to come within it.
  _ads->DisplayRewardBasedVideo(RewardType::GameContinue);
  EXPECT_EQ(_controller->ActiveUI(), UIType::Info);
  const std::vector<UIType> stack = StackNow();
  ASSERT_GE(stack.size(), 2u);
  EXPECT_EQ(stack[stack.size() - 2], UIType::GameOver) << "the message opens over the game-over screen";
}

// The feed, answered by a local server.
class AdFeedTest : public AdControllerTest {
 protected:
  // Points the controller at the local server, serves the given status at its feed address and
  // waits for the requests. It can be called again after NewEngine; the server keeps its earlier
  // requests.
  void BuildWithFeed(AgeRangeType range, int status, bool optedOut = false) {
    BuildAds(range, "fill", {"10.0.0.7"}, _server.Url("/ad?d={dataobject}&p=u&size=320x50&type=0"), optedOut);
    // The same URL the controller is about to build, for the route.
    _ads->SetDeviceAddress("10.0.0.7");
    // The cipher text is part of the address, so the route cannot be written by hand. A second
    // controller with the same template and device address builds the same text.
    game::AdController twin;
    twin._feedBaseURL = _ads->_feedBaseURL;
    twin.SetDeviceAddress("10.0.0.7");
    const std::string url = twin.GetFeedURL();
    _server.SetRoute(url.substr(url.find("/ad?")), testsupport::LocalHttpServer::Route::Status(status, "<p>Ad</p>"));
    _server.SetRoute("/ad-page", testsupport::LocalHttpServer::Route::Ok("<p>Ad</p>"));
    _ads->SetupAdmob();
    _ads->CustomBannerPrivacyCheck();
    // The lookup and the server answer in real time: the frames go on until both requests are in
    // (none comes for a player the banner is withheld from).
    const std::size_t expected = _server.Requests().size() + (Withheld(range, optedOut) ? 0 : 2);
    for (int i = 0; i < 5000 && _server.Requests().size() < expected; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A request seen by the server is not yet an answer taken by the controller; half a second of
    // frames lets it in.
    StepSeconds(0.5);
  }

  // The rule stated apart from the controller's code: an opt-out or an age under 18 withholds the
  // banner. None is not among them, and no caller here passes it.
  static bool Withheld(AgeRangeType range, bool optedOut) {
    return optedOut || range == AgeRangeType::YoungerThanThirteen || range == AgeRangeType::ThirteenToSeventeen;
  }
  std::size_t FeedRequests() const {
    std::size_t count = 0;
    for (const auto& request : _server.Requests()) count += request.target.starts_with("/ad?") ? 1 : 0;
    return count;
  }

  // Belongs to the test and not to the engine, so it outlives NewEngine and its request list grows
  // across the cases of one test.
  testsupport::LocalHttpServer _server;
};

TEST_F(AdFeedTest, AnAdultWithAnAnsweredFeedSeesTheCustomBannerInsteadOfTheNetworks) {
  BuildWithFeed(AgeRangeType::EighteenAndOlder, 200);
  ASSERT_TRUE(_ads->CustomAdInitialized());
  _ads->DisplayBanner();
  EXPECT_EQ(Dumped("banner"), "\"custom\"");
  _ads->HideBanner();
  EXPECT_EQ(Dumped("banner"), "null");
}

TEST_F(AdFeedTest, APrivacyCheckThatWithdrawsTheBannerTakesItOffTheScreen) {
  BuildWithFeed(AgeRangeType::EighteenAndOlder, 200);
  _ads->DisplayBanner();
  ASSERT_EQ(Dumped("banner"), "\"custom\"");
  // The player's range changes while the banner is up. The check after it takes the banner down
  // within the call, as no frame is stepped before the results are read.
  _privacy->SetAgeRange(AgeRangeType::ThirteenToSeventeen);
  _ads->CustomBannerPrivacyCheck();
  EXPECT_FALSE(_ads->CustomAdInitialized());
  EXPECT_EQ(Dumped("banner"), "null");
  EXPECT_FALSE(_ads->_customBannerAdvertisementGameObject->ActiveSelf());
}

struct FeedCase {
  const char* name;
  AgeRangeType range;
  int status;
  bool optedOut;
};

// Each refusal still ends in a banner, the network's, after its 1 s load. The feed requests tell
// the kinds apart: for 204 and 500 the feed was asked once and gave no ad, while an age or an
// opt-out stops the request itself.
TEST_F(AdFeedTest, OnlyAPlainSuccessForAnAllowedPlayerIsACustomBanner) {
  const FeedCase cases[] = {
      {"204 is no ad", AgeRangeType::EighteenAndOlder, 204, false},
      {"13 to 17", AgeRangeType::ThirteenToSeventeen, 200, false},
      {"under 13", AgeRangeType::YoungerThanThirteen, 200, false},
      {"opted out", AgeRangeType::EighteenAndOlder, 200, true},
      {"server error", AgeRangeType::EighteenAndOlder, 500, false},
  };
  for (const FeedCase& c : cases) {
    NewEngine();
    const std::size_t before = FeedRequests();
    BuildWithFeed(c.range, c.status, c.optedOut);
    EXPECT_FALSE(_ads->CustomAdInitialized()) << c.name;
    _ads->DisplayBanner();
    StepSeconds(1.5);
    EXPECT_EQ(Dumped("banner"), "\"network\"") << c.name;
    EXPECT_EQ(FeedRequests() - before, Withheld(c.range, c.optedOut) ? 0u : 1u)
        << c.name << ": the device's description stays home when the banner is withheld";
  }
}

TEST_F(AdFeedTest, AFirstStartAsksForTheFeedOnlyAfterTheGateHasAnswered) {
  for (const AgeRangeType answer : {AgeRangeType::EighteenAndOlder, AgeRangeType::YoungerThanThirteen}) {
    NewEngine();
    BuildAds(AgeRangeType::None, "fill", {"10.0.0.7"}, _server.Url("/ad?d={dataobject}&p=u&size=320x50&type=0"));
    const std::size_t before = FeedRequests();
    StepSeconds(2.0);
    EXPECT_EQ(FeedRequests(), before) << "nothing goes out while the gate is unanswered";
    _privacy->SetAgeRange(answer);
    // The adult's round ends at the first request. Under 13 none comes, so all 3000 rounds pass,
    // at least 3 s, before the count is compared.
    for (int i = 0; i < 3000 && FeedRequests() == before; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(FeedRequests(), before + (answer == AgeRangeType::EighteenAndOlder ? 1 : 0));
  }
}

}  // namespace
}  // namespace adtest
