// The game's store pages, made from the project folder's name: the Android
// app-details page (the studio's package prefix + the name in lower case with
// no spaces or dashes) and the iOS app page (the name in lower case with dashes
// for spaces, and the numeric Apple id). The review link is the iOS page with
// kReviewQuery after it. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class StoreAddresses {
 public:
  static constexpr std::string_view kReviewQuery = "&action=write-review";

  // "My-Song Game" -> "mysonggame".
  static std::string AndroidForm(std::string_view projectName);
  // "My-Song Game" -> "my-song-game".
  static std::string IOSForm(std::string_view projectName);
  // "https://<host>/store/apps/details?id=<packagePrefix><AndroidForm>".
  static std::string AndroidUrl(std::string_view host, std::string_view packagePrefix, std::string_view projectName);
  // "https://<host>/ca/app/<IOSForm>/id<appleId>?mt=8".
  static std::string IOSUrl(std::string_view host, std::string_view projectName, std::int32_t appleId);
  // The second-to-last piece of a "/"-separated data path (the project folder
  // that holds the data folder); empty when the path has fewer than two pieces.
  static std::string ProjectFolderName(std::string_view dataPath);
};

}  // namespace game
