// A banner on screen during play costs its frames nothing: the desktop
// network's test banner, loaded and shown over the running showcase, is drawn
// frame after frame without a heap allocation, and so is the network's own
// frame step with a reward video loaded and waiting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/settings.h"
#include "engine/render/render_system.h"
#include "engine/sdk/ads/ad_network_service.h"
#include "engine/sdk/ads/ad_request_builder.h"
#include "engine/sdk/ads/desktop_ad_overlay.h"
#include "tests/scenario/showcase_run.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using alloc_test::AllocationScope;
using alloc_test::CountingAllocator;

class AdBannerAllocationTest : public ::testing::Test, protected ShowcaseRun {
 protected:
  void SetUp() override {
    engine::Settings settings;
    ASSERT_TRUE(settings.Set("adTestFill", std::string("fill")).Ok());
    ASSERT_TRUE(settings.Set("adTestLoadSeconds", 0.2).Ok());
    engine::Settings::SetCurrent(std::move(settings));
    StartShowcase(30);
  }
  void TearDown() override {
    _banner.reset();
    StopShowcase();
    engine::Settings::SetCurrent(engine::Settings());
  }

  std::shared_ptr<engine::BannerView> _banner;
};

TEST_F(AdBannerAllocationTest, AShownBannerIsDrawnWithoutAllocating) {
  engine::AdNetwork& network = engine::AdNetworkService::Current();
  _banner = network.CreateBanner("unit", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  _banner->LoadAd(engine::AdRequestBuilder().Build());
  network.RewardBasedVideo().LoadAd(engine::AdRequestBuilder().Build(), "video");
  _banner->Show();
  _frontEnd->RunFrames(60);
  ASSERT_NE(engine::GameObject::Find(engine::DesktopAdOverlay::kBannerName), nullptr) << "the banner is on screen";
  const std::uint64_t drawnBefore = engine::RenderSystem::Get().FramesDrawn();
  AllocationScope scope;
  _frontEnd->RunFrames(60);
  EXPECT_EQ(scope.Stop(), 0u) << CountingAllocator::Report();
  EXPECT_EQ(engine::RenderSystem::Get().FramesDrawn(), drawnBefore + 60) << "every counted frame was drawn";
}

}  // namespace
