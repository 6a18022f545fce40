// A typeface the font library draws with, as data assets name it: the bundled
// DejaVu Sans in its regular and bold cuts. A label takes the face's style with
// SetBold; the pixel size stays the label's own.
#pragma once

#include <string>

namespace engine {

struct FontFace {
  std::string name;
  bool bold = false;
};

}  // namespace engine
