// One outside asset the project uses (a font, sound, picture or piece of code)
// with its licence, a row of the README's asset table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/enum_names.h"
#include "engine/platform/json_field.h"
#include "game/util/enum_name_codec.h"

namespace game {

// Fields() ties each JSON key to a member. License is the only enum among them, which is why a
// JsonCodec specialization follows the struct.
struct BitbucketAssetData {
  // The number is the licence's code in the project data; Other takes the entry's own LicenseName.
  enum class LicenseType : std::int32_t {
    // Each value is written out, so adding or moving a line cannot shift the code of another
    // licence.
    AssetStoreTermsOfServiceAndEULA = 0,
    Fonts1001FreeForCommercialUseLicense = 1,
    AdobeStockEnterpriseLicenseAgreement = 2,
    ApacheLicenseV2 = 3,
    CreativeCommonsAttributionV3UnportedLicense = 4,
    CreativeCommonsAttributionV4InternationalPublicLicense = 5,
    CreativeCommonsCC0V1UniversalLicense = 6,
    CreativeCommonsLicenseAttributionNoDerivsV3 = 7,
    DL_SoundsEULA = 8,
    FontAwesomeFreeCommercialLicense = 9,
    GameDeveloperStudioStandardLicense = 10,
    K_TypeCommercialLicense = 11,
    SF_ProFontLicense = 12,
    ShutterStockLicenseAgreement = 13,
    SIL_OpenFontLicense = 14,
    GameDevMarketProLicense = 15,
    Other = 16,
  };
  // Defined as a friend inside the struct, so only argument-dependent lookup finds it: the caller
  // passes a LicenseType, whose value is not used. Nothing ties the rows to the enum, so a new
  // licence needs a line in both.
  friend constexpr auto EnumNameTable(LicenseType) {
    using enum LicenseType;
    // to_array works out the length from the rows, so adding one needs no count changed.
    return std::to_array<engine::EnumName<LicenseType>>({
        {AssetStoreTermsOfServiceAndEULA, "AssetStoreTermsOfServiceAndEULA"},
        {Fonts1001FreeForCommercialUseLicense, "Fonts1001FreeForCommercialUseLicense"},
        {AdobeStockEnterpriseLicenseAgreement, "AdobeStockEnterpriseLicenseAgreement"},
        {ApacheLicenseV2, "ApacheLicenseV2"},
        {CreativeCommonsAttributionV3UnportedLicense, "CreativeCommonsAttributionV3UnportedLicense"},
        {CreativeCommonsAttributionV4InternationalPublicLicense,
         "CreativeCommonsAttributionV4InternationalPublicLicense"},
        {CreativeCommonsCC0V1UniversalLicense, "CreativeCommonsCC0V1UniversalLicense"},
        {CreativeCommonsLicenseAttributionNoDerivsV3, "CreativeCommonsLicenseAttributionNoDerivsV3"},
        {DL_SoundsEULA, "DL_SoundsEULA"},
        {FontAwesomeFreeCommercialLicense, "FontAwesomeFreeCommercialLicense"},
        {GameDeveloperStudioStandardLicense, "GameDeveloperStudioStandardLicense"},
        {K_TypeCommercialLicense, "K_TypeCommercialLicense"},
        {SF_ProFontLicense, "SF_ProFontLicense"},
        {ShutterStockLicenseAgreement, "ShutterStockLicenseAgreement"},
        {SIL_OpenFontLicense, "SIL_OpenFontLicense"},
        {GameDevMarketProLicense, "GameDevMarketProLicense"},
        {Other, "Other"},
    });
  }

  std::string Name;
  std::string URL;
  LicenseType License = LicenseType::AssetStoreTermsOfServiceAndEULA;
  std::string LicenseName;

  // Holds member pointers, not values, so it needs no object and can run at compile time. The keys
  // are separate literals: renaming a member leaves its key as it was.
  static constexpr auto Fields() {
    using engine::JsonField;
    using R = BitbucketAssetData;
    return std::tuple{JsonField{"Name", &R::Name}, JsonField{"URL", &R::URL}, JsonField{"License", &R::License},
                      JsonField{"LicenseName", &R::LicenseName}};
  }
};

}  // namespace game

// The specialization must be declared before anything makes the compiler instantiate JsonCodec for
// LicenseType, so it stays in this header, where bitbucket_sound_credit.h gets it along with the
// enum.
template <>
struct engine::JsonCodec<game::BitbucketAssetData::LicenseType>
    : game::EnumNameCodec<game::BitbucketAssetData::LicenseType> {};
