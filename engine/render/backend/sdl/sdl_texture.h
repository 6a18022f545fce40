// A texture of an SdlRenderer: an SDL_Texture plus the link back to the renderer
// that made it. The renderer frees the SDL_Texture of every live SdlTexture when
// it goes away; what is left is an empty shell (Valid() false) that its owners
// may keep and drop whenever they like.
#pragma once

#include <memory>
#include <unordered_set>

#include "engine/render/texture.h"

struct SDL_Renderer;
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
  // Takes ownership of `native`, made on registry->renderer.
  SdlTexture(std::shared_ptr<SdlTextureRegistry> registry, SDL_Texture* native, int width, int height);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  bool Valid() const override { return native_ != nullptr; }
  SDL_Texture* Native() const { return native_; }
  bool BelongsTo(const SdlTextureRegistry& registry) const { return registry_.get() == &registry; }

  // The renderer is going away: free the SDL_Texture now, while it still can be.
  void Release();

 private:
  std::shared_ptr<SdlTextureRegistry> registry_;
  SDL_Texture* native_;
};

}  // namespace engine
