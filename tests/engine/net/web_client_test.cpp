// WebClient against a real HTTP server on 127.0.0.1: responses, errors,
// limits, redirects, refused schemes, completions, cancelling and shutdown.
#include "engine/net/web_client.h"

#include "engine/net/backend/curl/certificate_store.h"
#include "engine/net/backend/curl/curl_transfer.h"

#include "engine/core/game_object.h"
#include "engine/net/network_system.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/web_test_helpers.h"
#include "tests/support/local_http_server.h"
#include "tests/support/local_tls_server.h"

namespace {

using engine::WebClient;
using engine::WebRequest;
using engine::WebRequestOptions;
using Error = engine::WebRequest::NetworkErrorType;
using Server = testsupport::LocalHttpServer;
using Route = Server::Route;
using namespace std::chrono_literals;

// 4194304 bytes. It has to equal the client's own default for maxBodyBytes, because the tests at
// the cap and one byte above it leave that option unset.
constexpr std::size_t kDefaultCap = std::size_t{4} * 1024 * 1024;

// GoogleTest builds a new fixture for each test, so routes, recorded requests and the client's
// state do not carry over from one test to the next.
class WebClientTest : public ::testing::Test {
 protected:
  // Starts a GET and polls until it ends. It returns a value, so it can use EXPECT but not ASSERT:
  // a request that did not finish in time is handed back as it is, with the failure already
  // recorded.
  std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequestOptions options = {}) {
    auto request = client.Get(url, std::move(options));
    EXPECT_TRUE(nettest::PollUntilDone(client, *request)) << url << " never finished";
    return request;
  }

  // Stands for the component that asked.
  struct Asker : engine::Object {};

  // Destroyed after the client, so the client's transfers end first.
  Server server;
  Asker asker;
  WebClient client;
};

// Body bytes that a text-only or NUL-terminated copy would damage.
std::string BinaryBody() {
  std::string body = "head";
  // Added as a single char, because appending a literal would stop at the zero byte.
  body += '\0';
  // The t is no hex digit, so the escape ends after 01. With 0xff and 0x01 the body has 4 + 1 + 2
  // + 4 = 11 bytes.
  body += "\xff\x01tail";
  return body;
}

TEST_F(WebClientTest, CompletedResponsesKeepStatusAndBody) {
  struct Case {
    const char* path;
    Route route;
    long code;
    std::string body;
    bool httpError;
  };
  // 100,000 bytes are more than libcurl hands over in one piece, so the body has to be put
  // together from several.
  Route chunked = Route::Ok(std::string(100'000, 'c'));
  chunked.framing = Server::FramingType::Chunked;
  Route closeDelimited = Route::Ok("until the connection closes");
  closeDelimited.framing = Server::FramingType::CloseDelimited;
  // Exactly as long as the cap, which must still pass; the failure test further down sends one
  // byte more. Chunked framing announces no total length, so the client has to count the bytes as
  // they come.
  Route atCap = Route::Ok(std::string(kDefaultCap, 'x'));
  atCap.framing = Server::FramingType::Chunked;
  const Case cases[] = {
      {"/ok", Route::Ok(BinaryBody()), 200, BinaryBody(), false},
      {"/empty", Route::Status(204), 204, "", false},
      {"/missing", Route::Status(404, "not here"), 404, "not here", true},
      {"/broken", Route::Status(500, "oops"), 500, "oops", true},
      {"/chunked", chunked, 200, chunked.body, false},
      {"/close", closeDelimited, 200, closeDelimited.body, false},
      {"/at-cap", atCap, 200, atCap.body, false},
  };
  for (const Case& c : cases) server.SetRoute(c.path, c.route);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(server.Url(c.path));
    EXPECT_EQ(request->State(), WebRequest::StateType::Done);
    // A 404 or a 500 is still an answer: it sets the HTTP error and keeps its body, but it is no
    // network error.
    EXPECT_FALSE(request->IsNetworkError()) << request->Error();
    EXPECT_EQ(request->NetworkError(), Error::None);
    EXPECT_TRUE(request->Error().empty());
    EXPECT_EQ(request->IsHttpError(), c.httpError);
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_EQ(request->Text(), c.body);
    // Has to stop the test on a mismatch, since the comparison below reads as many bytes from
    // Data() as the expected body has.
    ASSERT_EQ(request->Data().size(), c.body.size());
    // Where char is signed, the byte 0xff reads as -1 and would not equal 255, hence the cast
    // before comparing.
    EXPECT_TRUE(
        std::equal(c.body.begin(), c.body.end(), request->Data().begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  }
}

TEST_F(WebClientTest, SendsAPlainGetWithOurUserAgent) {
  // The query belongs to the route, so the escaped %2b has to reach the server exactly as written,
  // neither decoded nor escaped again.
  server.SetRoute("/ad?d=abc%2b&p=u", Route::Ok("fine"));
  auto request = Fetch(server.Url("/ad?d=abc%2b&p=u"));
  ASSERT_FALSE(request->IsNetworkError()) << request->Error();
  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, "/ad?d=abc%2b&p=u");
  // The two literals are joined by the compiler, so CHROMA_VERSION has to be a string literal. The
  // test server's header names are looked up in lower case.
  EXPECT_EQ(received[0].headers.at("user-agent"), "ChromaCatch/" CHROMA_VERSION);
  EXPECT_EQ(received[0].headers.count("content-length"), 0u);
}

TEST_F(WebClientTest, ManyRequestsAtOnceEachGetTheirOwnBody) {
  constexpr int kCount = 24;
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < kCount; ++i) {
    const std::string path = "/item/" + std::to_string(i);
    // Bodies differ in number and in length, from no dots for item 0 to 23,000 for item 23, so
    // bytes mixed up between transfers would show.
    server.SetRoute(path, Route::Ok("body of " + std::to_string(i) + std::string(i * 1000, '.')));
    requests.push_back(client.Get(server.Url(path)));
  }
  // No Poll has run yet, so requests that are still waiting to start count as active too.
  EXPECT_EQ(client.ActiveCount(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(nettest::PollUntil(client, [&] { return client.ActiveCount() == 0; }));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(requests[i]->Text(), "body of " + std::to_string(i) + std::string(i * 1000, '.'));
  }
}

TEST_F(WebClientTest, NetworkFailuresEndAsNetworkErrorsWithAReason) {
  struct Case {
    const char* name;
    Route route;
    WebRequestOptions options;
    Error expected;
  };
  // One byte over the cap, in three framings. With a content length the excess is announced in the
  // headers; with the other two it comes to light while the body arrives.
  auto overCap = [](Server::FramingType framing) {
    Route route = Route::Ok(std::string(kDefaultCap + 1, 'x'));
    route.framing = framing;
    return route;
  };
  Route stalled = Route::Ok(std::string(10'000, 's'));
  stalled.behaviour = Server::BehaviourType::StallAfterHeaders;
  // The name is also the path, so /redirect-loop leads back to itself. The same route with
  // maxRedirects at -1 must fail at the first hop, although libcurl itself takes -1 as no limit.
  // The small cap is missed by one byte, 1001 against 1000. The last two are asked for over plain
  // http and refused because of where the redirect points.
  const Case cases[] = {
      // Each of these two can end early through one limit only.
      {"silent", Route::Silent(), {.totalTimeout = 1s, .lowSpeedTime = 60s}, Error::TimedOut},
      // libcurl would read 0 as "wait forever".
      {"zero-timeout", Route::Silent(), {.totalTimeout = 0s, .lowSpeedTime = 0s}, Error::TimedOut},
      {"stalled", stalled, {.lowSpeedLimit = 1000, .lowSpeedTime = 1s}, Error::TimedOut},
      {"announced-over-cap", overCap(Server::FramingType::ContentLength), {}, Error::BodyTooLarge},
      {"chunked-over-cap", overCap(Server::FramingType::Chunked), {}, Error::BodyTooLarge},
      {"close-delimited-over-cap",
       overCap(Server::FramingType::CloseDelimited),
       {},
       Error::BodyTooLarge},
      {"small-cap", Route::Ok(std::string(1001, 'y')), {.maxBodyBytes = 1000}, Error::BodyTooLarge},
      {"redirect-loop", Route::Redirect("/redirect-loop"), {}, Error::TooManyRedirects},
      {"no-redirects",
       Route::Redirect("/redirect-loop"),
       {.maxRedirects = -1},
       Error::TooManyRedirects},
      {"redirect-to-file", Route::Redirect("file:///etc/hostname"), {}, Error::RefusedScheme},
      {"redirect-to-ftp", Route::Redirect("ftp://127.0.0.1:1/x"), {}, Error::RefusedScheme},
  };
  for (const Case& c : cases) server.SetRoute(std::string("/") + c.name, c.route);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    auto request = Fetch(server.Url(std::string("/") + c.name), c.options);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(request->IsNetworkError());
    // The two kinds of error exclude each other: a redirect that is given up on counts as a
    // network error, although the server did answer.
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->NetworkError(), c.expected) << request->Error();
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(request->Text().empty()) << "a cut-off body must not be handed on";
    // Loose: every limit here is a second or a few transfers; thirty seconds
    // would mean the limit was not applied at all.
    EXPECT_LT(took, 15s);
  }
}

TEST_F(WebClientTest, UnreachableServerIsANetworkError) {
  // A port that was free a moment ago has no listener now: connection refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system to pick a free one; getsockname
  // then tells which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // The socket was bound but did not listen, and once closed it leaves the port without anyone to
  // accept a connection.
  close(fd);

  auto request = Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  EXPECT_EQ(request->NetworkError(), Error::CouldNotConnect) << request->Error();
  // Without an answer the response code stays 0.
  EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebClientTest, RedirectsToHttpAreFollowed) {
  server.SetRoute("/target", Route::Ok("arrived"));
  server.SetRoute("/relative", Route::Redirect("/target"));
  server.SetRoute("/absolute", Route::Redirect(server.Url("/target"), 301));
  // Two hops, /temporary to /relative to /target, so this path also shows that redirects can be
  // chained and that relative and absolute targets mix.
  server.SetRoute("/temporary", Route::Redirect(server.Url("/relative"), 307));
  for (const char* path : {"/relative", "/absolute", "/temporary"}) {
    SCOPED_TRACE(path);
    auto request = Fetch(server.Url(path));
    EXPECT_FALSE(request->IsNetworkError()) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "arrived");
  }
  EXPECT_EQ(server.Requests().back().target, "/target");
}

// A redirect never drops TLS: from an https address, or for a secure-only
// request, only https targets are followed.
TEST(CurlTransferTest, RedirectsFromHttpsOrSecureRequestsStayOnHttps) {
  // The expected text is a comma-separated list of schemes, the form libcurl takes. The upper case
  // address shows that the scheme is compared without regard to case. The loopback case shows that
  // a secure-only request may start on plain http there and still be redirected to https alone.
  struct Case {
    const char* url;
    bool secureOnly;
    const char* protocols;
  } const cases[] = {
      {"https://ads.example/ad", false, "https"},
      {"HTTPS://ads.example/ad", false, "https"},
      {"https://ads.example/ad", true, "https"},
      {"http://127.0.0.1:8080/ad", true, "https"},
      {"http://ads.example/ad", false, "http,https"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::CurlTransfer::RedirectProtocols(c.url, {.secureOnly = c.secureOnly}), c.protocols) << c.url;
  }
}

TEST(CurlTransferTest, ASecureOnlyRequestTakesPlainHttpOnlyToALoopbackHost) {
  struct Case {
    const char* url;
    bool refused;
  } const cases[] = {
      {"https://ads.example/ad", false},     {"http://127.0.0.1:9/ad", false},  {"http://127.5.0.1/ad", false},
      {"http://localhost:8080/ad", false},   {"http://[::1]:8080/ad", false},    {"http://ads.example/ad", true},
      {"http://127.0.0.1.evil.example/", true}, {"http://10.0.0.2/ad", true},   {"HTTP://ads.example/ad", true},
  };
  for (const Case& c : cases) {
    Error type = Error::None;
    // An empty text means the address is accepted; the type says something just for a refusal,
    // which is why it is checked under that condition.
    const std::string refusal = engine::CurlTransfer::Refusal(c.url, {.secureOnly = true}, type);
    EXPECT_EQ(!refusal.empty(), c.refused) << c.url << ": " << refusal;
    if (c.refused) {
      EXPECT_EQ(type, Error::RefusedScheme) << c.url;
    }
    // The same address with default options, which shows that it is the secure-only option that
    // refuses it.
    EXPECT_TRUE(engine::CurlTransfer::Refusal(c.url, {}, type).empty()) << c.url << " is fine for a plain request";
  }
}

TEST_F(WebClientTest, ASecureOnlyRequestFollowsNoPlainHttpRedirect) {
  server.SetRoute("/target", Route::Ok("arrived"));
  server.SetRoute("/to-http", Route::Redirect(server.Url("/target")));
  // Run first to show that the route works, so the failure of the secure request is not due to the
  // server.
  auto plain = Fetch(server.Url("/to-http"));
  EXPECT_EQ(plain->Text(), "arrived") << "a plain request follows it";
  auto secure = Fetch(server.Url("/to-http"), {.secureOnly = true});
  EXPECT_EQ(secure->NetworkError(), Error::RefusedScheme) << secure->Error();
  EXPECT_TRUE(secure->Text().empty());
}

TEST_F(WebClientTest, OtherSchemesAreRefusedWithoutAnyTransfer) {
  const auto local = std::filesystem::temp_directory_path() / "chroma-web-refused.txt";
  // The file really exists, so a client that did open it would return its text. The temporary
  // stream is closed at the end of this statement, which puts the content on disk before the first
  // request.
  std::ofstream(local) << "local secret";
  struct Case {
    std::string url;
    Error expected;
  };
  // The scheme is checked without regard to case. The ftp and gopher addresses use the port of the
  // running test server, so an attempt to connect would show up in its connection count. An
  // address without a scheme, or an empty one, is invalid rather than refused.
  const Case cases[] = {
      {"file://" + local.string(), Error::RefusedScheme},
      {"FILE://" + local.string(), Error::RefusedScheme},
      {"ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x", Error::RefusedScheme},
      {"gopher://127.0.0.1:" + std::to_string(server.Port()) + "/x", Error::RefusedScheme},
      {"127.0.0.1:" + std::to_string(server.Port()) + "/no-scheme", Error::InvalidUrl},
      {"", Error::InvalidUrl},
  };
  int completions = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request =
        client.Get(c.url, WebRequestOptions{}, asker, [&](const WebRequest&) { ++completions; });
    EXPECT_TRUE(request->IsDone()) << "refused at once, before any Poll";
    EXPECT_EQ(request->NetworkError(), c.expected) << request->Error();
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(request->Text().empty());
  }
  EXPECT_EQ(completions, 0) << "completions run inside Poll, never inside Get";
  // One Poll has to deliver the completions of all six refused requests.
  client.Poll();
  EXPECT_EQ(completions, static_cast<int>(std::size(cases)));
  EXPECT_EQ(client.ActiveCount(), 0u);
  // Counts connections rather than requests, so even one that was opened and dropped again would
  // be noticed.
  EXPECT_EQ(server.ConnectionCount(), 0);
  std::filesystem::remove(local);
}

TEST_F(WebClientTest, CompletionRunsOnceOnTheMainThreadInsidePoll) {
  server.SetRoute("/first", Route::Ok("one"));
  server.SetRoute("/second", Route::Ok("two"));
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> seen;
  // Set around each Poll in the loop below, so the completion can tell whether it was called from
  // there.
  bool insidePoll = false;
  // Declared outside the completion, as the second request is started in it and has to stay
  // reachable after it returns.
  std::shared_ptr<WebRequest> second;
  auto first = client.Get(server.Url("/first"), asker, [&](const WebRequest& done) {
    EXPECT_TRUE(insidePoll);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(done.IsDone());
    seen.emplace_back(done.Text());
    // A completion may start the next request, as a chain of routines would.
    second = client.Get(server.Url("/second"), asker,
                        [&](const WebRequest& next) { seen.emplace_back(next.Text()); });
  });
  // A limit for the loop: if a completion does not come, the test fails on the comparison below
  // instead of hanging.
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (seen.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
    insidePoll = true;
    client.Poll();
    insidePoll = false;
    std::this_thread::sleep_for(1ms);
  }
  // Further polls after both have finished; a completion called again would add a third entry.
  for (int frame = 0; frame < 20; ++frame) client.Poll();
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

TEST_F(WebClientTest, ACompletionWhoseOwnerIsGoneIsNeverCalled) {
  server.SetRoute("/slow", Route::Ok("late"));
  std::vector<std::string> heard;
  // Held by pointer so that this owner can be destroyed in the middle of the test, while asker
  // lives on.
  auto leaver = std::make_unique<Asker>();
  // Builds a completion that writes down its own label. The label is copied into it, since the
  // parameter is gone by the time the completion runs.
  auto note = [&](std::string what) { return [&heard, what](const WebRequest&) { heard.push_back(what); }; };
  auto stayed = client.Get(server.Url("/slow"), asker, note("stayed"));
  auto left = client.Get(server.Url("/slow"), *leaver, note("left"));
  // Already done when Get returns, but its completion would be due at the next Poll. It shows that
  // the owner is looked at when the completion is delivered, not when the request is made.
  auto refused = client.Get("ftp://127.0.0.1/x", *leaver, note("refused"));
  // Destroyed before the first Poll, so none of the three completions can have run by then.
  leaver.reset();
  ASSERT_TRUE(nettest::PollUntilDone(client, *stayed));
  ASSERT_TRUE(nettest::PollUntilDone(client, *left));
  // Gives a wrongly kept completion a few more chances to run before the list is compared.
  for (int frame = 0; frame < 5; ++frame) client.Poll();
  EXPECT_EQ(heard, (std::vector<std::string>{"stayed"}));
  EXPECT_EQ(left->Text(), "late") << "the request itself still finishes and stays readable";
  EXPECT_TRUE(refused->IsNetworkError());
}

TEST_F(WebClientTest, PollReturnsAtOnceWhileTheServerIsSilent) {
  server.SetRoute("/silent", Route::Silent());
  // Much longer than the one second of polling below, so the request is still running when its
  // state is checked.
  auto request = client.Get(server.Url("/silent"), {.totalTimeout = 20s});
  // Get just queues the request; it takes a Poll to move it on to Running.
  EXPECT_EQ(request->State(), WebRequest::StateType::Pending);
  auto slowest = std::chrono::steady_clock::duration::zero();
  const auto until = std::chrono::steady_clock::now() + 1s;
  while (std::chrono::steady_clock::now() < until) {
    const auto before = std::chrono::steady_clock::now();
    client.Poll();
    // Keeps the longest single Poll. The sleep comes after the measurement and does not count.
    slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(request->State(), WebRequest::StateType::Running);
  EXPECT_EQ(server.Requests().size(), 1u) << "the request reached the server";
  // Loose on purpose: a frame-sized bound that any wait inside Poll would blow.
  EXPECT_LT(slowest, 100ms);
}

// The first bytes of a body that then stalls must not be readable as if they
// were the whole answer.
TEST_F(WebClientTest, ABodyStaysHiddenUntilTheRequestIsDone) {
  Route stalled = Route::Ok(std::string(10'000, 's'));
  stalled.behaviour = Server::BehaviourType::StallAfterHeaders;
  server.SetRoute("/stalled", stalled);
  auto request = client.Get(server.Url("/stalled"), {.totalTimeout = 20s});
  // The server must have accepted the connection first, or the polls below could pass before there
  // is anything to receive.
  ASSERT_TRUE(nettest::PollUntil(client, [&] { return server.ConnectionCount() >= 1; }));
  // At least 100 ms in total, time for the first bytes to arrive and be taken in by the client.
  for (int frame = 0; frame < 50; ++frame) {
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  // Has to hold for the next check to mean anything: a request that had already failed would show
  // an empty text as well.
  ASSERT_EQ(request->State(), WebRequest::StateType::Running);
  EXPECT_TRUE(request->Text().empty()) << "a running request shows " << request->Text().size() << " bytes";
}

TEST_F(WebClientTest, CancelledRequestEndsWithoutItsCompletion) {
  server.SetRoute("/silent", Route::Silent());
  bool completed = false;
  auto running = client.Get(server.Url("/silent"), asker, [&](const WebRequest&) { completed = true; });
  auto pending = client.Get(server.Url("/silent"), asker, [&](const WebRequest&) { completed = true; });
  // Waits for one connection, so the second request may be queued or running when it is cancelled.
  // Both must end the same way.
  ASSERT_TRUE(nettest::PollUntil(client, [&] { return server.ConnectionCount() >= 1; }));
  client.Cancel(*running);
  client.Cancel(*pending);
  client.Cancel(*running);  // a second cancel changes nothing
  // Checked without a Poll in between: Cancel ends a request at once.
  for (auto* request : {running.get(), pending.get()}) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->NetworkError(), Error::Cancelled);
  }
  // Completions are delivered inside Poll, so it takes more polls to show that none was kept for
  // later.
  for (int frame = 0; frame < 20; ++frame) client.Poll();
  EXPECT_FALSE(completed);
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(WebClientTest, ShuttingDownCancelsWhatIsStillGoing) {
  server.SetRoute("/silent", Route::Silent());
  server.SetRoute("/quick", Route::Ok("done in time"));
  bool silentCompleted = false;
  // Declared outside the block, so that these handles keep the requests alive after the client is
  // gone.
  std::shared_ptr<WebRequest> running, queued, finished;
  {
    // A client of its own, because the test needs its destructor to run at the end of this block
    // while the server is still up.
    WebClient shortLived;
    finished = shortLived.Get(server.Url("/quick"));
    ASSERT_TRUE(nettest::PollUntilDone(shortLived, *finished));
    running =
        shortLived.Get(server.Url("/silent"), asker, [&](const WebRequest&) { silentCompleted = true; });
    // Two requests received, the quick one and the silent one, means that the second has really
    // reached the server and is waiting for its answer.
    ASSERT_TRUE(nettest::PollUntil(shortLived, [&] { return server.Requests().size() == 2; }));
    // No Poll follows before the client is destroyed, so this request ends without having been
    // started.
    queued =
        shortLived.Get(server.Url("/silent"), asker, [&](const WebRequest&) { silentCompleted = true; });
  }
  // The requests outlive their client and stay readable.
  for (auto* request : {running.get(), queued.get()}) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->NetworkError(), Error::Cancelled);
    EXPECT_FALSE(request->Error().empty());
  }
  // Safe to read because the flag is declared outside the block; shutdown must cancel without
  // calling the completions.
  EXPECT_FALSE(silentCompleted);
  EXPECT_EQ(finished->Text(), "done in time");
}

TEST_F(WebClientTest, TlsFailuresAreNetworkErrors) {
  // A plain-HTTP server answering a TLS hello: the handshake cannot succeed.
  auto plain = Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
  EXPECT_EQ(plain->NetworkError(), Error::Tls) << plain->Error();

  testsupport::LocalTlsServer selfSigned;
  // The check above has already run and still counts; the skip leaves out just the part that needs
  // the TLS server.
  if (!selfSigned.Available()) GTEST_SKIP() << "no TLS test server: " << selfSigned.Reason();
  // Names 127.0.0.1 correctly but nobody vouches for it: verification must refuse it.
  auto untrusted = Fetch(selfSigned.Url("/"));
  EXPECT_EQ(untrusted->NetworkError(), Error::Tls) << untrusted->Error();
  // Tells this refusal apart from the failed handshake above, which ends in the same error type.
  EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();
  EXPECT_TRUE(untrusted->Text().empty());
}

}  // namespace

// The engine's own client advances in the frame loop, and a timed routine can wait for it.
TEST(NetworkSystemTest, RequestCompletesThroughTheFrameLoopAndWakesARoutine) {
  // Declared before the engine, so it is destroyed after it and the connections close from the
  // client's side first.
  testsupport::LocalHttpServer server;
  server.SetRoute("/hello", testsupport::LocalHttpServer::Route::Ok("hi"));
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});

  struct Fetcher : engine::Component {
    std::string body;
    // The address is taken by value, because a coroutine keeps its parameters but not what a
    // reference points to: the string from server.Url() is gone before the routine resumes.
    engine::Routine Fetch(std::string url) {
      auto request = engine::NetworkSystem::Client().Get(std::move(url));
      // The request lives in the coroutine's frame, so the reference caught here stays valid while
      // the routine is suspended.
      co_await engine::WaitUntil([&request] { return request->IsDone(); });
      body = request->Text();
    }
  };
  auto& fetcher = engine::GameObject::Create("fetcher").AddComponent<Fetcher>();
  fetcher.StartRoutine(fetcher.Fetch(server.Url("/hello")));
  // Stops as soon as the body is there. With 600 steps and 5 ms of sleep in each, it allows at
  // least 3 seconds before giving up.
  for (int i = 0; i < 600 && fetcher.body.empty(); ++i) {
    engine.Step(1.0 / 60);
    // Step is told how much time has passed, but the server answers in real time, so the loop has
    // to wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(fetcher.body, "hi");
}

namespace {

// The certificates are read off the frame, once per web client: the system's
// bundle as libcurl names it, or nothing (and then every TLS connection fails).
TEST(CertificateStoreTest, ReadsTheSystemsBundleOrSaysWhyNot) {
  auto system = engine::CertificateStore::FromCurlDefaults();
  // Skips where this bundle file does not exist, since the count expected below depends on the
  // machine.
  if (!std::filesystem::exists("/etc/ssl/certs/ca-certificates.crt")) GTEST_SKIP() << "no system bundle here";
  EXPECT_GT(system->Count(), 50) << system->Problem();
  EXPECT_EQ(system->Problem(), "");

  // Neither path exists, so this half gives the same result on any system that gets here.
  engine::CertificateStore none("/nonexistent/bundle.pem", "/nonexistent/folder");
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_EQ(none.Count(), 0);
  // The reason has to name the file that was tried, so that a wrong path can be recognised from
  // the message.
  EXPECT_NE(none.Problem().find("/nonexistent/bundle.pem"), std::string::npos) << none.Problem();
}

}  // namespace
