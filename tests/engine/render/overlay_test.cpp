/*
 * Checks the overlay callbacks that DrawOverlays runs: their order, the screen size handed to
 * them, and removal while a draw is under way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

TEST(OverlayTest, DrawsByOrderThenInsertionAndSeesScreenSize) {
  World world;
  Renderer& r = world.Service<Renderer>();
  r.SetScreenSize({800, 600});
  std::string seen;
  Vec2 size{};
  r.AddOverlay(
      [&](ImDrawList*, Vec2 s) {
        seen += "b";
        size = s;
      },
      5);
  r.AddOverlay([&](ImDrawList*, Vec2) { seen += "a"; }, -1);
  r.AddOverlay([&](ImDrawList*, Vec2) { seen += "c"; }, 5);
  // No order given means 0, so this one runs between -1 and 5. The two at 5 keep the order they
  // were added in.
  r.AddOverlay([&](ImDrawList*, Vec2) { seen += "0"; });
  r.DrawOverlays(nullptr);
  EXPECT_EQ(seen, "a0bc");
  EXPECT_EQ(size, Vec2(800, 600));
}

TEST(OverlayTest, RemovingInsideADrawTakesEffectNextTime) {
  World world;
  Renderer& r = world.Service<Renderer>();
  int calls = 0;
  // Declared before the first overlay because its callback captures this id by reference; the
  // value is filled in below, before any draw.
  OverlayId second = 0;
  OverlayId first = r.AddOverlay([&](ImDrawList*, Vec2) {
    ++calls;
    r.RemoveOverlay(second);
  });
  second = r.AddOverlay([&](ImDrawList*, Vec2) { ++calls; });
  r.DrawOverlays(nullptr);
  EXPECT_EQ(calls, 2);  // the list was fixed when the draw began
  r.DrawOverlays(nullptr);
  EXPECT_EQ(calls, 3);
  r.RemoveOverlay(first);
  r.RemoveOverlay(first);  // removing twice is harmless
  r.DrawOverlays(nullptr);
  EXPECT_EQ(calls, 3);
}

TEST(OverlayTest, ZeroScreenSizeIsKeptUsable) {
  World world;
  Renderer& r = world.Service<Renderer>();
  r.SetScreenSize({0, 0});  // a minimised window
  // A size of at least one keeps divisions by it, such as an aspect ratio, finite.
  EXPECT_GE(r.screenSize().x, 1.0f);
  EXPECT_GE(r.screenSize().y, 1.0f);
}

}  // namespace
}  // namespace eng
