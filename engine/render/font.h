// A typeface at one pixel size and style (regular or bold), drawn through SDL2_ttf.
//
// Text is drawn white into cached run textures, to be tinted by the vertex colour,
// so one cache entry serves every colour. Get fonts from the FontLibrary.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class Font {
 public:
  virtual ~Font() = default;
  virtual int PixelSize() const = 0;
  virtual bool Bold() const = 0;
  virtual int LineHeight() const = 0;  // distance between baselines, pixels
  virtual int Ascent() const = 0;
  // Width in pixels of a UTF-8 run drawn in this font.
  virtual int MeasureWidth(std::string_view utf8) = 0;
  // The run drawn white on transparent; cached by text. nullptr for empty text.
  virtual TextureRef RenderRun(std::string_view utf8) = 0;
};

}  // namespace engine
