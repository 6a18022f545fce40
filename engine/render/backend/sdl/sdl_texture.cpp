#include "engine/render/backend/sdl/sdl_texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlTexture::SdlTexture(std::shared_ptr<SdlTextureRegistry> registry, SDL_Texture* native, int width, int height)
    : Texture(width, height), _registry(std::move(registry)), _native(native) {
  if (_native) _registry->live.insert(this);
}

SdlTexture::~SdlTexture() { Release(); }

void SdlTexture::Release() {
  if (!_native) return;
  for (SDL_Texture*& copy : _byModulation) {
    if (copy && copy != _native) SDL_DestroyTexture(copy);
    copy = nullptr;
  }
  SDL_DestroyTexture(_native);
  _native = nullptr;
  _registry->live.erase(this);
}

SDL_Texture* SdlTexture::NativeFor(int modulation) {
  if (!_native || modulation < 0 || modulation >= kModulationKinds) return _native;
  SDL_Texture*& chosen = _byModulation[static_cast<std::size_t>(modulation)];
  if (chosen) return chosen;
  bool nativeTaken = false;
  for (SDL_Texture* copy : _byModulation) nativeTaken = nativeTaken || copy == _native;
  chosen = nativeTaken ? MakeCopy() : _native;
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
  return copy;
}

bool SdlTexture::Update(const std::uint8_t* rgba) {
  if (!_native || !rgba) return false;
  bool updated = SDL_UpdateTexture(_native, nullptr, rgba, Width() * 4) == 0;
  for (SDL_Texture* copy : _byModulation)
    if (copy && copy != _native) updated = SDL_UpdateTexture(copy, nullptr, rgba, Width() * 4) == 0 && updated;
  return updated;
}

}  // namespace engine
