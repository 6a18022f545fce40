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
  if (!native_) return;
  SDL_DestroyTexture(native_);
  native_ = nullptr;
  registry_->live.erase(this);
}

}  // namespace engine
