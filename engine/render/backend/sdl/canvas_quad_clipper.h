// Upright rectangles of geometry cut to the canvas before SDL's software renderer
// sees them. That renderer draws a pair of triangles forming an upright
// rectangle as a copy of the picture, and a scaled copy that reaches past the
// edge of the target goes through a temporary surface made and freed for that
// one draw: a heap allocation per draw in every frame. Cut to the canvas first,
// the copy stays inside and allocates nothing; the picture coordinates are cut
// in the same proportion, so the pixels drawn are the same. Rectangles wholly
// outside are dropped.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

class CanvasQuadClipper {
 public:
  // Walks the triangles of `indices` from `firstIndex` on in pairs. A pair that
  // is a quad of its own four vertices (a, a+1, a+2, a, a+2, a+3), upright, with
  // picture coordinates that follow x and y, is cut to 0..width x 0..height.
  static void Clip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::size_t firstIndex, float width,
                   float height);

 private:
  // Cuts the four vertices from `quad` on; false when nothing of them is inside.
  static bool ClipQuad(SDL_Vertex* quad, float width, float height);
};

}  // namespace engine
