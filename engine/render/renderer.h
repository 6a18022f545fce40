// What everything that draws (sprites, particles, UI images, labels) asks of the
// drawing back end. The SDL renderer implements it for the window and, with SDL's
// software renderer, for headless runs and screenshots.
//
// Coordinates are canvas pixels: origin top-left, y down. Calls are valid between
// BeginFrame and EndFrame, on the main thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/pixel_buffer.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  // Makes a texture from RGBA8 pixels (row-major, width * height * 4 bytes).
  virtual TextureRef CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
  // Replaces every pixel of a texture it made (same size, RGBA8) without making a
  // new one; what was drawn with it earlier in the frame shows the old pixels.
  virtual void UpdateTexture(Texture& texture, const std::uint8_t* rgba) = 0;

  // True when copying a picture pixel for pixel is much cheaper than scaling or
  // tinting it while drawing (a software renderer): sprites then draw prepared
  // pictures (PreparedPicture) where they can.
  virtual bool PrefersPreparedPictures() const { return false; }

  virtual void BeginFrame(Color clearColor) = 0;
  // Triangles, three indices each; texture may be null for plain colour.
  virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) = 0;
  // Limits drawing to a rectangle (canvas pixels, y down); an empty rect lifts the limit.
  virtual void SetClipRect(const Rect& clip) = 0;
  virtual void ClearClipRect() = 0;
  virtual void EndFrame() = 0;

  // The last finished frame's pixels.
  virtual PixelBuffer ReadPixels() = 0;
};

}  // namespace engine
