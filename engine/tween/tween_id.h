// The identity of a tween record: its pool index and the serial it was given
// when made. Serials are never reused, so an id outlives its tween safely: it
// simply stops matching once the tween is gone.
#pragma once

#include <cstdint>

namespace engine {

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t serial = 0;  // 0: no tween

  constexpr bool IsSet() const { return serial != 0; }
  constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine
