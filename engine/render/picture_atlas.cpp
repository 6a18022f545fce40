#include "engine/render/picture_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

class PictureAtlas::Page {
 public:
  Page(const Renderer& renderer, TextureRef texture, PixelBuffer pixels)
      : _renderer(&renderer), _texture(std::move(texture)), _pixels(std::move(pixels)) {}

  const Renderer* Owner() const { return _renderer; }
  const Texture* GetTexture() const { return _texture.get(); }
  bool Valid() const { return _texture && _texture->Valid(); }

  // The top-left corner of a width x height place, or false when the page is full.
  bool Reserve(int width, int height, int& x, int& y) {
    const int w = width + 2 * kGap, h = height + 2 * kGap;
    if (_shelfX + w > kPageSide) {  // the next shelf
      _shelfY += _shelfHeight;
      _shelfX = 0;
      _shelfHeight = 0;
    }
    if (_shelfY + h > kPageSide || w > kPageSide) return false;
    x = _shelfX + kGap;
    y = _shelfY + kGap;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    ++_held;
    return true;
  }

  void Write(Renderer& renderer, const PixelBuffer& picture, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    for (int line = 0; line < picture.height; ++line) {
      std::uint8_t* to =
          _pixels.rgba.data() +
          (static_cast<std::size_t>(y + line) * static_cast<std::size_t>(kPageSide) + static_cast<std::size_t>(x)) * 4;
      std::memcpy(to, picture.rgba.data() + row * static_cast<std::size_t>(line), row);
    }
    renderer.UpdateTexture(*_texture, _pixels.rgba.data());
  }

  // A place given back; once all are, the page fills from the start again.
  void GiveBack() {
    if (_held > 0) --_held;
    if (_held == 0) _shelfX = _shelfY = _shelfHeight = 0;
  }

 private:
  const Renderer* _renderer;  // compared, never followed: the texture tells whether it is gone
  TextureRef _texture;
  PixelBuffer _pixels;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  int _held = 0;
};

PictureAtlas::Place::~Place() { _page->GiveBack(); }

const Texture* PictureAtlas::Place::GetTexture() const { return _page->GetTexture(); }

bool PictureAtlas::Place::Valid() const { return _page->Valid(); }

void PictureAtlas::Place::Rewrite(Renderer& renderer, const PixelBuffer& pixels) {
  constexpr auto side = static_cast<float>(kPageSide);
  _page->Write(renderer, pixels, static_cast<int>(std::lround(_uv.x * side)),
               static_cast<int>(std::lround(_uv.y * side)));
}

PictureAtlas& PictureAtlas::Shared() {
  static PictureAtlas atlas;
  return atlas;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Put(Renderer& renderer, const PixelBuffer& pixels) {
  if (!pixels.HasPixels() || pixels.width > kLargestSide || pixels.height > kLargestSide) return nullptr;
  std::erase_if(_pages, [](const std::shared_ptr<Page>& page) { return !page->Valid(); });
  auto place = [&](const std::shared_ptr<Page>& page) -> std::shared_ptr<Place> {
    int x = 0, y = 0;
    if (!page->Reserve(pixels.width, pixels.height, x, y)) return nullptr;
    page->Write(renderer, pixels, x, y);
    constexpr auto side = static_cast<float>(kPageSide);
    return std::make_shared<Place>(
        page, Rect{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(pixels.width) / side,
                   static_cast<float>(pixels.height) / side});
  };
  for (const std::shared_ptr<Page>& page : _pages)
    if (page->Owner() == &renderer)
      if (auto made = place(page)) return made;
  PixelBuffer blank = PixelBuffer::Transparent(kPageSide, kPageSide);
  TextureRef texture = renderer.CreateTexture(kPageSide, kPageSide, blank.rgba.data());
  if (!texture) return nullptr;
  _pages.push_back(std::make_shared<Page>(renderer, std::move(texture), std::move(blank)));
  return place(_pages.back());
}

}  // namespace engine
