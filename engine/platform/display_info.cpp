/*
 * Holds one process-wide record, built on first use; a reference from Current shows whatever Set
 * stores later.
 */
#include "engine/platform/display_info.h"

#include <utility>

namespace engine {

namespace {
DisplayFacts& Stored() {
  static DisplayFacts facts;
  return facts;
}
}  // namespace

const DisplayFacts& DisplayInfo::Current() { return Stored(); }

void DisplayInfo::Set(DisplayFacts facts) { Stored() = std::move(facts); }

}  // namespace engine
