/*
 * Keeps the banner's picture in step with its load state and with Show and Hide, by ending each
 * change in UpdatePicture.
 */
#include "engine/sdk/ads/desktop_banner_view.h"

namespace engine {

DesktopBannerView::DesktopBannerView(DesktopAdNetwork& network, std::string adUnitId, Handle<GameObject> picture)
    : DesktopAd(network, "banner"), adUnitId_(std::move(adUnitId)), picture_(picture) {}

DesktopBannerView::~DesktopBannerView() {
  if (GameObject* picture = picture_.Get()) GameObject::Destroy(*picture);
}

void DesktopBannerView::LoadAd(const AdRequest& request) {
  BeginLoad(request, adUnitId_);
  // A reload leaves the Loaded state, so the picture goes until the new answer.
  UpdatePicture();
}

void DesktopBannerView::Show() {
  shown_ = true;
  UpdatePicture();
}

void DesktopBannerView::Hide() {
  shown_ = false;
  UpdatePicture();
}

void DesktopBannerView::Raise(EventType event) {
  // Runs before the listeners, so they find the picture already up to date.
  UpdatePicture();
  if (event == EventType::Loaded) onAdLoaded_.Invoke();
}

void DesktopBannerView::UpdatePicture() {
  GameObject* picture = picture_.Get();
  if (picture != nullptr && picture->ActiveSelf() != Visible()) picture->SetActive(Visible());
}

}  // namespace engine
