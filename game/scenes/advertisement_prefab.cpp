/*
 * Builds the ad canvas and its banner under the controller's object, then gives the AdController a
 * handle to the banner.
 */
#include "game/scenes/advertisement_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/sdk/ads/ad_position.h"
#include "engine/sdk/web_view/web_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ads/ad_controller.h"

namespace game {

void AdvertisementPrefab::Build(engine::GameObject& controllerObject) {
  auto* controller = controllerObject.GetComponent<AdController>();
  // Without an AdController nothing is built, so the object gets neither the canvas nor the web
  // view.
  if (controller == nullptr) return;
  engine::GameObject& canvas = engine::GameObject::CreateUI(kCanvasName, &controllerObject.transform());
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  canvas.AddComponent<engine::CanvasScaler>();
  // Only a sized rectangle: no image or other component is added to it here.
  engine::RectTransform& banner = *engine::GameObject::CreateUI(kCustomBannerName, &canvas.transform()).rectTransform();
  const engine::AdSize size = engine::AdSize::Banner();
  banner.SetSizeDelta({static_cast<float>(size.width), static_cast<float>(size.height)});
  controllerObject.AddComponent<engine::WebView>();
  controller->_customBannerAdvertisementGameObject = engine::Handle<engine::GameObject>(&banner.gameObject());
}

}  // namespace game
