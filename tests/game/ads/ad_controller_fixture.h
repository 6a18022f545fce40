// The ad controller in the screen stack's world (ScreenTest): the save record,
// the screen controller with stand-in screens and both dialogs, the game
// controller, the privacy controller at a chosen range, an online network
// interface, the device's addresses answered at once, and the desktop ad
// network in test mode (loads fill after 1 s, videos play 2 s) unless told
// otherwise. Frames are 1/60 s.
#pragma once

#include <net/if.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/platform/host_address_query.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/sdk/ads/desktop_ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ad_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/advertisement_prefab.h"
#include "game/services/game_controller.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace adtest {

using AgeRangeType = game::UIPrivacyController::AgeRangeType;
using RewardType = game::AdController::RewardBasedVideoAdType;
using UIType = game::UIController::UIType;

// Builds a running ad controller for the tests and gives them handles to drive it. Configure puts
// the ad settings in place; BuildAds then creates the controllers with waking deferred, overrides
// the address lookup and the feed address, and steps one frame. Tap and Dumped act on the result
// and read it back. The settings are global to the process, so the tear-down resets them. BuildAds
// has to run before _ads or _privacy is used.
class AdControllerTest : public screentest::ScreenTest {
 protected:
  void TearDown() override {
    ScreenTest::TearDown();
    engine::Settings::SetCurrent(engine::Settings());
  }

  // Replaces the whole settings object, so values set earlier do not carry over. An ASSERT needs a
  // void function, and when it fails it leaves this function alone, not the test.
  static void Configure(const char* fill) {
    engine::Settings settings;
    ASSERT_TRUE(settings.Set("adTestFill", std::string(fill)).Ok());
    ASSERT_TRUE(settings.Set("adTestLoadSeconds", 1.0).Ok());
    ASSERT_TRUE(settings.Set("rewardVideoSeconds", 2.0).Ok());
    engine::Settings::SetCurrent(std::move(settings));
  }

  // The world; `feedTemplate` empty keeps the settings' (unreachable) server.
  void BuildAds(AgeRangeType range = AgeRangeType::EighteenAndOlder, const char* fill = "fill",
                std::vector<std::string> addresses = {"10.0.0.7"}, std::string feedTemplate = {},
                bool optedOut = false) {
    Configure(fill);
    Online(true);
    {
      // Holds the components' waking back until the brace closes, so that the lookup and the feed
      // address below are in place before the controller starts.
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      Build({UIType::Game, UIType::MainMenu, UIType::Pause, UIType::GameContinue, UIType::GameOver});
      engine::GameObject& object = engine::GameObject::Create("Ad Controller");
      _ads = &object.AddComponent<game::AdController>();
      // Both lambdas copy the addresses, since the query can outlast this call and answers on a
      // thread of its own.
      _ads->_hostAddressQuery = [addresses] {
        return engine::HostAddressQuery::Start([addresses] {
          return engine::Outcome<engine::HostAddressQuery::Addresses>::Success(addresses);
        });
      };
      if (!feedTemplate.empty()) _ads->_feedBaseURL = feedTemplate;
      game::AdvertisementPrefab::Build(object);
      _privacy = &engine::GameObject::Create("Privacy").AddComponent<game::UIPrivacyController>();
    }
    // Set before the step below, so that frame already runs with this range and opt-out.
    _privacy->SetAgeRange(range);
    Record().CCPAComplianceEnabled = optedOut;
    Step();
  }

  // Offline keeps the interface listed but with no flag set, neither up nor running.
  void Online(bool online) {
    _engine->SetService<engine::Reachability>(std::make_unique<engine::Reachability>(
        [online] {
          engine::Reachability::InterfaceAddress address;
          address.interfaceName = "eth0";
          address.flags = online ? (IFF_UP | IFF_RUNNING) : 0u;
          address.family = AF_INET;
          address.address = {10, 0, 0, 7};
          return std::vector<engine::Reachability::InterfaceAddress>{address};
        },
        std::chrono::milliseconds(0)));
  }

  static void Tap(const char* name) {
    engine::GameObject* object = engine::UiQuery::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->OnClick().Invoke();
  }

  // A string field comes back as JSON with its quotes on; an unknown field gives a text that no
  // state matches.
  std::string Dumped(const char* field) {
    const engine::DumpValue* value = engine::DumpRegistry::Current().Read(field);
    return value != nullptr ? value->ToJson() : "<missing>";
  }

  game::SaveGameData& Record() { return game::SaveGameController::Instance->SaveGameData(); }

  game::AdController* _ads = nullptr;
  game::UIPrivacyController* _privacy = nullptr;
};

}  // namespace adtest
