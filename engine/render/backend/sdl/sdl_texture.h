// A texture of an SdlRenderer: an SDL_Texture plus the link back to the renderer
// that made it. The renderer frees the SDL_Texture of every live SdlTexture when
// it goes away; what is left is an empty shell (Valid() false) that its owners
// may keep and drop whenever they like.
//
// SDL's software renderer keeps one blit set-up per texture and builds it anew,
// allocating, whenever a draw turns colour or alpha modulation on or off, as text
// does on one glyph atlas between white and coloured runs. There a texture keeps
// a copy of its picture for each kind of modulation it is drawn with, so that each
// copy's set-up stays as it is from frame to frame. There, too, each of these
// pictures can be read as a surface of its own (PixelsOf), made with the picture,
// so that a draw can stretch it without SDL making one for that draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/render/texture.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlTexture;

// What an SdlRenderer shares with its textures: the renderer (null once it is gone)
// and the textures still holding an SDL_Texture. Main thread only.
struct SdlTextureRegistry {
  SDL_Renderer* renderer = nullptr;
  std::unordered_set<SdlTexture*> live;
};

class SdlTexture final : public Texture {
 public:
  // Takes ownership of `native`, made on registry->renderer. With `viewPixels` (a
  // streaming texture of a software renderer) its pixels and those of every copy
  // are also readable as surfaces (PixelsOf).
  SdlTexture(std::shared_ptr<SdlTextureRegistry> registry, SDL_Texture* native, int width, int height,
             bool viewPixels = false);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  bool Valid() const override { return _native != nullptr; }
  SDL_Texture* Native() const { return _native; }
  bool BelongsTo(const SdlTextureRegistry& registry) const { return _registry.get() == &registry; }

  // Kinds of modulation a draw asks for: bit 0 colour (not white), bit 1 alpha (not opaque).
  static constexpr int kModulationKinds = 4;
  // The kind a vertex colour asks for.
  static int ModulationOf(const SDL_Color& color);
  // The pixels of an SDL_Texture of a texture made with viewPixels (itself or one
  // of its copies) as a surface sharing them; null for any other.
  static SDL_Surface* PixelsOf(SDL_Texture* native);
  // The SDL_Texture to draw with under `modulation` (0..3): the first kind drawn
  // takes the texture itself, each further kind gets a copy made once from its
  // pixels (the texture must be streaming: made by a software renderer). Falls
  // back to the texture itself when a copy cannot be made.
  SDL_Texture* NativeFor(int modulation);
  // Replaces the pixels of the texture and of every copy (RGBA8, Width() * 4 a row).
  bool Update(const std::uint8_t* rgba);

  // The renderer is going away: free the SDL_Texture now, while it still can be.
  void Release();

 private:
  std::shared_ptr<SdlTextureRegistry> _registry;
  SDL_Texture* MakeCopy() const;
  // Makes the surface PixelsOf answers for `native`; false when it cannot.
  static bool ViewPixels(SDL_Texture* native, int width, int height);
  static void DropPixelView(SDL_Texture* native);

  SDL_Texture* _native;
  bool _viewPixels;
  std::array<SDL_Texture*, kModulationKinds> _byModulation{};  // copies, and _native under the kind it took
};

}  // namespace engine
