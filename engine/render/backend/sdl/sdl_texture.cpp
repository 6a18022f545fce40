/*
 * Keeps one SDL texture and, on demand, up to three copies of it in slots by kind of modulation.
 * ModulationOf turns a vertex colour into a kind, and NativeFor finds that slot's picture, calling
 * MakeCopy only when the slot is empty and the original is already taken. Surfaces over the pixels
 * hang on each SDL texture's user data, so PixelsOf needs no SdlTexture. Update writes to the
 * original and its copies; Release frees them all and takes the object out of the registry's live
 * set.
 */
#include "engine/render/backend/sdl/sdl_texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlTexture::SdlTexture(std::shared_ptr<SdlTextureRegistry> registry, SDL_Texture* native, int width, int height,
                       bool viewPixels)
    : Texture(width, height), _registry(std::move(registry)), _native(native), _viewPixels(viewPixels) {
  if (!_native) return;
  _registry->live.insert(this);
  if (_viewPixels) ViewPixels(_native, width, height);
}

SdlTexture::~SdlTexture() { Release(); }

// A second call does nothing, as _native is null by then. It erases from the live set, so a loop
// over that set must not keep an iterator to this entry across the call.
void SdlTexture::Release() {
  if (!_native) return;
  for (SDL_Texture*& copy : _byModulation) {
    // A slot may hold _native itself, which is destroyed once, after the loop.
    if (copy && copy != _native) {
      DropPixelView(copy);
      SDL_DestroyTexture(copy);
    }
    copy = nullptr;
  }
  DropPixelView(_native);
  SDL_DestroyTexture(_native);
  _native = nullptr;
  _registry->live.erase(this);
}

int SdlTexture::ModulationOf(const SDL_Color& color) {
  // The AND is 0xFF only if all three channels are: 255, 255, 254 gives 254, so it counts as
  // coloured.
  const bool colour = (color.r & color.g & color.b) != 0xFF;
  const bool alpha = color.a != 0xFF;
  return (colour ? 1 : 0) | (alpha ? 2 : 0);
}

SDL_Surface* SdlTexture::PixelsOf(SDL_Texture* native) {
  return native ? static_cast<SDL_Surface*>(SDL_GetTextureUserData(native)) : nullptr;
}

bool SdlTexture::ViewPixels(SDL_Texture* native, int width, int height) {
  // A software texture's pixels stay where they are for its whole life.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(native, nullptr, &pixels, &pitch) != 0) return false;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  SDL_UnlockTexture(native);
  if (!view) return false;
  SDL_SetTextureUserData(native, view);
  return true;
}

void SdlTexture::DropPixelView(SDL_Texture* native) {
  if (SDL_Surface* view = PixelsOf(native)) {
    SDL_SetTextureUserData(native, nullptr);
    SDL_FreeSurface(view);  // made over the texture's pixels: frees the surface alone
  }
}

SDL_Texture* SdlTexture::NativeFor(int modulation) {
  if (!_native || modulation < 0 || modulation >= kModulationKinds) return _native;
  SDL_Texture*& chosen = _byModulation[static_cast<std::size_t>(modulation)];
  if (chosen) return chosen;
  bool nativeTaken = false;
  for (SDL_Texture* copy : _byModulation) nativeTaken = nativeTaken || copy == _native;
  chosen = nativeTaken ? MakeCopy() : _native;
  // The fallback stays in the slot, so a failed copy is not tried again on later draws.
  if (!chosen) chosen = _native;  // drawn, only with the slower set-up
  return chosen;
}

SDL_Texture* SdlTexture::MakeCopy() const {
  if (!_registry->renderer) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_native, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Texture* copy =
      SDL_CreateTexture(_registry->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, Width(), Height());
  if (copy && SDL_UpdateTexture(copy, nullptr, pixels, pitch) != 0) {
    SDL_DestroyTexture(copy);
    copy = nullptr;
  }
  SDL_UnlockTexture(_native);
  if (!copy) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(_native, &blend);
  SDL_SetTextureBlendMode(copy, blend);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(_native, &scale);
  SDL_SetTextureScaleMode(copy, scale);
  if (_viewPixels) ViewPixels(copy, Width(), Height());
  return copy;
}

bool SdlTexture::Update(const std::uint8_t* rgba) {
  if (!_native || !rgba) return false;
  // Later copies are written even after one fails, since the call stands before "&& updated".
  bool updated = SDL_UpdateTexture(_native, nullptr, rgba, Width() * 4) == 0;
  for (SDL_Texture* copy : _byModulation)
    if (copy && copy != _native) updated = SDL_UpdateTexture(copy, nullptr, rgba, Width() * 4) == 0 && updated;
  return updated;
}

}  // namespace engine
