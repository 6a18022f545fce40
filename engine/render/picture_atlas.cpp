/*
 * Packs pictures onto shared pages and recycles their places by counting holders: _places keeps
 * one reference to each place, so a count of 1 means that no picture uses it. Take looks for a
 * free place of the same size, then for shelf room, then for a page it can empty, and makes a page
 * last; Put does the same and copies the pixels in. Place objects sit in _places while on a page
 * and in _spare otherwise. Pixels go to the page's copy in memory first and reach the texture when
 * the whole page is uploaded.
 */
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
    // The gap is counted on both sides: a 100 x 50 picture takes 102 x 52, so the first one's
    // corner is (1, 1) and the next one's x is 103.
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
    return true;
  }

  std::uint8_t* PixelsAt(int x, int y) {
    return _pixels.rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(kPageSide) + static_cast<std::size_t>(x)) * 4;
  }

  void Write(Renderer& renderer, const PixelBuffer& picture, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    for (int line = 0; line < picture.height; ++line)
      std::memcpy(PixelsAt(x, y + line), picture.rgba.data() + row * static_cast<std::size_t>(line), row);
    Upload(renderer);
  }

  void Upload(Renderer& renderer) { renderer.UpdateTexture(*_texture, _pixels.rgba.data()); }

  // Pixels left below and beside the shelves.
  int Room() const {
    // After one 100 x 50 picture this is 1024 * 972 + 922 * 52 = 1043272. Places that were freed
    // are not counted.
    return kPageSide * std::max(0, kPageSide - _shelfY - _shelfHeight) + (kPageSide - _shelfX) * _shelfHeight;
  }

  // Every place is free: the page fills from the start again.
  void Empty() { _shelfX = _shelfY = _shelfHeight = 0; }

 private:
  const Renderer* _renderer;  // compared, never followed: the texture tells whether it is gone
  TextureRef _texture;
  PixelBuffer _pixels;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
};

namespace {

int PixelOf(float fraction) {
  // A place stores its corner as a fraction of the page; rounding brings back the whole pixel, 103
  // / 1024 giving 103.
  return static_cast<int>(std::lround(fraction * static_cast<float>(PictureAtlas::kPageSide)));
}

}  // namespace

const Texture* PictureAtlas::Place::GetTexture() const { return _page ? _page->GetTexture() : nullptr; }

bool PictureAtlas::Place::Valid() const { return _page && _page->Valid(); }

void PictureAtlas::Place::Rewrite(Renderer& renderer, const PixelBuffer& pixels) {
  // The size written is that of `pixels`, so it must match the place or the rows would run over
  // its neighbours.
  _page->Write(renderer, pixels, PixelOf(_uv.x), PixelOf(_uv.y));
}

std::uint8_t* PictureAtlas::Place::Pixels() { return _page->PixelsAt(PixelOf(_uv.x), PixelOf(_uv.y)); }

std::size_t PictureAtlas::Place::Pitch() const { return static_cast<std::size_t>(kPageSide) * 4; }

void PictureAtlas::Place::Upload(Renderer& renderer) { _page->Upload(renderer); }

PictureAtlas& PictureAtlas::Shared() {
  static PictureAtlas atlas;
  return atlas;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Put(Renderer& renderer, const PixelBuffer& pixels) {
  if (!pixels.HasPixels()) return nullptr;
  std::shared_ptr<Place> place = Take(renderer, pixels.width, pixels.height);
  if (place) place->Rewrite(renderer, pixels);
  return place;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Showing(const Renderer& renderer, const void* picture, int width,
                                                           int height, Color tint) const {
  if (!picture) return nullptr;
  // A free place is passed over even if it still names `picture`: its last holder may have let the
  // sprite go, and the address may belong to another by now.
  for (const std::shared_ptr<Place>& place : _places)
    if (!Free(place) && place->_shows == picture && place->_width == width && place->_height == height &&
        place->_tint == tint && place->_page->Owner() == &renderer && place->_page->Valid())
      return place;
  return nullptr;
}

void PictureAtlas::Shows(Place& place, const void* picture, Color tint) {
  place._shows = picture;
  place._tint = tint;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::FreePlaceOfSize(const Renderer& renderer, int width,
                                                                   int height) const {
  for (const std::shared_ptr<Place>& place : _places)
    if (Free(place) && place->_width == width && place->_height == height && place->_page->Owner() == &renderer)
      return place;
  return nullptr;
}

bool PictureAtlas::EmptyIfAllFree(Page& page) {
  for (const std::shared_ptr<Place>& place : _places)
    if (place->_page.get() == &page && !Free(place)) return false;
  for (std::shared_ptr<Place>& place : _places)
    if (place->_page.get() == &page) {
      // The place lets go of `page` here, so the page must be held elsewhere, as it is in _pages.
      place->_page.reset();
      _spare.push_back(std::move(place));
    }
  std::erase(_places, nullptr);
  page.Empty();
  return true;
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Settle(std::shared_ptr<Page> page, int width, int height) {
  int x = 0, y = 0;
  // Room is reserved before a spare is taken, so a full page costs none.
  if (!page->Reserve(width, height, x, y)) return nullptr;
  if (_spare.empty()) _spare.push_back(std::make_shared<Place>());
  std::shared_ptr<Place> place = std::move(_spare.back());
  _spare.pop_back();
  constexpr auto side = static_cast<float>(kPageSide);
  place->_page = std::move(page);
  place->_uv = {static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(width) / side,
                static_cast<float>(height) / side};
  place->_width = width;
  place->_height = height;
  place->_shows = nullptr;
  // With the returned pointer this makes two references, which is why HeldAlone allows 2.
  _places.push_back(place);
  return place;
}

bool PictureAtlas::MakePage(Renderer& renderer) {
  PixelBuffer blank = PixelBuffer::Transparent(kPageSide, kPageSide);
  TextureRef texture = renderer.CreateTexture(kPageSide, kPageSide, blank.rgba.data());
  if (!texture) return false;
  _pages.push_back(std::make_shared<Page>(renderer, std::move(texture), std::move(blank)));
  // Room for the places a page holds, made now rather than as pictures come during a song.
  _places.reserve(_places.size() + kPlacesAhead);
  // The loop below makes up just the shortfall: with 56 spare it adds 200.
  _spare.reserve(_spare.size() + kPlacesAhead);
  while (_spare.size() < kPlacesAhead) _spare.push_back(std::make_shared<Place>());
  return true;
}

void PictureAtlas::KeepRoom(Renderer& renderer) {
  int room = 0;
  for (const std::shared_ptr<Page>& page : _pages)
    if (page->Owner() == &renderer && page->Valid()) {
      // Emptied first, since Room looks at the shelves and would miss a page full of free places.
      EmptyIfAllFree(*page);
      room += page->Room();
    }
  if (room < kRoomKept) MakePage(renderer);
}

std::shared_ptr<PictureAtlas::Place> PictureAtlas::Take(Renderer& renderer, int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
  const auto gone = [](const std::shared_ptr<Page>& page) { return !page->Valid(); };
  if (std::any_of(_pages.begin(), _pages.end(), gone)) {
    // Holders of a dropped place still own it and its page through their pointer, and Valid tells
    // them that the texture is gone.
    std::erase_if(_places, [](const std::shared_ptr<Place>& place) { return !place->_page->Valid(); });
    std::erase_if(_pages, gone);
  }
  if (std::shared_ptr<Place> free = FreePlaceOfSize(renderer, width, height)) {
    // The old name goes, or Showing could hand out this place for a picture about to be drawn
    // over.
    free->_shows = nullptr;
    return free;
  }
  for (const std::shared_ptr<Page>& page : _pages)
    if (page->Owner() == &renderer)
      if (auto made = Settle(page, width, height)) return made;
  // Second round: a page without room is restarted if nobody holds a place on it. It comes after
  // the first so that free places of other sizes are kept as long as room lasts.
  for (const std::shared_ptr<Page>& page : _pages)
    if (page->Owner() == &renderer && EmptyIfAllFree(*page))
      if (auto made = Settle(page, width, height)) return made;
  if (!MakePage(renderer)) return nullptr;
  // A blank page has room for the largest picture: 512 + 2 is well under 1024.
  return Settle(_pages.back(), width, height);
}

}  // namespace engine
