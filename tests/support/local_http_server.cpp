// POSIX-socket implementation of the local test HTTP server.
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

// Runs a small HTTP server on loopback sockets with one acceptor thread and one worker thread for
// each accepted connection. A worker reads a request head, parses it, copies the matching route,
// records the request and sends the route's answer, then closes the socket. Routes, recorded
// requests, open sockets and worker threads are shared under _mutex. Blocking waits poll the read
// end of a wake pipe beside their socket, so a single byte written by Stop ends them all; a worker
// blocked in send is freed by a socket shutdown instead.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kStallPrefixBytes = 16;

std::string ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // The trailing set also holds '\r', so a stray carriage return at the end of a header value is
  // dropped with the blanks.
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A request head is printable text; anything else (a TLS hello sent to this
// plain server, say) is answered with 400 at once instead of waiting for a
// blank line that never comes.
bool LooksBinary(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    // Compared as unsigned, bytes from 0x80 up (UTF-8 text, for instance) count as text; as a
    // signed char they would be negative and fall below 0x20.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\r' && u != '\n' && u != '\t';
  });
}

// Splits a head into method, target and headers. A request line without a space leaves method and
// target empty, which then matches no route unless one was set for the empty path. When a header
// name repeats, the last value wins.
LocalHttpServer::ReceivedRequest ParseHead(const std::string& head) {
  LocalHttpServer::ReceivedRequest request;
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const auto firstSpace = requestLine.find(' ');
  const auto secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace != std::string::npos) {
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // index 4. Without a second space the length becomes huge and substr clamps it to the end of
    // the line.
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  }
  while (lineEnd != std::string::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd - start);
    const auto colon = line.find(':');
    // Also steps over the empty lines that end the head; the loop still advances because lineEnd
    // has already moved on.
    if (colon == std::string::npos) continue;
    request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  return request;
}

}  // namespace

LocalHttpServer::Route LocalHttpServer::Route::Ok(std::string body) {
  Route route;
  route.body = std::move(body);
  return route;
}

LocalHttpServer::Route LocalHttpServer::Route::Status(int status, std::string body) {
  Route route;
  route.status = status;
  route.body = std::move(body);
  return route;
}

LocalHttpServer::Route LocalHttpServer::Route::Redirect(std::string location, int status) {
  Route route;
  route.status = status;
  route.headers.emplace_back("Location", std::move(location));
  return route;
}

LocalHttpServer::Route LocalHttpServer::Route::Silent() {
  Route route;
  route.behaviour = BehaviourType::NeverAnswer;
  return route;
}

LocalHttpServer::LocalHttpServer() {
  int wake[2];
  // Non-blocking, so the write in Stop can never hang.
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
  _wakeRead = wake[0];
  _wakeWrite = wake[1];

  _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (_listenFd < 0) throw std::runtime_error("socket failed");
  const int yes = 1;
  setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below writes the chosen one back into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(_listenFd, 64) != 0 ||
      getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Taken before the close calls, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    close(_listenFd);
    close(_wakeRead);
    close(_wakeWrite);
    throw std::runtime_error("cannot listen on 127.0.0.1: " + reason);
  }
  _port = ntohs(address.sin_port);
  // Started last, since the loop uses the descriptors set up above. The socket is already
  // listening, so a client may connect as soon as the constructor returns.
  _acceptor = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LocalHttpServer::SetRoute(std::string path, Route route) {
  std::lock_guard lock(_mutex);
  _routes[std::move(path)] = std::move(route);
}

std::vector<LocalHttpServer::ReceivedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

void LocalHttpServer::Stop() {
  // Only the first call does the work, so the explicit call and the destructor's cannot join or
  // close twice.
  if (_stopping.exchange(true)) return;
  const char byte = 1;
  // The byte is never read back, so the pipe stays readable and wakes each thread that polls it,
  // now or later.
  [[maybe_unused]] ssize_t written = write(_wakeWrite, &byte, 1);
  // Joined before the workers are collected: once the acceptor is gone, no new worker can be
  // added.
  _acceptor.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    // Unblocks a worker stuck in send() to a client that stopped reading.
    for (int fd : _openFds) shutdown(fd, SHUT_RDWR);
    workers = std::move(_workers);
  }
  // Joined without holding _mutex, because a worker needs that lock to leave Serve. The pipe is
  // closed only after this, as workers poll it until they end.
  for (auto& worker : workers) worker.join();
  close(_listenFd);
  close(_wakeRead);
  close(_wakeWrite);
}

void LocalHttpServer::AcceptLoop() {
  while (true) {
    pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    _connections.fetch_add(1);
    std::lock_guard lock(_mutex);
    _openFds.insert(fd);
    // Finished threads stay in _workers until Stop joins them.
    _workers.emplace_back([this, fd] { Serve(fd); });
  }
}

// Handles one connection from start to end. A head that breaks off, grows too long or is
// interrupted by Stop gets no answer, just a close.
void LocalHttpServer::Serve(int fd) {
  std::string head;
  if (ReadHead(fd, head)) {
    ReceivedRequest request = ParseHead(head);
    const Route route = FindRoute(request.target);
    {
      std::lock_guard lock(_mutex);
      // Recorded before answering, so a test that has received its response will find the request
      // in Requests().
      _requests.push_back(std::move(request));
    }
    Answer(fd, route);
  } else if (LooksBinary(head)) {
    Answer(fd, Route::Status(400, "not HTTP"));
  }
  std::lock_guard lock(_mutex);
  _openFds.erase(fd);
  // Erased and closed under the same lock, so Stop never shuts down a descriptor number the system
  // has already given to something else.
  close(fd);
}

bool LocalHttpServer::ReadHead(int fd, std::string& head) {
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    // Checked only before reading more, so a head completed by the latest recv is accepted even if
    // that read took it past the limit.
    if (head.size() > kMaxHeadBytes || LooksBinary(head)) return false;
    pollfd fds[2] = {{fd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents != 0) return false;
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

LocalHttpServer::Route LocalHttpServer::FindRoute(const std::string& target) const {
  std::lock_guard lock(_mutex);
  const auto it = _routes.find(target);
  // Returns a copy, so SetRoute may replace the route while a worker is still sending the old one.
  return it != _routes.end() ? it->second : Route::Status(404, "no such route");
}

void LocalHttpServer::Answer(int fd, const Route& route) {
  if (route.behaviour == BehaviourType::NeverAnswer) {
    WaitForClientToLeave(fd);
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + ReasonPhrase(route.status) +
                     "\r\nConnection: close\r\n";
  for (const auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
  // Responses with these statuses carry no body, so neither a length nor a chunked header is
  // announced and the route's body is ignored.
  const bool noBody = route.status == 204 || route.status == 304;
  if (route.framing == FramingType::ContentLength && !noBody) {
    head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  } else if (route.framing == FramingType::Chunked && !noBody) {
    head += "Transfer-Encoding: chunked\r\n";
  }
  head += "\r\n";
  if (!SendAll(fd, head) || noBody) return;

  const std::string_view body = route.body;
  if (route.behaviour == BehaviourType::StallAfterHeaders) {
    // With ContentLength framing the client has been promised the full length and keeps waiting
    // for the rest. A body of 16 bytes or fewer goes out whole, so a test of a stall needs a
    // longer one.
    if (SendAll(fd, body.substr(0, kStallPrefixBytes))) WaitForClientToLeave(fd);
    return;
  }
  if (route.framing != FramingType::Chunked) {
    SendAll(fd, body);
    return;
  }
  for (std::size_t at = 0; at < body.size(); at += kChunkBytes) {
    const std::string_view chunk = body.substr(at, kChunkBytes);
    char size[32];
    // Chunk sizes are hexadecimal: a body of 40000 bytes goes out as chunks headed 4000, 4000 and
    // 1c40.
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    if (!SendAll(fd, size) || !SendAll(fd, chunk) || !SendAll(fd, "\r\n")) return;
  }
  // The zero-size chunk ends the body; for an empty body it is the only one sent.
  SendAll(fd, "0\r\n\r\n");
}

// Holds the connection open without sending, discarding whatever arrives, until the client closes,
// an error occurs or Stop wakes it.
void LocalHttpServer::WaitForClientToLeave(int fd) {
  char buffer[1024];
  while (true) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (recv(fd, buffer, sizeof buffer, 0) <= 0) return;
  }
}

bool LocalHttpServer::SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished client
    // into an error return instead of a SIGPIPE that would end the test program.
    const ssize_t sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace testsupport
