// Draws geometry for SDL's software renderer as SDL_RenderGeometry would, pixel for
// pixel, without the heap allocations SDL makes for a smoothly scaled picture.
//
// That renderer draws a pair of triangles forming an upright rectangle as a copy
// of the picture. When the copy is scaled (SDL_ScaleModeLinear) and blended or
// tinted, as every picture of ours is, SDL stretches it into a surface made and
// freed for that one draw, then blends that surface over the target: several
// allocations per draw, in every frame something changes size (a pulse, a
// particle, a bar growing). Here such a pair is found the way SDL finds it, and
// the same two steps are taken with SDL's own stretch (SDL_SoftStretchLinear)
// into a scratch picture kept from draw to draw, which SDL then copies unscaled
// with the pair's tint: the same pixels, nothing made. Everything else is handed
// to SDL_RenderGeometry as it came, in the same order.
//
// The scratch picture grows to the largest stretched copy seen (at most the
// target) and keeps a copy of itself for each kind of modulation it is drawn
// with (see SdlTexture). Textures must be made with viewPixels. Main thread only.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/render/backend/sdl/sdl_texture.h"

namespace engine {

class SmoothQuadStretcher {
 public:
  // Where the geometry lands, as SDL's software renderer sees it.
  struct Target {
    SDL_Rect viewport;  // in target pixels; vertices are relative to its corner
    SDL_Rect clip;      // what drawing is limited to, in target pixels (the viewport when nothing limits it)
    int width = 0;      // the whole target's size
    int height = 0;
  };

  SmoothQuadStretcher(SDL_Renderer* renderer, std::shared_ptr<SdlTextureRegistry> registry);

  // Triangles, three indices each, as SDL_RenderGeometry takes them.
  void Draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
            const Target& target);

  // Copies drawn here rather than by SDL since the stretcher was made (for tests).
  long long StretchedCount() const { return _stretched; }
  // The scratch picture's side lengths (0 before the first stretch).
  int ScratchWidth() const { return _scratch ? _scratch->Width() : 0; }
  int ScratchHeight() const { return _scratch ? _scratch->Height() : 0; }

 private:
  // One stretched copy: the part of the picture and where it lands, both after
  // SDL's clipping, and the tint it is drawn with.
  struct Stretch {
    SDL_Rect source{};
    SDL_Rect landing{};  // target pixels
    SDL_Color tint{};
    bool mirrorX = false;  // the corners' picture coordinates run against x (or y)
    bool mirrorY = false;
    bool drawsNothing = false;  // a mirrored copy with no width or height
    SDL_Texture* scratch = nullptr;
  };
  // SDL's test of two triangles (three indices each) for an upright rectangle of
  // one colour: its top-left and bottom-right corners (vertex indices) when they are one.
  static bool FormRectangle(const SDL_Vertex* vertices, const int* first, const int* second, int& topLeft,
                            int& bottomRight);
  // The copy SDL would stretch through a surface of its own for the rectangle
  // from `topLeft` to `bottomRight` tinted `tint`, or nothing when SDL would draw
  // it some other way (unscaled, outside the target). A mirrored copy, which SDL
  // draws through surfaces of its own even unscaled, is taken too.
  std::optional<Stretch> Plan(SDL_Texture* texture, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
                              SDL_Color tint, const Target& target);
  // SDL's scaled blit's clipping of `source` -> `landing`; false when nothing is left.
  static bool ClipLikeSdl(const SDL_Surface& picture, SDL_Rect& source, SDL_Rect& landing, const SDL_Rect& clip);
  void Execute(SDL_Texture* texture, const Stretch& stretch, const Target& target);
  // The scratch picture for `modulation`, at least width x height; null when it cannot be made.
  SDL_Texture* Scratch(int width, int height, int modulation);
  void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int count);

  SDL_Renderer* _renderer;
  std::shared_ptr<SdlTextureRegistry> _registry;
  std::shared_ptr<SdlTexture> _scratch;
  long long _stretched = 0;
};

}  // namespace engine
