/*
 * Runs a Python server as a child process and talks to it over loopback HTTP, while one background
 * thread collects what it prints. The constructor builds the command line, spawns the child with
 * both outputs on pipes, and blocks until the first output line names the port. From then on the
 * reader thread appends under `_mutex` and signals `_changed`, and the waiting methods sleep on
 * that condition and re-examine the shared buffers. Shutdown has a fixed order: the child must be
 * gone before the reader is joined, because only the closing of the pipes ends the reader's loop.
 */
#include "tests/scenario/ad_server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

using nlohmann::json;

#ifndef CHROMA_PYTHON3
#define CHROMA_PYTHON3 ""
#endif
#ifndef CHROMA_AD_SERVER
#define CHROMA_AD_SERVER ""
#endif

constexpr std::string_view kListeningPrefix = "listening on http://127.0.0.1:";
constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr int kAnswerLimitSeconds = 60;

std::string ModeArgument(AdServerProcess::ModeType mode) { return std::string(AdServerProcess::ModeName(mode)); }

// Closes the descriptor when it leaves scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  // A copy would close the same number twice, and by the second close that number could belong to
  // another open file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return _fd; }

 private:
  int _fd;
};

// Both ends are close-on-exec, so a spawned program inherits neither. The child gets only the
// copies that dup2 makes on its standard streams, as dup2 does not carry the flag over. A write
// end left open elsewhere would keep the reader from seeing the end of the output.
std::array<int, 2> Pipe() {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
  return ends;
}

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the server into an error return; without it SIGPIPE would end the whole test
    // program.
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

AdServerProcess::Answer ParseAnswer(const std::string& raw) {
  AdServerProcess::Answer answer;
  // "HTTP/1.0 200 OK"
  const auto space = raw.find(' ');
  // rfind limited to position 0 is a prefix test. Text that is no HTTP answer, an empty one
  // included, leaves status at 0. In "HTTP/1.0 200 OK" the first space is at index 8, so atoi
  // starts at index 9 and stops at the next space with 200.
  if (raw.rfind("HTTP/", 0) != 0 || space == std::string::npos) return answer;
  answer.status = std::atoi(raw.c_str() + space + 1);
  const auto bodyStart = raw.find("\r\n\r\n");
  if (bodyStart != std::string::npos) answer.body = raw.substr(bodyStart + 4);
  return answer;
}

}  // namespace

bool AdServerProcess::Available() {
  // The interpreter is only checked for being configured, while the script is looked up on disk at
  // each call.
  return std::string_view(CHROMA_PYTHON3).size() > 0 && std::filesystem::exists(CHROMA_AD_SERVER);
}

std::string_view AdServerProcess::ModeName(ModeType mode) {
  switch (mode) {
    case ModeType::Ok: return "ok";
    case ModeType::NoContent: return "204";
    case ModeType::ServerError: return "500";
    case ModeType::Slow: return "slow";
    case ModeType::Never: return "never";
    case ModeType::Broken: return "broken";
  }
  return "ok";
}

std::string_view AdServerProcess::EndpointName(EndpointType endpoint) {
  switch (endpoint) {
    case EndpointType::Ad: return "ad";
    case EndpointType::CrossPromotion: return "crosspromotion";
    case EndpointType::Icon: return "icon";
  }
  return "ad";
}

AdServerProcess::AdServerProcess(const Options& options) {
  if (!Available()) throw std::runtime_error("python3 or tools/ad-server was not found when the tests were configured");
  Spawn(Arguments(options));
  // A constructor that throws gets no destructor call, and destroying a thread that is still
  // joinable terminates the program. So a failure here, such as a port that stoi cannot read, has
  // to stop the child and join the reader first. WaitForPort may have called Stop already; a
  // second call finds nothing left to do.
  try {
    WaitForPort();
  } catch (...) {
    Stop();
    throw;
  }
}

AdServerProcess::AdServerProcess() : AdServerProcess(Options{}) {}

AdServerProcess::~AdServerProcess() { Stop(); }

std::vector<std::string> AdServerProcess::Arguments(const Options& options) const {
  // "-u" switches off Python's output buffering, without which the listening line could sit in the
  // child while WaitForPort runs into its limit. "-B" keeps Python from writing bytecode files
  // beside the script. Port 0 lets the system pick a free port, so servers can run side by side.
  if (!options.program.empty()) return {CHROMA_PYTHON3, "-u", "-B", options.program.string(), "--port", "0"};
  std::vector<std::string> arguments = {CHROMA_PYTHON3, "-u", "-B", CHROMA_AD_SERVER, "--port", "0"};
  auto add = [&arguments](std::string name, std::string value) {
    arguments.push_back(std::move(name));
    arguments.push_back(std::move(value));
  };
  if (!options.settings.empty()) add("--settings", options.settings.string());
  if (!options.catalogue.empty()) add("--catalogue", options.catalogue.string());
  if (!options.storeUrl.empty()) add("--store-url", options.storeUrl);
  add("--ad-mode", ModeArgument(options.adMode));
  add("--crosspromotion-mode", ModeArgument(options.crossPromotionMode));
  add("--icon-mode", ModeArgument(options.iconMode));
  add("--slow-seconds", std::to_string(options.slowSeconds));
  return arguments;
}

void AdServerProcess::Spawn(const std::vector<std::string>& arguments) {
  const auto out = Pipe();
  const auto err = Pipe();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which outlives the spawn call. The cast is there only
  // because the C interface takes char* without const.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawn does not search PATH, so the first argument has to be a usable path to the
  // interpreter. It returns the error number itself, which is why the message below uses `failed`
  // and not errno.
  const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
  // Next the parent gives up its own write ends, on success and failure alike. If it kept them,
  // the pipes would never report their end and the join in Stop would wait forever.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (failed != 0) {
    ::close(out[0]);
    ::close(err[0]);
    _pid = -1;
    throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));
  }
  // The read ends now belong to the thread, which closes them when ReadOutputs returns.
  _reader = std::thread([this, outFd = out[0], errFd = err[0]] { ReadOutputs(outFd, errFd); });
}

// Runs on the reader thread until both outputs close (the server left).
void AdServerProcess::ReadOutputs(int outFd, int errFd) {
  Descriptor outOwner(outFd);
  Descriptor errOwner(errFd);
  // Both pipes are watched in one poll, so a child that fills one of them is not left blocked
  // while the thread waits on the other.
  std::array<pollfd, 2> fds = {pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
  std::array<char, 4096> buffer{};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A hang-up also sets revents. Reading then still delivers what is left in the pipe, and
      // returns 0 only once it is drained. The -1 set at that point makes poll skip the entry and
      // counts towards the loop's end.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (count <= 0) {
        fds[i].fd = -1;  // the descriptor itself is closed by its owner
        continue;
      }
      const std::string_view chunk(buffer.data(), static_cast<std::size_t>(count));
      if (i == 0) {
        TakeOutput(chunk);
      } else {
        std::lock_guard lock(_mutex);
        _errorText.append(chunk);
        _changed.notify_all();
      }
    }
  }
  // Set after the last chunk has been stored, so a waiter that sees the flag can rely on the
  // buffers being final.
  std::lock_guard lock(_mutex);
  _outputClosed = true;
  _changed.notify_all();
}

// A chunk can end anywhere, so the unfinished tail stays in `_partialLine` for the next call.
// After '{"a":1}\n{"b"' one line is taken and '{"b"' waits for its rest.
void AdServerProcess::TakeOutput(std::string_view chunk) {
  std::lock_guard lock(_mutex);
  _partialLine.append(chunk);
  for (auto end = _partialLine.find('\n'); end != std::string::npos; end = _partialLine.find('\n')) {
    std::string line = _partialLine.substr(0, end);
    _partialLine.erase(0, end + 1);
    // The first line is kept as plain text for WaitForPort and never reaches `_lines`.
    if (!_listeningLine) {
      _listeningLine = std::move(line);
      continue;
    }
    // With exceptions switched off, a line that is not JSON comes back as discarded and is
    // dropped. A throw here would leave the reader thread and terminate the program.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) _lines.push_back(std::move(parsed));
  }
  _changed.notify_all();
}

void AdServerProcess::WaitForPort() {
  std::unique_lock lock(_mutex);
  const bool spoke = _changed.wait_for(lock, kStartLimit, [this] { return _listeningLine || _outputClosed; });
  if (!spoke || !_listeningLine || _listeningLine->rfind(kListeningPrefix, 0) != 0) {
    const std::string first = _listeningLine.value_or("(nothing)");
    // The lock must go before Stop, which joins the reader, and the reader needs this mutex to
    // finish. After the join `_errorText` holds all the child wrote, so the message below is
    // complete.
    lock.unlock();
    Stop();
    std::lock_guard relock(_mutex);
    throw std::runtime_error("the ad server did not start: first line '" + first + "', standard error: " + _errorText);
  }
  _port = static_cast<std::uint16_t>(std::stoi(_listeningLine->substr(kListeningPrefix.size())));
}

// Can be called repeatedly: the pid is reset to -1 and a joined thread is no longer joinable.
void AdServerProcess::Stop() {
  if (_pid > 0) {
    ::kill(_pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
    // With WNOHANG, 0 means the child is still running; its pid (now reaped) or -1 ends the loop.
    // The child is asked every 20 ms and killed once the limit has passed.
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _pid = -1;
  }
  if (_reader.joinable()) _reader.join();
}

std::string AdServerProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string AdServerProcess::FeedUrlTemplate() const {
  return BaseUrl() + "/ad?d={dataobject}&p=u&size=320x50&type=0";
}

std::vector<nlohmann::json> AdServerProcess::Lines() const {
  // Returns a copy made under the lock, so callers can walk it while the reader keeps adding
  // lines.
  std::lock_guard lock(_mutex);
  return _lines;
}

std::vector<nlohmann::json> AdServerProcess::Requests(std::string_view path) const {
  std::vector<nlohmann::json> requests;
  for (const nlohmann::json& line : Lines())
    if (line.value("event", "") == "request" && line.value("path", "") == path) requests.push_back(line);
  return requests;
}

std::vector<nlohmann::json> AdServerProcess::FeedQueries() const {
  std::vector<nlohmann::json> queries;
  for (const nlohmann::json& line : Lines())
    if (line.value("event", "") == "feedQuery") queries.push_back(line);
  return queries;
}

std::string AdServerProcess::ErrorText() const {
  std::lock_guard lock(_mutex);
  return _errorText;
}

std::optional<nlohmann::json> AdServerProcess::WaitForLine(const std::function<bool(const nlohmann::json&)>& matches,
                                                           std::chrono::seconds limit) const {
  std::unique_lock lock(_mutex);
  std::optional<nlohmann::json> found;
  // The predicate runs with `_mutex` held, so `matches` must not call Lines, ErrorText or another
  // locking method of this object. Each wake-up scans from the first line again, and lines are
  // checked before `_outputClosed`, so a match printed just before the server left is still found.
  _changed.wait_for(lock, limit, [&] {
    for (const nlohmann::json& line : _lines)
      if (matches(line)) {
        found = line;
        return true;
      }
    return _outputClosed;
  });
  return found;
}

std::optional<nlohmann::json> AdServerProcess::WaitForRequest(std::string_view path, std::chrono::seconds limit) const {
  return WaitForLine(
      [path](const json& line) { return line.value("event", "") == "request" && line.value("path", "") == path; },
      limit);
}

void AdServerProcess::Settle() const {
  // A request of our own goes through the same pipe after the lines before it.
  const std::string target = "/control?settle=" + std::to_string(++_settleCount);
  if (Get(target).status != 200) throw std::runtime_error("the ad server did not answer " + target);
  const auto seen = WaitForLine([&](const json& line) { return line.value("target", "") == target; });
  if (!seen) throw std::runtime_error("the ad server's line for " + target + " never came");
}

bool AdServerProcess::WaitForErrorText(std::string_view text, std::chrono::seconds limit) const {
  std::unique_lock lock(_mutex);
  // The wait also ends when the output closes, so the text is looked for once more, still under
  // the lock.
  return _changed.wait_for(lock, limit, [&] {
    return _errorText.find(text) != std::string::npos || _outputClosed;
  }) && _errorText.find(text) != std::string::npos;
}

void AdServerProcess::SetMode(EndpointType endpoint, ModeType mode, double seconds) {
  const std::string target = "/control?endpoint=" + std::string(EndpointName(endpoint)) +
                             "&mode=" + std::string(ModeName(mode)) + "&seconds=" + std::to_string(seconds);
  const Answer answer = Get(target);
  if (answer.status != 200)
    throw std::runtime_error("the ad server refused " + target + ": " + std::to_string(answer.status) + " " + answer.body);
}

AdServerProcess::Answer AdServerProcess::Get(std::string_view target) const {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.Get() < 0) return {};
  // The limit applies to each recv, not to the whole answer. An endpoint that stays silent
  // therefore yields status 0 after 60 seconds.
  timeval limit{kAnswerLimitSeconds, 0};
  ::setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(_port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  const std::string request =
      "GET " + std::string(target) + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(_port) + "\r\n\r\n";
  if (!SendAll(socket.Get(), request)) return {};
  // HTTP/1.0: the server closes the connection after its answer.
  std::string raw;
  std::array<char, 4096> buffer{};
  // Ends on 0, when the server has closed, or on a negative count, as after the time limit;
  // whatever arrived by then is parsed.
  for (ssize_t count; (count = ::recv(socket.Get(), buffer.data(), buffer.size(), 0)) > 0;)
    raw.append(buffer.data(), static_cast<std::size_t>(count));
  return ParseAnswer(raw);
}

std::filesystem::path AdServerProcess::WriteGameSettings(const std::filesystem::path& folder,
                                                         const nlohmann::json& extra) const {
  nlohmann::json settings = {{"adServerBaseUrl", BaseUrl()}, {"feedUrlTemplate", FeedUrlTemplate()}};
  settings.update(extra);
  std::filesystem::create_directories(folder);
  const auto path = folder / "settings.json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << settings.dump(4) << "\n";
  return path;
}
