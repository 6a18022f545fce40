// Prepared pictures share pages: each keeps its own pixels on the page, pictures
// drawn in a row from one page are one call, places come back when their
// pictures go, and pages of a renderer that is gone are not used again.
#include "engine/render/picture_atlas.h"

#include <vector>

#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/quad_batch.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// A width x height picture of one colour.
PixelBuffer Plain(int width, int height, Rgba colour) {
  PixelBuffer picture;
  picture.width = width;
  picture.height = height;
  // Four bytes a pixel, row after row, so the buffer ends up with width * height * 4 bytes.
  for (int i = 0; i < width * height; ++i) picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
  return picture;
}

// A place's coordinates are fractions of the page, so multiplying by the page's side gives its
// rectangle in pixels.
Rect PixelRectOf(const PictureAtlas::Place& place) {
  constexpr auto side = static_cast<float>(PictureAtlas::kPageSide);
  return {place.Uv().x * side, place.Uv().y * side, place.Uv().width * side, place.Uv().height * side};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(PictureAtlasTest, PicturesShareAPageAndDrawTheirOwnPixelsInOneCall) {
  auto renderer = SdlRenderer::Offscreen(64, 16);
  PictureAtlas atlas;
  const Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {200, 100, 50, 255}};
  // Holding the places keeps their room on the page taken; a place that is let go can be given to
  // another picture.
  std::vector<std::shared_ptr<PictureAtlas::Place>> places;
  for (const Rgba& colour : colours) {
    // The width uses the number of places before this one is added, so the pictures are 8, 9, 10
    // and 11 pixels wide.
    places.push_back(atlas.Put(*renderer, Plain(8 + static_cast<int>(places.size()), 10, colour)));
    ASSERT_TRUE(places.back());
  }
  EXPECT_EQ(atlas.PageCount(), 1u);
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i]->GetTexture(), places[0]->GetTexture());
    EXPECT_EQ(PixelRectOf(*places[i]).width, 8.0f + static_cast<float>(i));
    // Comparing each place with the earlier ones covers all 6 pairs once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(PixelRectOf(*places[i]), PixelRectOf(*places[j])));
  }

  renderer->BeginFrame(Color::Black());
  QuadBatch batch(4);
  for (std::size_t i = 0; i < places.size(); ++i)
    batch.AddRect({static_cast<float>(i) * 16.0f, 2.0f, PixelRectOf(*places[i]).width, 10.0f}, places[i]->Uv(),
                  Color::White());
  // One texture serves the whole batch, which is correct because the loop above showed that the
  // four places share it.
  batch.Draw(*renderer, places[0]->GetTexture());
  renderer->EndFrame();
  EXPECT_EQ(renderer->GeometryCallsLastFrame(), 1);
  PixelBuffer frame = renderer->ReadPixels();
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Quads start 16 pixels apart. Picture 1 is 9 wide, so it covers x 16 to 24, and 25 must be
    // black. Row 11 is the last one, from y 2 and height 10.
    const int left = static_cast<int>(i) * 16, right = left + 8 + static_cast<int>(i) - 1;
    EXPECT_EQ(PixelAt(frame, left, 2), colours[i]) << "picture " << i << " top-left";
    EXPECT_EQ(PixelAt(frame, right, 11), colours[i]) << "picture " << i << " bottom-right";
    EXPECT_EQ(PixelAt(frame, right + 1, 11), (Rgba{0, 0, 0, 255})) << "nothing of a neighbour beside picture " << i;
  }
}

TEST(PictureAtlasTest, PlacesComeBackAndPagesOfAGoneRendererAreDropped) {
  PictureAtlas atlas;
  auto renderer = SdlRenderer::Offscreen(8, 8);
  auto first = atlas.Put(*renderer, Plain(100, 100, {1, 2, 3, 255}));
  ASSERT_TRUE(first);
  const Rect firstPlace = PixelRectOf(*first);
  auto second = atlas.Put(*renderer, Plain(100, 100, {1, 2, 3, 255}));
  ASSERT_TRUE(second);
  // The second picture must go beside the first while the first still holds its room.
  EXPECT_NE(PixelRectOf(*second).x, firstPlace.x);
  // Both places have to go before the page counts as empty and fills from its start again.
  first.reset();
  second.reset();
  auto again = atlas.Put(*renderer, Plain(100, 100, {1, 2, 3, 255}));
  ASSERT_TRUE(again);
  EXPECT_EQ(PixelRectOf(*again).x, firstPlace.x) << "an emptied page fills from the start";
  EXPECT_EQ(atlas.PageCount(), 1u);

  // A picture that cannot be placed gives a null place, so callers must test the result before
  // using it.
  EXPECT_FALSE(atlas.Put(*renderer, Plain(PictureAtlas::kLargestSide + 1, 4, {1, 2, 3, 255}))) << "too large to share";
  EXPECT_FALSE(atlas.Put(*renderer, PixelBuffer{})) << "no pixels";

  // The renderer goes while a place on its page is still held. The place can still be asked, but
  // it must report that it is no longer valid.
  renderer.reset();
  EXPECT_FALSE(again->Valid());
  auto other = SdlRenderer::Offscreen(8, 8);
  auto onOther = atlas.Put(*other, Plain(10, 10, {1, 2, 3, 255}));
  ASSERT_TRUE(onOther);
  EXPECT_TRUE(onOther->Valid());
  // Two pages have been made by now, one on each renderer, so a count of 1 means the old one was
  // let go even though a place on it is still held.
  EXPECT_EQ(atlas.PageCount(), 1u) << "the gone renderer's page is dropped";
}
