// The age gate's form as the game scene builds it on its canvas: a portrait and
// a landscape layout of the same fields (the product name, a question for the
// date of birth, a month dropdown whose caption reads "Month" until a month is
// picked, day and year fields, the personal-data consent toggle, the privacy-
// policy link and Submit), each over an opaque backdrop, handed to the
// UIPrivacyController as its scene data. Both start switched off; the
// controller shows the one the screen controller's orientation asks for.
//
// The names are the ones scripts use: "Month Dropdown", "Day Field",
// "Year Field", "Personal Data Toggle", "Privacy Policy Link",
// "Privacy Submit Button"; the landscape layout's carry "Landscape " in front.
//
// Built after the other screens and before the dialogs. MarkUnderAge then puts
// GameObjectDisabledOnUnderAge on what children must not see.
#pragma once

#include <string_view>

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class UIPrivacyController;

class PrivacyScreenPrefabs {
 public:
  static constexpr std::string_view kPortraitName = "UI Privacy";
  static constexpr std::string_view kLandscapeName = "UI Privacy Landscape";
  static constexpr std::string_view kLandscapePrefix = "Landscape ";
  static constexpr const char* kMonthDropdown = "Month Dropdown";
  static constexpr const char* kDayField = "Day Field";
  static constexpr const char* kYearField = "Year Field";
  static constexpr const char* kPersonalDataToggle = "Personal Data Toggle";
  static constexpr const char* kPrivacyPolicyLink = "Privacy Policy Link";
  static constexpr const char* kSubmitButton = "Privacy Submit Button";
  static constexpr const char* kQuestion = "When were you born?";
  static constexpr const char* kPersonalDataLabel = "Allow the use of my personal data for analytics and ads";

  // Both layouts under `canvas`, bound to `controller`, whose Awake has not run yet.
  static void Build(engine::RectTransform& canvas, UIPrivacyController& controller);
  // The rate buttons and the studio's links under `canvas` get GameObjectDisabledOnUnderAge.
  static void MarkUnderAge(engine::RectTransform& canvas);
};

}  // namespace game
