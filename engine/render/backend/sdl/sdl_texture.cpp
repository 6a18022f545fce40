/*
 * Keeps an SDL_Texture and up to three copies of it for as long as both the owner and the renderer
 * want them. The constructor enters the object in the registry's live set and Release takes it
 * out, so the set holds just the objects with something left to free. Draws pick a texture through
 * NativeFor, which calls MakeCopy when needed, and Update keeps the copies in step.
 */
#include "engine/render/backend/sdl/sdl_texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlTexture::SdlTexture(std::shared_ptr<SdlTextureRegistry> registry, SDL_Texture* native, int width, int height)
    : Texture(width, height), registry_(std::move(registry)), native_(native) {
  if (native_) registry_->live.insert(this);
}

SdlTexture::~SdlTexture() { Release(); }

void SdlTexture::Release() {
  // A second call does nothing, which lets the destructor run after an earlier explicit Release.
  if (!native_) return;
  for (SDL_Texture*& copy : byModulation_) {
    // A slot may hold native_ itself, which is freed once, after the loop.
    if (copy && copy != native_) SDL_DestroyTexture(copy);
    copy = nullptr;
  }
  SDL_DestroyTexture(native_);
  native_ = nullptr;
  registry_->live.erase(this);
}

SDL_Texture* SdlTexture::NativeFor(int modulation) {
  if (!native_ || modulation < 0 || modulation >= kModulationKinds) return native_;
  SDL_Texture*& chosen = byModulation_[static_cast<std::size_t>(modulation)];
  if (chosen) return chosen;
  bool nativeTaken = false;
  for (SDL_Texture* copy : byModulation_) nativeTaken = nativeTaken || copy == native_;
  chosen = nativeTaken ? MakeCopy() : native_;
  // The fallback is stored as well, so a failed copy is not tried again on later draws.
  if (!chosen) chosen = native_;  // drawn, only with the slower set-up
  return chosen;
}

SDL_Texture* SdlTexture::MakeCopy() const {
  if (!registry_->renderer) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(native_, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Texture* copy =
      SDL_CreateTexture(registry_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, Width(), Height());
  if (copy && SDL_UpdateTexture(copy, nullptr, pixels, pitch) != 0) {
    SDL_DestroyTexture(copy);
    copy = nullptr;
  }
  SDL_UnlockTexture(native_);
  if (!copy) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(native_, &blend);
  SDL_SetTextureBlendMode(copy, blend);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(native_, &scale);
  SDL_SetTextureScaleMode(copy, scale);
  return copy;
}

bool SdlTexture::Update(const std::uint8_t* rgba) {
  if (!native_ || !rgba) return false;
  bool updated = SDL_UpdateTexture(native_, nullptr, rgba, Width() * 4) == 0;
  // The SDL call stands left of &&, so later copies still get the new pixels after a failure.
  for (SDL_Texture* copy : byModulation_)
    if (copy && copy != native_) updated = SDL_UpdateTexture(copy, nullptr, rgba, Width() * 4) == 0 && updated;
  return updated;
}

}  // namespace engine
