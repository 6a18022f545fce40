// A picture the renderer can draw: made from RGBA pixels, owned by the renderer.
// Keep it through a TextureRef. When the renderer goes away it frees the picture
// of every texture it made; the Texture objects stay valid as C++ objects but
// report Valid() == false, and drawing one is a harmless no-op.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Texture {
 public:
  virtual ~Texture() = default;
  int Width() const { return _width; }
  int Height() const { return _height; }
  // False once the renderer that made it is gone (nothing left to draw).
  virtual bool Valid() const { return true; }

 protected:
  Texture(int width, int height) : _width(width), _height(height) {}

 private:
  int _width;
  int _height;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
