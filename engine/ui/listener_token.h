// Names one listener in one list, so that it can be removed on its own.
#pragma once

#include <cstdint>

namespace engine {

struct ListenerToken {
  std::uint32_t id = 0;  // 0: no listener (the callback was empty)
  bool Valid() const { return id != 0; }
};

}  // namespace engine
