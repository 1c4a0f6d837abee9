/*
 * Writes images to temporary PNG files and reads them back, then checks that failed loads and
 * saves return false, with load errors naming the file.
 */
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

TEST(BitmapTest, PngRoundTripAndRowFlip) {
  Bitmap img;
  img.width = 3;
  img.height = 2;
  // Four bytes per pixel; the second row has partial alpha, which must survive the round trip
  // unchanged.
  img.pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,  // top row
                10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  // The process id keeps parallel runs apart.
  auto file = std::filesystem::temp_directory_path() / ("render_img_" + std::to_string(::getpid())) / "a" / "b.png";
  std::string error;
  ASSERT_TRUE(img.SavePng(file, error)) << error;  // makes the missing folders
  Bitmap back;
  ASSERT_TRUE(Bitmap::Load(file, back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.pixels, img.pixels);
  back.FlipRows();
  std::uint8_t p[4];
  back.At(0, 0, p);
  // After the flip the former bottom row comes first.
  EXPECT_EQ(p[0], 10);
  back.At(3, 0, p);  // outside
  // The buffer still held alpha 40, so zero proves that it was overwritten.
  EXPECT_EQ(p[3], 0);
  std::filesystem::remove_all(file.parent_path().parent_path());
}

TEST(BitmapTest, BadFilesGiveAReason) {
  auto dir = std::filesystem::temp_directory_path() / ("render_img_bad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "junk.png") << "not a png";
  Bitmap img;
  std::string error;
  EXPECT_FALSE(Bitmap::Load(dir / "missing.png", img, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  EXPECT_FALSE(Bitmap::Load(dir / "junk.png", img, error));
  EXPECT_NE(error.find("junk.png"), std::string::npos);
  EXPECT_FALSE(Bitmap().SavePng(dir / "empty.png", error)) << "an empty image is not written";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
