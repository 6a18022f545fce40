// One HTTP(S) GET and its outcome, filled in by WebClient on the main thread.
// The body is kept in memory. Callers hold it through a shared_ptr, so a
// request stays readable however long after completion it is looked at, even
// after the client that ran it is gone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/pixel_buffer.h"

namespace engine {

class WebRequest {
 public:
  enum class StateType : std::uint8_t {
    Pending = 0,  // handed to the client, starts at its next Poll()
    Running = 1,  // in libcurl's hands
    Done = 2,     // finished, failed or cancelled; nothing changes any more
  };

  // Why a request ended without a usable response. None for a response
  // received in full, whatever its status code.
  enum class NetworkErrorType : std::uint8_t {
    None = 0,
    InvalidUrl = 1,
    RefusedScheme = 2,  // not http or https, at the start or on a redirect
    CouldNotResolve = 3,
    CouldNotConnect = 4,
    TimedOut = 5,  // connect, total or low-speed limit
    BodyTooLarge = 6,
    Tls = 7,  // handshake failure or a certificate that does not verify
    TooManyRedirects = 8,
    Cancelled = 9,  // WebClient::Cancel or the client shutting down
    Other = 10,     // connection reset, malformed response, ...
  };

  explicit WebRequest(std::string url);

  const std::string& Url() const { return _url; }
  StateType State() const { return _state; }
  // Cheap enough to test every frame from a timed routine's wait condition.
  bool IsDone() const { return _state == StateType::Done; }

  bool IsNetworkError() const { return _networkError != NetworkErrorType::None; }
  NetworkErrorType NetworkError() const { return _networkError; }
  // The server answered with a status of 400 or more. Never set together with
  // a network error.
  bool IsHttpError() const { return !IsNetworkError() && _responseCode >= 400; }
  // Final status code after redirects; 0 when no response arrived. A request
  // that failed after the headers (for example a body over the cap) keeps the
  // code it saw, but is still a network error.
  long ResponseCode() const { return _responseCode; }

  // Body bytes. Empty until done, and empty after a network error: a cut-off
  // body is never handed on as if it were whole.
  std::string_view Text() const { return _body; }
  std::span<const std::uint8_t> Data() const;
  // A sentence saying what went wrong; empty unless IsNetworkError().
  const std::string& Error() const { return _error; }

  // For a request made with pictureMaxPixels: the decoded picture of a 200
  // answer, or why there is none (PictureError, empty when there is one).
  bool HasPicture() const { return _picture.HasPixels(); }
  const PixelBuffer& Picture() const { return _picture; }
  PixelBuffer TakePicture() { return std::move(_picture); }
  const std::string& PictureError() const { return _pictureError; }

 private:
  friend class WebClient;

  void MarkRunning() { _state = StateType::Running; }
  std::string& Body() { return _body; }
  void Succeed(long responseCode);
  void Fail(NetworkErrorType type, std::string message, long responseCode = 0);
  void SetPicture(PixelBuffer picture) { _picture = std::move(picture); }
  void SetPictureError(std::string message) { _pictureError = std::move(message); }

  std::string _url;
  StateType _state = StateType::Pending;
  NetworkErrorType _networkError = NetworkErrorType::None;
  long _responseCode = 0;
  std::string _body;
  std::string _error;
  PixelBuffer _picture;
  std::string _pictureError;
};

}  // namespace engine
