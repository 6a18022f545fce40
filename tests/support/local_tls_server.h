// An HTTPS server on 127.0.0.1 with a freshly made self-signed certificate,
// for tests that check a client refuses an untrusted peer. It runs the
// `openssl s_server` command; where that command is missing, Available() is
// false and the test should skip. The certificate names 127.0.0.1, so only
// its issuer (itself) is wrong.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

class LocalTlsServer {
 public:
  // Makes the certificate and starts the server; waits until it accepts
  // connections. On any failure Available() is false and Reason() says why.
  LocalTlsServer();
  ~LocalTlsServer();
  LocalTlsServer(const LocalTlsServer&) = delete;
  LocalTlsServer& operator=(const LocalTlsServer&) = delete;

  bool Available() const { return _serverPid > 0; }
  const std::string& Reason() const { return _reason; }
  // "https://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const;

 private:
  bool MakeCertificate();
  bool StartServer();
  bool WaitUntilListening();  // clears _serverPid if the server died

  std::string _directory;
  std::string _reason;
  std::uint16_t _port = 0;
  pid_t _serverPid = -1;
};

}  // namespace testsupport
