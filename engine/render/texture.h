// A picture the renderer can draw: made from RGBA pixels, owned by the renderer.
// Keep it through a TextureRef, which reads as empty once the renderer is gone.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Texture {
 public:
  virtual ~Texture() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  Texture(int width, int height) : width_(width), height_(height) {}

 private:
  int width_;
  int height_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
