// The embedded web view's desktop form: a component that loads a page through
// the engine's WebClient and renders what a banner page holds inside its
// reference rectangle — the picture the page names (fetched and decoded), or
// else the page's text — and, when pressed, opens the page's link in the
// external browser through Application::OpenURL's checks.
//
// The switches of the phone's web view (scroll bars, the HTTP-authentication
// pop-up, the long-press callout, bouncing, window resizing, drag interaction,
// back-button navigation) are kept and reported; the desktop form has none of
// those things to show, so nothing is drawn for them. Links open only in the
// external browser: with that switched off a press opens nothing.
//
// Shown exactly while the component is enabled, Show was the last of Show and
// Hide, and a page has arrived. Every request is bounded (WebRequestOptions);
// pages and pictures that are too large, fail, or do not decode show nothing,
// and neither does a page with no picture and no text.
// Main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/net/web_request_options.h"
#include "engine/sdk/web_view/banner_page.h"

namespace engine {

class Button;
class Image;
class Label;
class RectTransform;
class WebRequest;

class WebView : public Component {
 public:
  enum class SlideEdge { None = 0, Top, Bottom, Left, Right };
  using Completion = std::function<void()>;

  static constexpr const char* kContentName = "Web View Content";
  static constexpr std::size_t kMaxPageBytes = std::size_t{256} * 1024;
  static constexpr std::size_t kMaxPictureBytes = std::size_t{2} * 1024 * 1024;
  static constexpr std::size_t kMaxPicturePixels = std::size_t{1024} * 1024;

  // The rectangle whose screen area the view covers; its content is made below it.
  void SetReferenceRectTransform(RectTransform& rect);

  void SetHorizontalScrollBarEnabled(bool on) { _horizontalScrollBar = on; }
  void SetVerticalScrollBarEnabled(bool on) { _verticalScrollBar = on; }
  void SetShowHttpAuthPopUpWindow(bool on) { _httpAuthPopUp = on; }
  void SetCalloutEnabled(bool on) { _callout = on; }
  void SetBouncesEnabled(bool on) { _bounces = on; }
  void SetAllowUserResizing(bool on) { _userResizing = on; }
  void SetDragInteractionEnabled(bool on) { _dragInteraction = on; }
  void SetBackButtonEnabled(bool on) { _backButton = on; }
  void SetOpenLinksInExternalBrowser(bool on) { _openLinksExternally = on; }
  bool OpenLinksInExternalBrowser() const { return _openLinksExternally; }

  // Starts loading `url`; a page still loading is dropped.
  void LoadURL(const std::string& url);
  // Show or hide over `duration` real seconds, fading and/or sliding in from
  // or out to `edge`; `completion` runs at the end.
  void Show(bool fade, SlideEdge edge, float duration, Completion completion = {});
  void Hide(bool fade, SlideEdge edge, float duration, Completion completion = {});

  bool PageReady() const { return _pageReady; }
  // The last page asked for will show nothing: it, or its picture, failed, or it holds neither picture nor text.
  bool PageFailed() const { return _pageFailed; }
  bool Visible() const;
  const BannerPage& Page() const { return _page; }
  // The press: opens the page's link outside, when allowed.
  void Press();

 protected:
  void OnEnable() override { UpdateContent(); }
  void OnDisable() override { UpdateContent(); }

 private:
  void BuildContent(RectTransform& rect);
  void PageArrived(const WebRequest& request);
  void PictureArrived(const WebRequest& request);
  void UpdateContent();
  void SetAlpha(float alpha);
  void SetOffset(float fraction);
  Routine Transition(bool showing, bool fade, SlideEdge edge, float duration, Completion completion);
  static WebRequestOptions Limits(std::size_t maxBytes);

  Handle<RectTransform> _content;
  Handle<Image> _picture;
  Handle<Label> _text;
  std::shared_ptr<WebRequest> _request;
  BannerPage _page;
  bool _pageReady = false;
  bool _pageFailed = false;
  bool _shown = false;
  SlideEdge _slideEdge = SlideEdge::None;
  RoutineHandle _transition;
  bool _horizontalScrollBar = true;
  bool _verticalScrollBar = true;
  bool _httpAuthPopUp = true;
  bool _callout = true;
  bool _bounces = true;
  bool _userResizing = true;
  bool _dragInteraction = true;
  bool _backButton = true;
  bool _openLinksExternally = false;
};

}  // namespace engine
