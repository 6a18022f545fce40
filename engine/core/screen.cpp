/*
 * Keeps the surface size in two file-level integers, raising zero or negative dimensions to 1.
 */
#include "engine/core/screen.h"

namespace engine {

namespace {
int width = 540;
int height = 960;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}

}  // namespace engine
