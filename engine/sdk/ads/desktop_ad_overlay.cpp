/*
 * Builds the canvas the test ads are drawn on: two full-window ads made once and then shown or
 * hidden, and a new banner object for each MakeBanner call. The canvas is made when first needed,
 * and the public calls that touch its contents go through Canvas() to ensure that. Sizes are in
 * density-independent units, which the canvas scaler turns into pixels. Button presses leave
 * through the callbacks in _actions; the overlay itself does not decide when an ad closes.
 */
#include "engine/sdk/ads/desktop_ad_overlay.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/platform/display_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

constexpr Color kBannerColor{0.96f, 0.96f, 0.9f, 1.0f};
constexpr Color kBannerEdge{0.1f, 0.45f, 0.9f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
// Opaque, as a real full-window ad is: nothing of the game shows through.
constexpr Color kFullWindowColor{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Color kCreativeColor{0.13f, 0.15f, 0.22f, 1.0f};
constexpr Color kPaper{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kButtonColor{0.1f, 0.45f, 0.9f, 1.0f};
// A phone's baseline density: 160 pixels per inch is one pixel per dp.
constexpr float kBaselineDpi = 160.0f;

// Creates a UI child and lays it out. With both anchors on one point, size is the element's own
// size; with anchors {0, 0} and {1, 1} it is added to the parent's, so {0, 0} fills the parent and
// {-6, -6} leaves 3 units free on each side.
RectTransform& Place(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 size, Vector2 position = {0, 0}) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// Full-window backgrounds and buttons pass true for catchesTaps; banners and decoration pass
// false.
Image& Paint(RectTransform& rect, Color color, bool catchesTaps) {
  auto& image = rect.gameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(catchesTaps);
  return image;
}

Label& Write(RectTransform& rect, std::string_view text, float size, Color color) {
  auto& label = rect.gameObject().AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetColor(color);
  label.SetAlignment(Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle);
  label.SetWordWrap(true);
  // Captions lie on top of buttons, so a label that caught taps would keep them from the button
  // beneath.
  label.SetRaycastTarget(false);
  return label;
}

// The image comes first because the button needs it as its target graphic. The listener is tied to
// a handle of the button's own object.
Button& MakeButton(RectTransform& rect, Color color, const std::function<void()>& onClick) {
  Image& face = Paint(rect, color, true);
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&face);
  button.OnClick().AddListener(Handle<Object>(&rect.gameObject()), onClick);
  return button;
}

// At 320 pixels per inch the scale is 2, so a 320 x 50 banner covers 640 x 100 pixels.
float DpScale() {
  const float dpi = DisplayInfo::Current().dpi;
  // An output that does not say its density is drawn at the baseline.
  return dpi > 0.0f ? dpi / kBaselineDpi : 1.0f;
}

}  // namespace

// Also the way other methods make sure that the handles filled by Build are set.
RectTransform& DesktopAdOverlay::Canvas() {
  if (!_canvas) Build();
  return *_canvas->rectTransform();
}

void DesktopAdOverlay::Build() {
  GameObject& root = GameObject::CreateUI(kCanvasName);
  root.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.SetConstantScaleFactor(DpScale());
  _scaler = Handle<CanvasScaler>(&scaler);
  // Keeps the ads' canvas through scene changes, since ads may outlive the scene that asked for
  // them.
  GameObject::DontDestroyOnLoad(root);
  _canvas = Handle<GameObject>(&root);
  RectTransform& canvas = *root.rectTransform();
  _interstitial = Handle<GameObject>(&BuildFullWindow(canvas, kInterstitialName, "Test Ad\nInterstitial",
                                                      kInterstitialCloseButton, _actions.interstitialClosed));
  // A child of the interstitial's window, so it is shown and hidden with it.
  RectTransform& visit = Place(kInterstitialVisitButton, _interstitial->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0.5f, 0.5f}, {240, 48}, {0, -80});
  MakeButton(visit, kButtonColor, _actions.interstitialVisited);
  Write(Place("Caption", visit, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}), "Visit advertiser", 18, kPaper);
  GameObject& video = BuildFullWindow(canvas, kRewardVideoName, "Test Ad\nReward Video", kRewardVideoCloseButton,
                                      _actions.rewardVideoClosed);
  _rewardVideo = Handle<GameObject>(&video);
  RectTransform& line =
      Place("Countdown", video.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {0, -80});
  // Empty until SetRewardVideoText fills it; the handle is kept for that.
  _rewardVideoText = Handle<Label>(&Write(line, "", 20, kPaper));
  // Both windows are hidden only once they are complete, and stay so until an ad is shown.
  _interstitial->SetActive(false);
  _rewardVideo->SetActive(false);
}

// Builds the parts both full-window ads share and returns the window, to which Build adds what
// differs: a visit button or a countdown line.
GameObject& DesktopAdOverlay::BuildFullWindow(RectTransform& canvas, const char* name, const char* title,
                                              const char* closeName, const std::function<void()>& onClose) {
  RectTransform& window = Place(name, canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  // Catches taps over the whole window, so those that miss a button do not reach the game behind.
  Paint(window, kFullWindowColor, true);
  // The advertiser's creative: a card that holds the title and what goes under it.
  RectTransform& card = Place("Creative", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {340, 300}, {0, -10});
  Paint(card, kBannerEdge, false);
  // Inset by 3 units on each side, so the card's edge colour shows around it as a frame.
  Paint(Place("Face", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-6, -6}), kCreativeColor, false);
  // A child of the window made after the card, so it is drawn over it.
  Write(Place("Title", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, {0, 60}), title, 28, kPaper);
  // A finger's width at the least (48 points each way), as the stores ask of a close control.
  RectTransform& close = Place(closeName, window, {1, 1}, {1, 1}, {1, 1}, {120, 56}, {-12, -12});
  // Only calls back; the window is hidden later through SetInterstitialShown or
  // SetRewardVideoShown.
  MakeButton(close, kButtonColor, onClose);
  Write(Place("Caption", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}), "Close", 20, kPaper);
  return window.gameObject();
}

Handle<GameObject> DesktopAdOverlay::MakeBanner(AdSize size, AdPosition position) {
  const AdAnchor anchor = AdAnchor::Of(position);
  // One point serves as both anchors and the pivot. For BottomRight it is (1, 0), which puts the
  // banner's bottom-right corner on the screen's, whatever the banner's size.
  const Vector2 point{anchor.x, anchor.y};
  RectTransform& banner = Place(kBannerName, Canvas(), point, point, point,
                               {static_cast<float>(size.width), static_cast<float>(size.height)});
  Paint(banner, kBannerEdge, false);
  // Leaves 2 units of the edge colour on each side.
  RectTransform& face = Place("Face", banner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, -4});
  Paint(face, kBannerColor, false);
  Write(Place("Caption", face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}),
        fmt::format("Test Ad {}x{}", size.width, size.height), 16, kInk);
  // Full-window ads stay above every banner.
  banner.SetAsFirstSibling();
  // Starts hidden; whoever holds the returned handle turns it on. The overlay keeps no list of its
  // banners.
  banner.gameObject().SetActive(false);
  return Handle<GameObject>(&banner.gameObject());
}

void DesktopAdOverlay::SetInterstitialShown(bool shown) {
  // Builds the windows if this is the first call; before that _interstitial refers to nothing.
  Canvas();
  _interstitial->SetActive(shown);
}

void DesktopAdOverlay::SetRewardVideoShown(bool shown) {
  Canvas();
  _rewardVideo->SetActive(shown);
}

void DesktopAdOverlay::SetRewardVideoText(const std::string& text) {
  Canvas();
  _rewardVideoText->SetText(text);
}

void DesktopAdOverlay::UpdateScale() {
  // There is no scaler before Build, and this call does not force one, so ticking without ads
  // creates no canvas. Reading the density on each call lets a change of display take effect.
  if (CanvasScaler* scaler = _scaler.Get()) scaler->SetConstantScaleFactor(DpScale());
}

}  // namespace engine
