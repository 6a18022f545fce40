/*
 * Fetches a banner page, then its picture if it names one, and shows the result as a clickable
 * sheet under a reference rectangle. LoadURL leads to PageArrived and, for a page with a picture,
 * on to PictureArrived; both requests go through _request. Loading and showing run independently
 * and meet in Visible(), so whichever changes calls UpdateContent to switch the content object on
 * or off. Show and Hide share one Transition routine, which moves alpha and offset frame by frame.
 */
#include "engine/sdk/web_view/web_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/net/network_system.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/url_safety.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

constexpr Color kTextColor{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Color kPaper{1.0f, 1.0f, 1.0f, 1.0f};

// Only status 200 counts: a 204, for instance, is no HTTP error but is still treated as a failure
// here.
bool Succeeded(const WebRequest& request) {
  return !request.IsNetworkError() && !request.IsHttpError() && request.ResponseCode() == 200;
}

}  // namespace

// Page and picture share these limits apart from the body size. The times apply to each request
// separately, so a page followed by its picture may take about 30 seconds in all.
WebRequestOptions WebView::Limits(std::size_t maxBytes) {
  WebRequestOptions options;
  options.connectTimeout = std::chrono::seconds(10);
  options.totalTimeout = std::chrono::seconds(15);
  options.lowSpeedTime = std::chrono::seconds(5);
  options.maxBodyBytes = maxBytes;
  // The page is the ad server's feed, which names the device: never over plain
  // http outside a loopback test server, and never redirected off https.
  options.secureOnly = true;
  return options;
}

void WebView::SetReferenceRectTransform(RectTransform& rect) {
  if (_content) GameObject::Destroy(_content->gameObject());
  BuildContent(rect);
  UpdateContent();
}

void WebView::BuildContent(RectTransform& rect) {
  RectTransform& content = *GameObject::CreateUI(kContentName, &rect).rectTransform();
  content.SetAnchors({0, 0}, {1, 1});
  content.SetPivot({0.5f, 0.5f});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  auto& paper = content.gameObject().AddComponent<Image>();
  paper.SetColor(kPaper);
  paper.SetPreserveAspect(true);
  auto& button = content.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&paper);
  // The link is looked up when the press comes, so the listener made here serves whatever page is
  // loaded later.
  button.OnClick().AddListener(Handle<Object>(this), [this] { Press(); });
  auto& text = GameObject::CreateUI("Text", &content).AddComponent<Label>();
  RectTransform& textRect = *text.gameObject().rectTransform();
  textRect.SetAnchors({0, 0}, {1, 1});
  // The anchors stretch the label with the sheet, so this is a difference from the sheet's size: a
  // 320 x 50 sheet gives a 312 x 46 label.
  textRect.SetSizeDelta({-8, -4});
  text.SetFontSize(14);
  text.SetColor(kTextColor);
  text.SetAlignment(Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle);
  text.SetWordWrap(true);
  // The label covers most of the sheet; as a raycast target it would stand between the pointer and
  // the button's graphic.
  text.SetRaycastTarget(false);
  _content = Handle<RectTransform>(&content);
  _picture = Handle<Image>(&paper);
  _text = Handle<Label>(&text);
}

void WebView::LoadURL(const std::string& url) {
  if (_request && !_request->IsDone()) NetworkSystem::Client().Cancel(*_request);
  // Clearing the state before the new request hides the old banner at once, and the emptied link
  // makes Press do nothing meanwhile.
  _pageReady = false;
  _pageFailed = false;
  _page = {};
  UpdateContent();
  _request = NetworkSystem::Client().Get(url, Limits(kMaxPageBytes), Handle<Object>(this),
                                         [this](const WebRequest& request) { PageArrived(request); });
}

void WebView::PageArrived(const WebRequest& request) {
  if (!Succeeded(request)) {
    Log::Warning(fmt::format("Web view: the page {} did not load ({})", UrlSafety::Printable(request.Url()),
                             request.IsNetworkError() ? request.Error() : fmt::format("status {}", request.ResponseCode())));
    _pageFailed = true;
    return;
  }
  _page = BannerPage::Parse(request.Text(), request.Url());
  if (_page.pictureUrl.empty() && _page.text.find_first_not_of(" \t\r\n") == std::string::npos) {
    // Neither a picture nor a word: an empty sheet is no banner.
    Log::Warning(fmt::format("Web view: the page {} has nothing to show", UrlSafety::Printable(request.Url())));
    _pageFailed = true;
    return;
  }
  // Text needs no second request, so such a page is ready at once. With a picture, _pageReady
  // stays false until the picture has decoded.
  if (_page.pictureUrl.empty()) {
    if (_text) _text->SetText(_page.text);
    _pageReady = true;
    UpdateContent();
    return;
  }
  WebRequestOptions options = Limits(kMaxPictureBytes);
  // Checked and decoded on the web stack's own thread.
  options.pictureMaxPixels = kMaxPicturePixels;
  // Kept in the same _request, so a LoadURL during the picture's download cancels it just as it
  // would the page's.
  _request = NetworkSystem::Client().Get(_page.pictureUrl, options, Handle<Object>(this),
                                         [this](const WebRequest& picture) { PictureArrived(picture); });
}

void WebView::PictureArrived(const WebRequest& request) {
  if (!Succeeded(request)) {
    Log::Warning(fmt::format("Web view: the picture {} did not load", UrlSafety::Printable(request.Url())));
    _pageFailed = true;
    return;
  }
  if (!request.HasPicture()) {
    Log::Warning(fmt::format("Web view: the picture {} does not decode: {}", UrlSafety::Printable(request.Url()),
                             request.PictureError()));
    _pageFailed = true;
    return;
  }
  // The request is ours: its pixels move to the sprite rather than being copied.
  PixelBuffer pixels = _request.get() == &request ? _request->TakePicture() : request.Picture();
  if (_picture) _picture->SetSprite(Sprite::FromPixels(std::move(pixels)));
  // Removes the words an earlier text page may have left, which would otherwise lie over the
  // picture.
  if (_text) _text->SetText("");
  _pageReady = true;
  UpdateContent();
}

// Computed afresh on each call; a change to any of the three conditions reaches the screen only
// through UpdateContent.
bool WebView::Visible() const { return Enabled() && _shown && _pageReady; }

void WebView::UpdateContent() {
  if (!_content) return;
  GameObject& object = _content->gameObject();
  if (object.ActiveSelf() != Visible()) object.SetActive(Visible());
}

void WebView::Show(bool fade, SlideEdge edge, float duration, Completion completion) {
  _shown = true;
  UpdateContent();
  StopRoutine(_transition);
  SetAlpha(1.0f);
  SetOffset(0.0f);
  // A plain Show without a completion is finished already and needs no routine.
  if (fade || edge != SlideEdge::None || completion)
    _transition = StartRoutine(Transition(true, fade, edge, duration, std::move(completion)));
}

void WebView::Hide(bool fade, SlideEdge edge, float duration, Completion completion) {
  StopRoutine(_transition);
  // With no effect the content vanishes immediately, while the completion still waits out the full
  // duration.
  if (!fade && edge == SlideEdge::None) {
    _shown = false;
    UpdateContent();
    if (completion) _transition = StartRoutine(Transition(false, false, edge, duration, std::move(completion)));
    return;
  }
  _transition = StartRoutine(Transition(false, fade, edge, duration, std::move(completion)));
}

// Showing for 0.4 s from Top on a sheet 40 high: after 0.1 s, t and seen are 0.25, so the offset
// fraction is 0.75 and the sheet sits 30 above its place. With a duration of zero or less the loop
// is skipped, so nothing divides by it.
Routine WebView::Transition(bool showing, bool fade, SlideEdge edge, float duration, Completion completion) {
  // SetOffset reads the edge from this field, so it must be set before the first step.
  _slideEdge = edge;
  for (float passed = 0.0f; passed < duration; passed += Time::UnscaledDeltaTime()) {
    const float t = std::clamp(passed / duration, 0.0f, 1.0f);
    const float seen = showing ? t : 1.0f - t;
    if (fade) SetAlpha(seen);
    if (edge != SlideEdge::None) SetOffset(1.0f - seen);
    co_await NextFrame();
  }
  // The loop stops short of t = 1, so the end state is set here. When hiding, this happens in the
  // same step as switching the content off, with no frame in between.
  SetAlpha(1.0f);
  SetOffset(0.0f);
  if (!showing) {
    _shown = false;
    UpdateContent();
  }
  if (completion) completion();
}

void WebView::SetAlpha(float alpha) {
  if (_picture) {
    Color color = _picture->GetColor();
    color.a = alpha;
    _picture->SetColor(color);
  }
  if (_text) {
    Color color = _text->GetColor();
    color.a = alpha;
    _text->SetColor(color);
  }
}

// A fraction of 1 puts the content one full height or width beyond its edge, 0 in place whatever
// the edge.
void WebView::SetOffset(float fraction) {
  if (!_content) return;
  const Vector2 size = _content->GetRect().Size();
  Vector2 offset{0, 0};
  switch (_slideEdge) {
    case SlideEdge::Top: offset.y = size.y * fraction; break;
    case SlideEdge::Bottom: offset.y = -size.y * fraction; break;
    case SlideEdge::Left: offset.x = -size.x * fraction; break;
    case SlideEdge::Right: offset.x = size.x * fraction; break;
    case SlideEdge::None: break;
  }
  _content->SetAnchoredPosition(offset);
}

void WebView::Press() {
  if (_page.linkUrl.empty()) return;
  if (!_openLinksExternally) {
    Log::Warning("Web view: links open only in the external browser, which is switched off");
    return;
  }
  // The page is the server's: its link may be any web page, or a plain mail with a subject and a body.
  Application::OpenServerURL(_page.linkUrl, {});
}

}  // namespace engine
