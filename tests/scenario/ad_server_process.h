// The studio's local ad server (tools/ad-server/ad_server.py) as a child process
// for scenario tests: started on a free loopback port with the modes a test
// asks for, read line by line while it runs (its decrypted feed queries, the
// requests it saw, its mode changes), switched between modes through its
// control endpoint, and stopped with SIGTERM when the fixture goes away.
//
// The lines arrive while the game runs in another process, so a test that wants
// one the game is still sending waits for it with WaitForLine; the wait has a
// generous limit only so that a broken run fails instead of hanging.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class AdServerProcess {
 public:
  // The server's three endpoints: /ad, /crosspromotion and /icons/<name>.png.
  enum class EndpointType { Ad, CrossPromotion, Icon };
  // How an endpoint answers: normally, 204, 500, after `seconds`, never (the
  // connection stays open and silent), or 200 with a body that does not read.
  enum class ModeType { Ok, NoContent, ServerError, Slow, Never, Broken };

  struct Options {
    std::filesystem::path settings;   // feedAesKey and feedAesIvBase64; empty: the game's defaults
    std::filesystem::path catalogue;  // the /crosspromotion games; empty: the server's own
    std::string storeUrl;             // the banner's link; empty: the server's default
    ModeType adMode = ModeType::Ok;
    ModeType crossPromotionMode = ModeType::Ok;
    ModeType iconMode = ModeType::Ok;
    double slowSeconds = 3.0;
    // Another server started the same way instead (tools/fault-server): only
    // "--port 0" is passed, the other options are not.
    std::filesystem::path program;
  };

  // A blocking answer read whole; status 0 when the server could not be reached.
  struct Answer {
    int status = 0;
    std::string body;
  };

  // Whether python3 and the server were found when the tests were configured;
  // a test that needs the server skips itself otherwise.
  static bool Available();
  // The command-line name of a mode, as the server and its control endpoint take it.
  static std::string_view ModeName(ModeType mode);
  static std::string_view EndpointName(EndpointType endpoint);

  // Starts the server and waits for its "listening on" line. Throws
  // std::runtime_error with the server's standard error when it does not start.
  explicit AdServerProcess(const Options& options);
  // The same with every option at its default.
  AdServerProcess();
  // SIGTERM, then waits for it to leave (SIGKILL if it will not).
  ~AdServerProcess();
  AdServerProcess(const AdServerProcess&) = delete;
  AdServerProcess& operator=(const AdServerProcess&) = delete;

  std::uint16_t Port() const { return _port; }
  // "http://127.0.0.1:PORT": the game's adServerBaseUrl.
  std::string BaseUrl() const;
  // The game's feedUrlTemplate on this server, "{dataobject}" left for the game to fill.
  std::string FeedUrlTemplate() const;

  // Every JSON line printed so far, in order.
  std::vector<nlohmann::json> Lines() const;
  // The "request" lines whose path is `path` ("/ad", "/crosspromotion", "/icons/3.png").
  std::vector<nlohmann::json> Requests(std::string_view path) const;
  // The decrypted feed queries: tindrelId, productName, ipv4, model, deviceId,
  // every one a text exactly as the game sent it.
  std::vector<nlohmann::json> FeedQueries() const;
  // What the server wrote to standard error so far.
  std::string ErrorText() const;

  // The first line (printed already or still to come) that `matches`; nullopt
  // when none came within `limit` or the server left.
  std::optional<nlohmann::json> WaitForLine(const std::function<bool(const nlohmann::json&)>& matches,
                                            std::chrono::seconds limit = std::chrono::seconds(60)) const;

  // The first "request" line for `path`, waiting for it as WaitForLine does.
  std::optional<nlohmann::json> WaitForRequest(std::string_view path,
                                               std::chrono::seconds limit = std::chrono::seconds(60)) const;

  // Returns once every line the server printed before this call has been read,
  // so Lines() and its filters hold everything the requests answered so far
  // made it print (the server prints a request's lines before it answers).
  void Settle() const;
  // Waits until the server's standard error holds `text`; false when it did not come.
  bool WaitForErrorText(std::string_view text, std::chrono::seconds limit = std::chrono::seconds(60)) const;

  // Switches `endpoint` to `mode` for every request from now on; returns once the
  // server has taken it. Throws std::runtime_error when the server refuses.
  void SetMode(EndpointType endpoint, ModeType mode, double seconds = 3.0);

  // A GET of `target` (path and query) on the server, read to the end.
  Answer Get(std::string_view target) const;

  // Writes `folder`/settings.json with adServerBaseUrl and feedUrlTemplate
  // pointing here, and `extra`'s keys over them; returns the file's path, for
  // the game's --settings.
  std::filesystem::path WriteGameSettings(const std::filesystem::path& folder,
                                          const nlohmann::json& extra = nlohmann::json::object()) const;

 private:
  std::vector<std::string> Arguments(const Options& options) const;
  void Spawn(const std::vector<std::string>& arguments);
  void ReadOutputs(int outFd, int errFd);
  void TakeOutput(std::string_view chunk);
  void WaitForPort();
  void Stop();

  pid_t _pid = -1;
  std::uint16_t _port = 0;
  std::thread _reader;

  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::string _partialLine;
  std::optional<std::string> _listeningLine;
  std::vector<nlohmann::json> _lines;
  std::string _errorText;
  bool _outputClosed = false;
  mutable int _settleCount = 0;
};
