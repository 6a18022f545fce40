// Clips everything below this object to its rectangle, as a scroll list's
// viewport does: children are drawn only inside it and catch pointers only
// inside it. The object's own graphic is not clipped. Masks nest (the clip is
// the overlap); a rotated mask clips to the screen box around it when drawing.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
