// Shared textures that prepared pictures are packed into, so that still sprites
// drawn one after another use one texture and the renderer draws them in one
// call. A page is a large texture filled in shelves (rows of pictures) with a
// copy of its pixels kept to upload; a place is given back when the picture
// that held it goes, and a page whose places are all back is filled anew.
// Pages belong to one renderer; those of a renderer that is gone are dropped.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/pixel_buffer.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class PictureAtlas {
 public:
  // Side of a page in pixels.
  static constexpr int kPageSide = 1024;
  // Pictures with a side larger than this get a texture of their own.
  static constexpr int kLargestSide = kPageSide / 2;
  // Empty pixels kept around each picture, so that a draw that ever filters
  // reads no neighbour.
  static constexpr int kGap = 1;

  class Page;
  // A picture's place on a page, given back when the last holder lets it go.
  class Place {
   public:
    Place(std::shared_ptr<Page> page, Rect uv) : _page(std::move(page)), _uv(uv) {}
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    const Texture* GetTexture() const;
    // The picture's part of the page (0..1, x and y its top-left corner).
    Rect Uv() const { return _uv; }
    // False once the page's texture is gone with its renderer.
    bool Valid() const;
    // Puts another picture of the same size in this place.
    void Rewrite(Renderer& renderer, const PixelBuffer& pixels);

   private:
    std::shared_ptr<Page> _page;
    Rect _uv;
  };

  // The atlas the program's prepared pictures share.
  static PictureAtlas& Shared();

  // Packs `pixels` onto a page of `renderer`, making a page when none has room;
  // nullptr for a picture too large to share a page or when no texture can be made.
  std::shared_ptr<Place> Put(Renderer& renderer, const PixelBuffer& pixels);

  // Pages held now (tests).
  std::size_t PageCount() const { return _pages.size(); }

 private:
  std::vector<std::shared_ptr<Page>> _pages;
};

}  // namespace engine
