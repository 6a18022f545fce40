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

bool Succeeded(const WebRequest& request) {
  return !request.IsNetworkError() && !request.IsHttpError() && request.ResponseCode() == 200;
}

}  // namespace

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
  if (content_) GameObject::Destroy(content_->gameObject());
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
  button.OnClick().AddListener(Handle<Object>(this), [this] { Press(); });
  auto& text = GameObject::CreateUI("Text", &content).AddComponent<Label>();
  RectTransform& textRect = *text.gameObject().rectTransform();
  textRect.SetAnchors({0, 0}, {1, 1});
  textRect.SetSizeDelta({-8, -4});
  text.SetFontSize(14);
  text.SetColor(kTextColor);
  text.SetAlignment(Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle);
  text.SetWordWrap(true);
  text.SetRaycastTarget(false);
  content_ = Handle<RectTransform>(&content);
  picture_ = Handle<Image>(&paper);
  text_ = Handle<Label>(&text);
}

void WebView::LoadURL(const std::string& url) {
  if (request_ && !request_->IsDone()) NetworkSystem::Client().Cancel(*request_);
  pageReady_ = false;
  pageFailed_ = false;
  page_ = {};
  UpdateContent();
  request_ = NetworkSystem::Client().Get(url, Limits(kMaxPageBytes), Handle<Object>(this),
                                         [this](const WebRequest& request) { PageArrived(request); });
}

void WebView::PageArrived(const WebRequest& request) {
  if (!Succeeded(request)) {
    Log::Warning(fmt::format("Web view: the page {} did not load ({})", UrlSafety::Printable(request.Url()),
                             request.IsNetworkError() ? request.Error() : fmt::format("status {}", request.ResponseCode())));
    pageFailed_ = true;
    return;
  }
  page_ = BannerPage::Parse(request.Text(), request.Url());
  if (page_.pictureUrl.empty() && page_.text.find_first_not_of(" \t\r\n") == std::string::npos) {
    // Neither a picture nor a word: an empty sheet is no banner.
    Log::Warning(fmt::format("Web view: the page {} has nothing to show", UrlSafety::Printable(request.Url())));
    pageFailed_ = true;
    return;
  }
  if (page_.pictureUrl.empty()) {
    if (text_) text_->SetText(page_.text);
    pageReady_ = true;
    UpdateContent();
    return;
  }
  WebRequestOptions options = Limits(kMaxPictureBytes);
  // Checked and decoded on the web stack's own thread.
  options.pictureMaxPixels = kMaxPicturePixels;
  request_ = NetworkSystem::Client().Get(page_.pictureUrl, options, Handle<Object>(this),
                                         [this](const WebRequest& picture) { PictureArrived(picture); });
}

void WebView::PictureArrived(const WebRequest& request) {
  if (!Succeeded(request)) {
    Log::Warning(fmt::format("Web view: the picture {} did not load", UrlSafety::Printable(request.Url())));
    pageFailed_ = true;
    return;
  }
  if (!request.HasPicture()) {
    Log::Warning(fmt::format("Web view: the picture {} does not decode: {}", UrlSafety::Printable(request.Url()),
                             request.PictureError()));
    pageFailed_ = true;
    return;
  }
  // The request is ours: its pixels move to the sprite rather than being copied.
  PixelBuffer pixels = request_.get() == &request ? request_->TakePicture() : request.Picture();
  if (picture_) picture_->SetSprite(Sprite::FromPixels(std::move(pixels)));
  if (text_) text_->SetText("");
  pageReady_ = true;
  UpdateContent();
}

bool WebView::Visible() const { return Enabled() && shown_ && pageReady_; }

void WebView::UpdateContent() {
  if (!content_) return;
  GameObject& object = content_->gameObject();
  if (object.ActiveSelf() != Visible()) object.SetActive(Visible());
}

void WebView::Show(bool fade, SlideEdge edge, float duration, Completion completion) {
  shown_ = true;
  UpdateContent();
  StopRoutine(transition_);
  SetAlpha(1.0f);
  SetOffset(0.0f);
  if (fade || edge != SlideEdge::None || completion)
    transition_ = StartRoutine(Transition(true, fade, edge, duration, std::move(completion)));
}

void WebView::Hide(bool fade, SlideEdge edge, float duration, Completion completion) {
  StopRoutine(transition_);
  if (!fade && edge == SlideEdge::None) {
    shown_ = false;
    UpdateContent();
    if (completion) transition_ = StartRoutine(Transition(false, false, edge, duration, std::move(completion)));
    return;
  }
  transition_ = StartRoutine(Transition(false, fade, edge, duration, std::move(completion)));
}

Routine WebView::Transition(bool showing, bool fade, SlideEdge edge, float duration, Completion completion) {
  slideEdge_ = edge;
  for (float passed = 0.0f; passed < duration; passed += Time::UnscaledDeltaTime()) {
    const float t = std::clamp(passed / duration, 0.0f, 1.0f);
    const float seen = showing ? t : 1.0f - t;
    if (fade) SetAlpha(seen);
    if (edge != SlideEdge::None) SetOffset(1.0f - seen);
    co_await NextFrame();
  }
  SetAlpha(1.0f);
  SetOffset(0.0f);
  if (!showing) {
    shown_ = false;
    UpdateContent();
  }
  if (completion) completion();
}

void WebView::SetAlpha(float alpha) {
  if (picture_) {
    Color color = picture_->GetColor();
    color.a = alpha;
    picture_->SetColor(color);
  }
  if (text_) {
    Color color = text_->GetColor();
    color.a = alpha;
    text_->SetColor(color);
  }
}

void WebView::SetOffset(float fraction) {
  if (!content_) return;
  const Vector2 size = content_->GetRect().Size();
  Vector2 offset{0, 0};
  switch (slideEdge_) {
    case SlideEdge::Top: offset.y = size.y * fraction; break;
    case SlideEdge::Bottom: offset.y = -size.y * fraction; break;
    case SlideEdge::Left: offset.x = -size.x * fraction; break;
    case SlideEdge::Right: offset.x = size.x * fraction; break;
    case SlideEdge::None: break;
  }
  content_->SetAnchoredPosition(offset);
}

void WebView::Press() {
  if (page_.linkUrl.empty()) return;
  if (!openLinksExternally_) {
    Log::Warning("Web view: links open only in the external browser, which is switched off");
    return;
  }
  // The page is the server's: its link may be any web page, or a plain mail with a subject and a body.
  Application::OpenServerURL(page_.linkUrl, {});
}

}  // namespace engine
