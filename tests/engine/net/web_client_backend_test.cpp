// WebClient on a transfer set handed in, as a port hands in its own: the
// client's queue, refusals and completions work on any backend, not libcurl's alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/http_transfer_set.h"
#include "engine/net/network_system.h"
#include "engine/net/web_client.h"
#include "tests/engine/net/web_test_helpers.h"

namespace {

using engine::HttpTransfer;
using engine::WebRequest;
using engine::WebRequestOptions;
using Error = WebRequest::NetworkErrorType;

// What the fake backend answers for a URL, and what it was asked.
struct Script {
  struct Answer {
    HttpTransfer::Result result;
    std::string body;
  };
  // Looked up by the full URL, which has to match exactly.
  std::map<std::string, Answer> answers;
  // Compared with the start of the URL in Refusal, so it includes the colon.
  std::string refusedPrefix = "ftp:";
  // URLs in the order the client added them; a refused address must not show up here.
  std::vector<std::string> added;
};

// Opens no connection. It keeps the URL from Open, is given its answer when the set adds it, and
// holds that answer until the client collects it through Finish and TakeBody.
class ScriptedTransfer final : public HttpTransfer {
 public:
  std::string Open(const std::string& url, const WebRequestOptions&) override {
    _url = url;
    _open = true;
    return {};
  }
  bool IsOpen() const override { return _open; }
  void Close() override { _open = false; }
  // The code from NextFinished is ignored: the outcome, errors included, comes from the script.
  Result Finish(int) const override { return _answer.result; }
  // Moves the body out, so it can be collected once.
  std::string TakeBody() override { return std::move(_answer.body); }

  const std::string& Url() const { return _url; }
  void Answer(Script::Answer answer) { _answer = std::move(answer); }

 private:
  std::string _url;
  bool _open = false;
  Script::Answer _answer;
};

// Every transfer added ends at the next Perform with the script's answer.
class ScriptedTransferSet final : public engine::HttpTransferSet {
 public:
  // Keeps a reference, so the script has to outlive the set. The tests declare it before the
  // client or engine that owns the set.
  explicit ScriptedTransferSet(Script& script) : _script(script) {}

  std::unique_ptr<HttpTransfer> MakeTransfer() const override { return std::make_unique<ScriptedTransfer>(); }
  // An empty string lets the address through, and the type is written just when the address is
  // refused.
  std::string Refusal(const std::string& url, const WebRequestOptions&, Error& type) const override {
    if (!url.starts_with(_script.refusedPrefix)) return {};
    type = Error::RefusedScheme;
    return "the scripted backend refuses " + url;
  }
  bool IsReady() const override { return true; }
  bool CertificatesReady() const override { return true; }
  bool Add(HttpTransfer& transfer) override {
    // The cast holds because the transfers come from MakeTransfer above, which makes this type.
    auto& scripted = static_cast<ScriptedTransfer&>(transfer);
    _script.added.push_back(scripted.Url());
    // at() throws for a URL without a scripted answer, so a test has to script each address it
    // lets through to the backend.
    scripted.Answer(_script.answers.at(scripted.Url()));
    _running.push_back(&scripted);
    return true;
  }
  // The lists hold plain pointers, so a transfer has to leave both before its owner destroys it.
  // It may be cancelled while running or after it finished but before it was collected.
  void Remove(HttpTransfer& transfer) override {
    std::erase(_running, &transfer);
    std::erase(_finished, &transfer);
    transfer.Close();
  }
  // Moves the running transfers over in the order they were added, so one Perform is enough to end
  // them.
  std::string Perform() override {
    _finished.insert(_finished.end(), _running.begin(), _running.end());
    _running.clear();
    return {};
  }
  // Hands out one transfer per call, oldest first, and null once none is left. The code is set to
  // 0 merely to have a value, as Finish does not read it.
  HttpTransfer* NextFinished(int& code) override {
    if (_finished.empty()) return nullptr;
    HttpTransfer* next = _finished.front();
    _finished.erase(_finished.begin());
    code = 0;
    return next;
  }

 private:
  Script& _script;
  std::vector<HttpTransfer*> _running;
  std::vector<HttpTransfer*> _finished;
};

struct Asker : engine::Object {};

TEST(WebClientBackendTest, TheHandedInBackendCarriesTheRequestAndItsAnswer) {
  Script script;
  script.answers["https://feeds.studio.local/feed"] = {{Error::None, "", 200}, "the feed"};
  script.answers["https://feeds.studio.local/missing"] = {{Error::None, "", 404}, "not here"};
  // A timeout has no HTTP answer, hence the response code 0 and the empty body.
  script.answers["https://feeds.studio.local/slow"] = {{Error::TimedOut, "too slow", 0}, ""};
  engine::WebClient client(std::make_unique<ScriptedTransferSet>(script));
  Asker asker;
  struct Case {
    const char* url;
    Error error;
    long code;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"https://feeds.studio.local/feed", Error::None, 200, "the feed", ""},
      {"https://feeds.studio.local/missing", Error::None, 404, "not here", ""},
      {"https://feeds.studio.local/slow", Error::TimedOut, 0, "", "too slow"},
  };
  for (const Case& c : cases) {
    int completions = 0;
    auto request = client.Get(c.url, WebRequestOptions{}, asker,
                              [&completions](const WebRequest&) { ++completions; });
    ASSERT_TRUE(nettest::PollUntilDone(client, *request)) << c.url;
    // One more Poll after the end, so that a completion run twice would show in the count.
    client.Poll();
    EXPECT_EQ(request->NetworkError(), c.error) << c.url;
    EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
    EXPECT_EQ(request->Text(), c.text) << c.url;
    EXPECT_EQ(request->Error(), c.message) << c.url;
    EXPECT_EQ(completions, 1) << c.url;
  }
  // The loop waits for each request before starting the next, so the order here is that of the
  // cases.
  EXPECT_EQ(script.added, (std::vector<std::string>{"https://feeds.studio.local/feed", "https://feeds.studio.local/missing",
                                                    "https://feeds.studio.local/slow"}));
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(WebClientBackendTest, AnAddressTheBackendRefusesNeverReachesIt) {
  Script script;
  engine::WebClient client(std::make_unique<ScriptedTransferSet>(script));
  // No answer is scripted for this address: if it reached Add, the lookup there would throw.
  auto request = client.Get("ftp://feeds.studio.local/file");
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_EQ(request->NetworkError(), Error::RefusedScheme);
  EXPECT_EQ(request->Error(), "the scripted backend refuses ftp://feeds.studio.local/file");
  EXPECT_TRUE(script.added.empty());
}

TEST(WebClientBackendTest, TheEngineLoopPollsTheTransfersHandedToItsNetworkSystem) {
  Script script;
  script.answers["https://feeds.studio.local/feed"] = {{Error::None, "", 200}, "the feed"};
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  // Client() below is static and takes no engine, so the network system has to be in place before
  // it is called.
  engine.SetService(std::make_unique<engine::NetworkSystem>(std::make_unique<ScriptedTransferSet>(script)));
  auto request = engine::NetworkSystem::Client().Get("https://feeds.studio.local/feed");
  // One step has to both start the request and collect its answer, as the scripted transfer ends
  // at the first Perform after it was added.
  engine.Step(1.0 / 60.0);
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "the feed");
  EXPECT_EQ(script.added, std::vector<std::string>{"https://feeds.studio.local/feed"});
}

}  // namespace
