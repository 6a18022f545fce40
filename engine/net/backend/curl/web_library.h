// libcurl (and the OpenSSL TLS library it brings) loaded on the first call of
// any of its functions, not at the program's start.
//
// libcurl pulls in a score of libraries (TLS, Kerberos, LDAP, SSH, HTTP/2,
// IDN...) whose loading and relocation cost start-up time and a few MiB of
// memory in every run, while most runs never go on line. The program is not
// linked against them: web_library.cpp defines the libcurl and libssl
// functions the curl backend calls, and each forwards to the real one, found
// in the library loaded here. When the library cannot be loaded every call
// fails as libcurl's own would (no handle, an error code), and the log says
// why once; web requests then fail like requests without a network.
#pragma once

#include <string>

namespace engine {

class WebLibrary {
 public:
  // The address of a function of libcurl or of a library it depends on,
  // loading libcurl first if need be; nullptr when it cannot be had.
  static void* Function(const char* name);
  // Whether libcurl has been loaded (it is only by the first call).
  static bool Loaded();
  // The file looked for, by its shared-object name.
  static std::string FileName();
};

}  // namespace engine
