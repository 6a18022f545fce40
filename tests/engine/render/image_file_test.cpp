// Pictures on disk: clear errors for missing and broken files, and a PNG that
// comes back as the pixels that were saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/image_file.h"
#include "engine/render/shape_sprites.h"

using namespace engine;

namespace {

// Saves and loads pictures in a scratch folder that is made before each test and removed with its
// contents afterwards. The tests build their paths inside it through PathOf, then look at the
// Outcome that comes back: success with the same pixels, or a failure whose text lets the user
// find the file or the reason.
class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart. It can be read here because
    // SetUp runs while its test is current.
    _folder = std::filesystem::temp_directory_path() /
              ("chroma-image-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }
  std::string PathOf(const std::string& name) const { return (_folder / name).string(); }

  std::filesystem::path _folder;
};

}  // namespace

TEST_F(ImageFileTest, MissingFileNamesTheFile) {
  const std::string path = PathOf("nowhere.png");
  Outcome<SpriteRef> result = LoadSprite(path);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find(path), std::string::npos) << result.Error();
  EXPECT_NE(result.Error().find("no such file"), std::string::npos) << result.Error();
  EXPECT_FALSE(LoadImageFile(_folder.string()).Ok()) << "a folder is not a picture";
}

TEST_F(ImageFileTest, BrokenFilesGiveAnErrorNotACrash) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cut file stops inside the PNG header. Its length of 20 is given because the bytes contain
  // zeros, and a plain C string would end at the first one.
  const Case cases[] = {
      {"empty.png", ""},
      {"text.png", "this is not a picture"},
      {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadSprite opens the file.
    std::ofstream(PathOf(c.name), std::ios::binary) << c.bytes;
    Outcome<SpriteRef> result = LoadSprite(PathOf(c.name));
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.Error().find(c.name), std::string::npos) << result.Error();
  }
}

TEST_F(ImageFileTest, SavedPngLoadsBackPixelForPixel) {
  PixelBuffer original = *ShapeSprites::Star(48)->Pixels();
  const std::string path = PathOf("star.png");
  ASSERT_TRUE(SavePng(original, path).Ok());
  // 48 pixels at 48 per unit make a sprite of 1 x 1 units.
  Outcome<SpriteRef> loaded = LoadSprite(path, SpriteSettings{.pixelsPerUnit = 48.0f});
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value()->Name(), "star");
  EXPECT_EQ(loaded.Value()->WorldSize(), (Vector2{1.0f, 1.0f}));
  ASSERT_EQ(loaded.Value()->Pixels()->width, 48);
  EXPECT_EQ(loaded.Value()->Pixels()->rgba, original.rgba);
}

TEST_F(ImageFileTest, OversizedPicturesAreRefused) {
  PixelBuffer wide{64, 2, std::vector<std::uint8_t>(64 * 2 * 4, 200)};
  ASSERT_TRUE(SavePng(wide, PathOf("wide.png")).Ok());
  // Both sides, 64 and 2, are below 100, so it is the total of 128 pixels that breaks the limit.
  Outcome<PixelBuffer> result = LoadImageFile(PathOf("wide.png"), 100);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("too large"), std::string::npos) << result.Error();
}

TEST_F(ImageFileTest, SavingFailsClearly) {
  EXPECT_FALSE(SavePng(PixelBuffer{}, PathOf("none.png")).Ok());
  PixelBuffer one{1, 1, {1, 2, 3, 4}};
  Outcome<void> saved = SavePng(one, PathOf("missing-folder/one.png"));
  EXPECT_NE(saved.Error().find("missing-folder"), std::string::npos) << saved.Error();
}

TEST_F(ImageFileTest, OnlyPngNamesAreWritten) {
  struct Case {
    const char* name;
    bool saved;
  };
  // Letter case does not matter, but the last extension must be png and something must stand
  // before the dot: ".png" alone is refused.
  const Case cases[] = {{"shot.png", true}, {"SHOT.PNG", true}, {"shot.Png", true}, {"shot.jpg", false},
                        {"shot.png.jpg", false}, {"shot", false}, {".png", false}, {"shotpng", false}};
  PixelBuffer one{1, 1, {1, 2, 3, 4}};
  for (const Case& c : cases) {
    Outcome<void> saved = SavePng(one, PathOf(c.name));
    const std::string error = saved ? std::string() : saved.Error();
    EXPECT_EQ(saved.Ok(), c.saved) << c.name << ": " << error;
    // A refused name must leave no file behind.
    EXPECT_EQ(std::filesystem::exists(PathOf(c.name)), c.saved) << c.name;
    if (!c.saved) {
      EXPECT_NE(error.find(".png"), std::string::npos) << error;
    }
  }
}
