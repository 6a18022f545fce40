// Something the render system draws each frame: a sprite, a particle system, a canvas.
//
// World drawables are drawn first, through the main camera, ordered by sorting
// order and then from far to near; overlay drawables (screen-space canvases) are
// drawn on top, ordered by sorting order. A drawable registers itself with the
// RenderSystem while it is enabled.
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Renderer;

enum class DrawSpace { World, Overlay };

// What a drawable needs to place itself on the canvas this frame.
struct DrawContext {
  const Camera* camera = nullptr;  // the main camera; nullptr when there is none
  int canvasWidth = 0;             // pixels
  int canvasHeight = 0;
  // A world point to canvas pixels (origin top-left, y down). Without a camera: (x, -y).
  Vector2 WorldToCanvas(Vector3 world) const;
  // How many canvas pixels one world unit covers at a world point's depth
  // (0 at or behind the camera). Without a camera: 1.
  float PixelsPerUnitAt(Vector3 world) const;
  // Between the camera's near and far planes (always true without a camera);
  // world drawables skip what is not.
  bool InFrontOfCamera(Vector3 world) const;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual DrawSpace Space() const = 0;
  virtual int SortingOrder() const = 0;
  // World drawables: the z used to order equal sorting orders (larger is farther).
  virtual float Depth() const { return 0.0f; }
  virtual void Draw(Renderer& renderer, const DrawContext& context) = 0;
};

}  // namespace engine
