// Shared textures that prepared pictures are packed into, so that still sprites
// drawn one after another use one texture and the renderer draws them in one
// call. A page is a large texture filled in shelves (rows of pictures) with a
// copy of its pixels kept to upload. A place is free again once no picture
// holds it: a picture of the same size takes it before any new room is used,
// and a page whose places are all free is filled anew. The atlas keeps its
// places, and some made ahead, so that a picture prepared during a song at a
// size it never had allocates nothing while its page has room.
// Pages belong to one renderer; those of a renderer that is gone are dropped.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/pixel_buffer.h"
#include "engine/math/color.h"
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

  // Places made ahead with each page, for pictures prepared while nothing may allocate.
  static constexpr std::size_t kPlacesAhead = 256;

  class Page;
  // A picture's place on a page, free again when the last holder lets it go.
  class Place {
   public:
    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    const Texture* GetTexture() const;
    // The picture's part of the page (0..1, x and y its top-left corner).
    Rect Uv() const { return _uv; }
    // False once the page's texture is gone with its renderer.
    bool Valid() const;
    // Puts another picture of the same size in this place.
    void Rewrite(Renderer& renderer, const PixelBuffer& pixels);
    // The place's first pixel on its page (RGBA rows, Pitch() bytes apart), to
    // draw a picture straight into; Upload shows what was drawn.
    std::uint8_t* Pixels();
    std::size_t Pitch() const;
    void Upload(Renderer& renderer);

   private:
    friend class PictureAtlas;
    std::shared_ptr<Page> _page;
    Rect _uv;
    int _width = 0;
    int _height = 0;
    const void* _shows = nullptr;  // what it shows (see Shows), nullptr for a picture of no name
    Color _tint;
  };

  // The atlas the program's prepared pictures share.
  static PictureAtlas& Shared();

  // Packs `pixels` onto a page of `renderer`, making a page when none has room;
  // nullptr for a picture too large to share a page or when no texture can be made.
  std::shared_ptr<Place> Put(Renderer& renderer, const PixelBuffer& pixels);
  // A width x height place on a page of `renderer`, its pixels left as they
  // were, to draw into (Place::Pixels) and upload.
  std::shared_ptr<Place> Take(Renderer& renderer, int width, int height);

  // Room on the pages of `renderer` for pictures of at least this many pixels
  // in all, a page made now if need be: called before a stretch in which
  // nothing may allocate (a song), whose new pictures then find room.
  static constexpr int kRoomKept = kPageSide * kPageSide / 2;
  void KeepRoom(Renderer& renderer);

  // A place held by another picture that shows `picture` (a sprite, say) at
  // this size and tint, to share: a pooled sprite shows what its fellows show
  // from one place. nullptr when there is none.
  std::shared_ptr<Place> Showing(const Renderer& renderer, const void* picture, int width, int height,
                                 Color tint) const;
  // Names what `place` shows now, for Showing; the caller keeps `picture` alive while it holds the place.
  static void Shows(Place& place, const void* picture, Color tint);
  // True when no other picture shares the place with its holder.
  static bool HeldAlone(const std::shared_ptr<Place>& place) { return place.use_count() <= 2; }

  // Pages held now (tests).
  std::size_t PageCount() const { return _pages.size(); }

 private:
  static bool Free(const std::shared_ptr<Place>& place) { return place.use_count() == 1; }
  std::shared_ptr<Place> FreePlaceOfSize(const Renderer& renderer, int width, int height) const;
  // Places on `page` become spare when all of them are free, and the page fills from the start.
  bool EmptyIfAllFree(Page& page);
  std::shared_ptr<Place> Settle(std::shared_ptr<Page> page, int width, int height);
  bool MakePage(Renderer& renderer);

  std::vector<std::shared_ptr<Page>> _pages;
  std::vector<std::shared_ptr<Place>> _places;  // on the pages, held by pictures or free
  std::vector<std::shared_ptr<Place>> _spare;   // on no page yet
};

}  // namespace engine
