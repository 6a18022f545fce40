// The desktop network's banner: a test banner drawn at its position once loaded,
// while shown. It is shown from the start, as a real banner is, until Hide.
#pragma once

#include "engine/core/game_object.h"
#include "engine/sdk/ads/banner_view.h"
#include "engine/sdk/ads/desktop_ad.h"

namespace engine {

class DesktopBannerView : public BannerView, public DesktopAd {
 public:
  DesktopBannerView(DesktopAdNetwork& network, std::string adUnitId, Handle<GameObject> picture);
  ~DesktopBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Raise(EventType event) override;

  // Loaded and shown: the test banner is on screen.
  bool Visible() const { return State() == StateType::Loaded && _shown; }

 private:
  void UpdatePicture();

  std::string _adUnitId;
  Handle<GameObject> _picture;
  bool _shown = true;
};

}  // namespace engine
