// A small HTTP/1.1 server on 127.0.0.1 for tests that need a real peer: it
// listens on an ephemeral port, serves routes the test sets, one request per
// connection (each on its own thread, so a silent route holds up nobody), and
// records what it was asked. Stops and joins its threads on destruction.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  // How a route's body goes out.
  enum class FramingType {
    ContentLength,   // Content-Length header, then the body
    Chunked,         // Transfer-Encoding: chunked, no length announced
    CloseDelimited,  // no length at all: the body ends when the connection closes
  };
  enum class BehaviourType {
    Respond,            // status line, headers, body
    NeverAnswer,        // reads the request, then says nothing until the client leaves
    StallAfterHeaders,  // headers with the full Content-Length, a few body bytes, then silence
  };

  struct Route {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    FramingType framing = FramingType::ContentLength;
    BehaviourType behaviour = BehaviourType::Respond;

    static Route Ok(std::string body);
    static Route Status(int status, std::string body = {});
    static Route Redirect(std::string location, int status = 302);
    static Route Silent();
  };

  struct ReceivedRequest {
    std::string method;
    std::string target;                          // path and query as sent
    std::map<std::string, std::string> headers;  // names lower-cased
  };

  // Throws std::runtime_error when the socket cannot be set up.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::uint16_t Port() const { return _port; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const;

  // Serves route for requests whose target equals path exactly (query
  // included); any other target gets a 404.
  void SetRoute(std::string path, Route route);

  // Connections accepted so far, whether or not a request came on them.
  int ConnectionCount() const { return _connections.load(); }
  std::vector<ReceivedRequest> Requests() const;

  // Idempotent; the destructor calls it.
  void Stop();

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool ReadHead(int fd, std::string& head);
  void Answer(int fd, const Route& route);
  void WaitForClientToLeave(int fd);
  bool SendAll(int fd, std::string_view data);
  Route FindRoute(const std::string& target) const;

  int _listenFd = -1;
  int _wakeRead = -1;  // readable once Stop() begins; every wait watches it
  int _wakeWrite = -1;
  std::uint16_t _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _connections{0};

  mutable std::mutex _mutex;
  std::map<std::string, Route> _routes;
  std::vector<ReceivedRequest> _requests;
  std::set<int> _openFds;
  std::vector<std::thread> _workers;
  std::thread _acceptor;
};

}  // namespace testsupport
