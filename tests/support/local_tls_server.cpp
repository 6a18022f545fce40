// Runs `openssl s_server` as a child process for TLS refusal tests.
#include "tests/support/local_tls_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

// Runs an HTTPS server for tests by driving the openssl command as child processes. Construction
// makes a temporary folder, has one child write a key and certificate there, starts a second child
// as the server on a free port, and polls that port until a connection succeeds. Each step runs
// only if the one before it worked, and a failure leaves a reason and no server pid. Destruction
// ends the server before deleting the folder.
extern char** environ;

namespace testsupport {

namespace {

// Starts argv[0] (searched on PATH) with its output thrown away; -1 on failure.
pid_t Spawn(std::vector<std::string> args) {
  // These pointers refer into args, which is taken by value and so stays alive and writable until
  // the spawn call returns. The list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool RunToSuccess(std::vector<std::string> args) {
  const pid_t pid = Spawn(std::move(args));
  int status = 0;
  // The pid test comes first because waitpid with -1 would wait for any child of the test program.
  // A child killed by a signal counts as a failure, as does a nonzero exit code.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// The kernel hands out a port that is free now; the server binds it a moment
// later, which is good enough on a test machine.
std::uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // 0 serves as the failure value, since the kernel never assigns it as a port.
  if (fd < 0) return 0;
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace

LocalTlsServer::LocalTlsServer() {
  std::string pattern = (std::filesystem::temp_directory_path() / "chroma-tls-XXXXXX").string();
  // Replaces the X characters in place, so pattern holds the real folder name afterwards.
  // _directory is set only on success, which keeps the destructor from removing a folder that was
  // never made.
  if (mkdtemp(pattern.data()) == nullptr) {
    _reason = "cannot make a temporary folder";
    return;
  }
  _directory = pattern;
  // The first two steps set their own _reason when they fail; only a failed wait needs one here.
  if (MakeCertificate() && StartServer() && !WaitUntilListening()) {
    _reason = "openssl s_server did not start listening";
    if (_serverPid > 0) {
      kill(_serverPid, SIGTERM);
      waitpid(_serverPid, nullptr, 0);
      // Makes Available() false and stops the destructor from signalling a pid that has been
      // reaped.
      _serverPid = -1;
    }
  }
}

LocalTlsServer::~LocalTlsServer() {
  if (_serverPid > 0) {
    kill(_serverPid, SIGTERM);
    // Reaps the child so no zombie remains, and makes sure it has gone before its key and
    // certificate are deleted.
    waitpid(_serverPid, nullptr, 0);
  }
  if (!_directory.empty()) {
    // The error_code overload reports a failed removal without throwing, which would terminate the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_directory, ignored);
  }
}

std::string LocalTlsServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

bool LocalTlsServer::MakeCertificate() {
  // With -nodes the key is stored unencrypted, so neither child asks for a passphrase, which it
  // could not read from /dev/null. The address is given as a subjectAltName because clients check
  // an IP host against that entry.
  if (!RunToSuccess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                     "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", _directory + "/key.pem",
                     "-out", _directory + "/cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                     "-addext", "subjectAltName=IP:127.0.0.1"})) {
    _reason = "the openssl command is missing or could not make a certificate";
    return false;
  }
  return true;
}

bool LocalTlsServer::StartServer() {
  _port = FreePort();
  if (_port == 0) {
    _reason = "no free port";
    return false;
  }
  _serverPid =
      Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(_port), "-cert",
             _directory + "/cert.pem", "-key", _directory + "/key.pem", "-www", "-quiet"});
  // A valid pid shows only that the child was started; whether it manages to bind the port is
  // found out by WaitUntilListening.
  if (_serverPid <= 0) {
    _reason = "cannot run openssl s_server";
    return false;
  }
  return true;
}

bool LocalTlsServer::WaitUntilListening() {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    // A fresh socket for each try, as one whose connect failed cannot portably be reused.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(_port);
    const bool connected =
        fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    if (connected) return true;
    // WNOHANG returns 0 while the child is still running, so an early exit ends the wait at once
    // instead of using up the 10 seconds.
    if (waitpid(_serverPid, nullptr, WNOHANG) == _serverPid) {
      _serverPid = -1;  // already reaped: never signal that number again
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace testsupport
