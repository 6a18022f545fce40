// The desktop web view against a local server: a page's picture or text shows
// in the banner rectangle once the view is enabled and shown, a press opens the
// page's link outside through the URL checks, and a page that does not load
// shows nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/application.h"
#include "engine/sdk/web_view/web_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/support/local_http_server.h"

namespace {

using Route = testsupport::LocalHttpServer::Route;

// A 1 x 1 PNG.
const std::string kPicture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00"
    "\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xfc\xcf\xc0\xf0\x1f\x00\x05\x05\x02\x00\x5f\xc8"
    "\xf1\xd2\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// Each test gets its own engine, server and view. The engine is declared first, so it exists
// before SetUp creates objects in it and outlives the server.
class WebViewTest : public ::testing::Test {
 protected:
  // The opener is replaced by one that records addresses, so a press starts no real browser and
  // tests can read what got through the checks. The view sits on its own object and is only
  // pointed at the banner rectangle under the canvas.
  void SetUp() override {
    engine::Application::SetUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return true;
    });
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    _banner = engine::GameObject::CreateUI("Banner", &canvas.transform()).rectTransform();
    _banner->SetSizeDelta({320, 50});
    _view = &engine::GameObject::Create("Host").AddComponent<engine::WebView>();
    _view->SetReferenceRectTransform(*_banner);
    _view->SetOpenLinksInExternalBrowser(true);
  }

  // Frames until the page (and its picture) are in or the server has been asked `requests` times.
  void Load(const std::string& path, std::size_t requests) {
    // Loading goes on between frames, so the loop both steps the engine and sleeps a millisecond
    // for the server to answer. It gives up after 5000 frames, which is at least five seconds.
    _view->LoadURL(_server.Url(path));
    for (int frame = 0; frame < 5000 && !_view->PageReady(); ++frame) {
      _engine.Step(1.0 / 60.0);
      // This exit is for pages that never become ready. A request being counted does not mean its
      // answer has been handled, so at least 202 frames run first. The server's count covers the
      // whole test, so `requests` is a running total and not the number for this load.
      if (_server.Requests().size() >= requests && frame > 200) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _engine.Step(1.0 / 60.0);
  }

  // A missing content object and an inactive one, or one under an inactive parent, all count as
  // not shown.
  bool ContentShown() const {
    engine::GameObject* content = engine::GameObject::Find(engine::WebView::kContentName);
    return content != nullptr && content->ActiveInHierarchy();
  }

  engine::Engine _engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
  testsupport::LocalHttpServer _server;
  engine::RectTransform* _banner = nullptr;
  engine::WebView* _view = nullptr;
  std::vector<std::string> _opened;
};

// A loaded page alone draws nothing: the picture is in place before Show, and the content appears
// only after it. Disabling hides the content, and enabling the view again lets a press open the
// link without another load.
TEST_F(WebViewTest, APicturePageShowsItsPictureWhileEnabledAndShown) {
  _server.SetRoute("/ad", Route::Ok(R"(<a href="https://shop.example.com/game"><img src="/banner.png"></a>)"));
  _server.SetRoute("/banner.png", Route::Ok(kPicture));
  Load("/ad", 2);
  ASSERT_TRUE(_view->PageReady());
  // Nothing is shown yet at this point, so the search is told to include inactive children.
  EXPECT_NE(_banner->gameObject().GetComponentInChildren<engine::Image>(true)->Sprite(), nullptr);
  EXPECT_FALSE(ContentShown()) << "not shown yet";
  _view->Show(false, engine::WebView::SlideEdge::None, 0.4f);
  EXPECT_TRUE(ContentShown());
  _view->SetEnabled(false);
  EXPECT_FALSE(ContentShown()) << "a disabled view draws nothing";
  _view->SetEnabled(true);
  _view->Press();
  EXPECT_EQ(_opened, std::vector<std::string>{"https://shop.example.com/game"});
}

// The page names no picture, so one request completes it. Text from both elements is joined, with
// the space between the tags kept as one.
TEST_F(WebViewTest, APageWithoutAPictureShowsItsText) {
  _server.SetRoute("/ad", Route::Ok("<html><body><h1>Neon Run</h1> <p>Play now</p></body></html>"));
  Load("/ad", 1);
  ASSERT_TRUE(_view->PageReady());
  EXPECT_EQ(_view->Page().text, "Neon Run Play now");
}

// A page answer, a picture answer and the number of requests this case adds to the server's count.
// The first two cases fail at the page, so their picture route is never needed.
struct FailureCase {
  const char* name;
  Route page;
  Route picture;
  std::size_t requests;  // the page, and its picture when it names one
};

TEST_F(WebViewTest, APageOrPictureThatFailsShowsNothing) {
  const FailureCase cases[] = {
      {"404 page", Route::Status(404, "gone"), Route::Ok(kPicture), 1},
      {"204 page", Route::Status(204), Route::Ok(kPicture), 1},
      {"picture that is no picture", Route::Ok(R"(<img src="/banner.png">)"), Route::Ok("not a png"), 2},
      {"missing picture", Route::Ok(R"(<img src="/banner.png">)"), Route::Status(404), 2},
  };
  for (const FailureCase& c : cases) {
    _server.SetRoute("/ad", c.page);
    _server.SetRoute("/banner.png", c.picture);
    // The same server serves all cases, so each waits for its own requests on top of the earlier
    // ones: the totals run 1, 2, 4 and 6. Without this offset later cases could stop waiting
    // before their picture was asked for.
    const std::size_t before = _server.Requests().size();
    Load("/ad", before + c.requests);
    // Show is called even though the load failed, so hidden content is due to the failure and not
    // to a view that was never shown.
    _view->Show(false, engine::WebView::SlideEdge::None, 0.0f);
    EXPECT_FALSE(_view->PageReady()) << c.name;
    EXPECT_FALSE(ContentShown()) << c.name;
  }
}

TEST_F(WebViewTest, ALinkOpensOnlyInTheExternalBrowserAndOnlyIfItPassesTheChecks) {
  _server.SetRoute("/ad", Route::Ok(R"(<a href="https://shop.example.com/a b">Go</a>)"));
  Load("/ad", 1);
  _view->Press();
  EXPECT_TRUE(_opened.empty()) << "a space makes the address malformed";
  // This address is well formed and opens in the picture test, so here only the switched-off
  // setting can hold it back. The total of 2 counts the first page's request too.
  _server.SetRoute("/ad2", Route::Ok(R"(<a href="https://shop.example.com/game">Go</a>)"));
  Load("/ad2", 2);
  _view->SetOpenLinksInExternalBrowser(false);
  _view->Press();
  EXPECT_TRUE(_opened.empty());
}

// A mail link on the server's page opens only as a plain mail: a subject and a
// body, nothing the mail program would attach or send to others.
TEST_F(WebViewTest, AMailLinkOpensOnlyWithASubjectAndABody) {
  // The link is judged as a whole: one header other than subject or body stops it from opening,
  // and is not merely dropped from the address.
  struct Case {
    const char* href;
    bool opens;
  } const cases[] = {
      {"mailto:help@shop.example.com?subject=Hi&amp;body=Hello", false},  // "amp;body" is no header of ours
      {"mailto:help@shop.example.com?subject=Hi&body=Hello", true},
      {"mailto:help@shop.example.com?subject=Hi&attach=/etc/passwd", false},
      {"mailto:help@shop.example.com?cc=everyone@example.com", false},
  };
  int page = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.href);
    // Cleared for each case, so the size checked at the end counts this press alone.
    _opened.clear();
    const std::string path = "/mail" + std::to_string(++page);
    _server.SetRoute(path, Route::Ok(std::string("<a href=\"") + c.href + "\">Mail us</a>"));
    const std::size_t before = _server.Requests().size();
    Load(path, before + 1);
    // An unloaded page would open nothing either, so the refused cases prove something only once
    // the page is ready.
    ASSERT_TRUE(_view->PageReady());
    _view->Press();
    EXPECT_EQ(_opened.size(), c.opens ? 1u : 0u);
  }
}

}  // namespace
