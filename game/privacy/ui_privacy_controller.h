// The age gate's answer, so far as the screens read it: the player's age range,
// taken from the save record when the controller is created (the developer's
// chosen range in debug and QA builds). The birth-date panels, the opt-out and
// the set-up of ads and attribution for the range join with the age gate itself.
//
// A game-wide singleton: a second instance destroys its own object. Its creation
// reads the save record and the build type, so it runs after the save and game
// controllers. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"

namespace game {

class UIPrivacyController : public engine::Component {
 public:
  enum class AgeRangeType : std::int32_t {
    None = 0,
    YoungerThanThirteen = 1,
    ThirteenToSeventeen = 2,
    EighteenAndOlder = 3
  };
  friend constexpr auto EnumNameTable(AgeRangeType) {
    using enum AgeRangeType;
    return std::to_array<engine::EnumName<AgeRangeType>>({{None, "None"},
                                                          {YoungerThanThirteen, "YoungerThanThirteen"},
                                                          {ThirteenToSeventeen, "ThirteenToSeventeen"},
                                                          {EighteenAndOlder, "EighteenAndOlder"}});
  }

  static UIPrivacyController* Instance;

  // Scene data: the range debug and QA builds run with.
  AgeRangeType _debugAgeRangeType = AgeRangeType::EighteenAndOlder;

  AgeRangeType AgeRange() const { return _ageRangeType; }
  void SetAgeRange(AgeRangeType ageRange) { _ageRangeType = ageRange; }
  AgeRangeType DebugAgeRangeType() const { return _debugAgeRangeType; }
  void SetDebugAgeRangeType(AgeRangeType ageRange) { _debugAgeRangeType = ageRange; }

  // The range of the current player, or None when no controller exists.
  static AgeRangeType CurrentAgeRange();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  AgeRangeType _ageRangeType = AgeRangeType::None;
};

}  // namespace game
