// A label that shows one of the save record's totals with thousands separators
// and counts to a new value over a given time. UIViewCoin and UIViewScore are
// the two kinds; each says which total it shows.
//
// The count runs on game time, one step per frame from the frame after the
// request, and stands still while the time scale is 0; a duration of 0 shows
// the target at once. A new request replaces the running count and goes on from
// the amount shown at that moment. The count is stepped from Update rather than
// a timed routine so that a request (one per hit, during play) allocates nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace game {

class UICountingLabel : public engine::Component {
 public:
  // Makes `label` ready for any total while nothing may allocate (a count runs
  // during a song): room for the longest and every character drawn ahead. The
  // scene calls it as it builds the label, before the first draw.
  static void ReserveForTotals(engine::Label& label);
  // The amount the label shows now.
  std::int32_t ShownAmount() const { return _amount; }

 protected:
  // The save record's total this label follows (0 without a save controller).
  virtual std::int32_t SavedTotal() const = 0;
  virtual engine::Label* TextLabel() const = 0;

  // Counts from the shown amount to the saved total in `duration` seconds.
  void CountToSavedTotal(float duration);

  void Start() override;
  void Update() override;

 private:
  void Show(std::int32_t amount);
  void ShowStep();

  std::int32_t _amount = 0;
  bool _counting = false;
  std::int32_t _start = 0;
  std::int32_t _target = 0;
  float _elapsed = 0;
  float _duration = 0;
  std::uint64_t _startedInFrame = 0;
};

}  // namespace game
