// A credited sound effect: the clip name it was published under, the address
// of its page and its licence. The table of them is project data (the
// project information file); the README lists the rows of the effects the
// audio asset plays.
#pragma once

#include <string>
#include <tuple>

#include "engine/platform/json_field.h"
#include "game/debug/bitbucket_asset_data.h"

namespace game {

struct BitbucketSoundCredit {
  std::string ClipName;
  std::string URL;
  BitbucketAssetData::LicenseType License =
      BitbucketAssetData::LicenseType::CreativeCommonsAttributionV3UnportedLicense;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = BitbucketSoundCredit;
    return std::tuple{JsonField{"ClipName", &R::ClipName}, JsonField{"URL", &R::URL},
                      JsonField{"License", &R::License}};
  }
};

}  // namespace game
