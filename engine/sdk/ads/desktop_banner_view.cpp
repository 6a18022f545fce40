/*
 * Keeps a ready-made overlay object active while the ad is loaded and shown: loads, Show, Hide and
 * raised events all end in UpdatePicture.
 */
#include "engine/sdk/ads/desktop_banner_view.h"

namespace engine {

DesktopBannerView::DesktopBannerView(DesktopAdNetwork& network, std::string adUnitId, Handle<GameObject> picture)
    : DesktopAd(network, "banner"), _adUnitId(std::move(adUnitId)), _picture(picture) {}

DesktopBannerView::~DesktopBannerView() {
  if (GameObject* picture = _picture.Get()) GameObject::Destroy(*picture);
}

void DesktopBannerView::LoadAd(const AdRequest& request) {
  BeginLoad(request, _adUnitId);
  UpdatePicture();
}

void DesktopBannerView::Show() {
  _shown = true;
  UpdatePicture();
}

void DesktopBannerView::Hide() {
  _shown = false;
  UpdatePicture();
}

void DesktopBannerView::Raise(EventType event) {
  // Updated before the listeners run, so they find the picture already matching the new state.
  UpdatePicture();
  if (event == EventType::Loaded) _onAdLoaded.Invoke();
}

void DesktopBannerView::UpdatePicture() {
  GameObject* picture = _picture.Get();
  if (picture != nullptr && picture->ActiveSelf() != Visible()) picture->SetActive(Visible());
}

}  // namespace engine
