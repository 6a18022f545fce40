/*
 * Packs small pictures into big textures. Put drops pages whose texture is gone, tries each
 * remaining page of the given renderer in turn, and makes a new page only when none takes the
 * picture. On a page, Reserve advances a shelf cursor and Write copies the picture into the CPU
 * pixels and uploads the whole page. The Place returned shares ownership of its page, and its
 * destructor reports back through GiveBack.
 */
#include "engine/render/picture_atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

class PictureAtlas::Page {
 public:
  Page(const Renderer& renderer, TextureRef texture, PixelBuffer pixels)
      : renderer_(&renderer), texture_(std::move(texture)), pixels_(std::move(pixels)) {}

  const Renderer* Owner() const { return renderer_; }
  const Texture* GetTexture() const { return texture_.get(); }
  bool Valid() const { return texture_ && texture_->Valid(); }

  // The top-left corner of a width x height place, or false when the page is full.
  bool Reserve(int width, int height, int& x, int& y) {
    // The gap is on both sides, so a 100 x 50 picture takes 102 x 52 and two neighbours on a shelf
    // lie two pixels apart.
    const int w = width + 2 * kGap, h = height + 2 * kGap;
    if (shelfX_ + w > kPageSide) {  // the next shelf
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h > kPageSide || w > kPageSide) return false;
    x = shelfX_ + kGap;
    y = shelfY_ + kGap;
    shelfX_ += w;
    // A shelf is as tall as its tallest picture, and this height is where the next shelf starts.
    shelfHeight_ = std::max(shelfHeight_, h);
    ++held_;
    return true;
  }

  void Write(Renderer& renderer, const PixelBuffer& picture, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    for (int line = 0; line < picture.height; ++line) {
      std::uint8_t* to =
          pixels_.rgba.data() +
          (static_cast<std::size_t>(y + line) * static_cast<std::size_t>(kPageSide) + static_cast<std::size_t>(x)) * 4;
      std::memcpy(to, picture.rgba.data() + row * static_cast<std::size_t>(line), row);
    }
    renderer.UpdateTexture(*texture_, pixels_.rgba.data());
  }

  // A place given back; once all are, the page fills from the start again.
  void GiveBack() {
    // Only a count is kept, not which place came back, so the room of one returned place stays
    // unused until the count reaches 0.
    if (held_ > 0) --held_;
    if (held_ == 0) shelfX_ = shelfY_ = shelfHeight_ = 0;
  }

 private:
  const Renderer* renderer_;  // compared, never followed: the texture tells whether it is gone
  TextureRef texture_;
  PixelBuffer pixels_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int held_ = 0;
};

PictureAtlas::Place::~Place() { page_->GiveBack(); }

const Texture* PictureAtlas::Place::GetTexture() const { return page_->GetTexture(); }

bool PictureAtlas::Place::Valid() const { return page_->Valid(); }

PictureAtlas& PictureAtlas::Shared() {
  static PictureAtlas atlas;
  return atlas;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Put(Renderer& renderer, const PixelBuffer& pixels) {
  if (!pixels.HasPixels() || pixels.width > kLargestSide || pixels.height > kLargestSide) return nullptr;
  // Done before owners are compared, so that a new renderer at a gone one's address does not match
  // its old pages. Places still held keep a dropped page alive.
  std::erase_if(pages_, [](const std::shared_ptr<Page>& page) { return !page->Valid(); });
  auto place = [&](const std::shared_ptr<Page>& page) -> std::shared_ptr<Place> {
    int x = 0, y = 0;
    if (!page->Reserve(pixels.width, pixels.height, x, y)) return nullptr;
    page->Write(renderer, pixels, x, y);
    constexpr auto side = static_cast<float>(kPageSide);
    return std::make_shared<Place>(
        page, Rect{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(pixels.width) / side,
                   static_cast<float>(pixels.height) / side});
  };
  for (const std::shared_ptr<Page>& page : pages_)
    if (page->Owner() == &renderer)
      if (auto made = place(page)) return made;
  PixelBuffer blank = PixelBuffer::Transparent(kPageSide, kPageSide);
  // The texture is made from the blank pixels before they are moved into the page as its CPU copy.
  TextureRef texture = renderer.CreateTexture(kPageSide, kPageSide, blank.rgba.data());
  if (!texture) return nullptr;
  pages_.push_back(std::make_shared<Page>(renderer, std::move(texture), std::move(blank)));
  // A new page has room for any picture that passed the size check: at most 512 + 2 = 514 of 1024
  // pixels a side.
  return place(pages_.back());
}

}  // namespace engine
