// A Renderer test double that keeps every triangle list it is handed, with the
// clip rectangle in force at the time, so tests can check what a canvas draws.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "tests/engine/ui/fixed_font.h"

namespace ui_test {

class RecordingRenderer : public engine::Renderer {
 public:
  int textureUpdates = 0;
  struct Draw {
    const engine::Texture* texture = nullptr;
    std::vector<engine::Vertex> vertices;  // in index order: three per triangle
    std::optional<engine::Rect> clip;
  };

  RecordingRenderer(int width, int height) : _width(width), _height(height) {}

  int OutputWidth() const override { return _width; }
  int OutputHeight() const override { return _height; }
  engine::TextureRef CreateTexture(int width, int height, const std::uint8_t*) override {
    return std::make_shared<FakeTexture>(width, height);
  }
  void UpdateTexture(engine::Texture&, const std::uint8_t*) override { ++textureUpdates; }
  void BeginFrame(engine::Color) override { draws.clear(); }
  void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                    std::span<const int> indices) override {
    Draw draw{texture, {}, _clip};
    for (int i : indices) draw.vertices.push_back(vertices[static_cast<std::size_t>(i)]);
    draws.push_back(std::move(draw));
  }
  void SetClipRect(const engine::Rect& clip) override {
    if (clip.width <= 0.0f || clip.height <= 0.0f)
      _clip.reset();
    else
      _clip = clip;
  }
  void ClearClipRect() override { _clip.reset(); }
  void EndFrame() override {}
  engine::PixelBuffer ReadPixels() override { return {}; }

  // The box around a draw's vertices, canvas pixels (y down).
  static engine::Rect Bounds(const Draw& draw) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : draw.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The area its triangles cover, square canvas pixels.
  static float Area(const Draw& draw) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < draw.vertices.size(); i += 3) {
      auto a = draw.vertices[i].position, b = draw.vertices[i + 1].position, c = draw.vertices[i + 2].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }

  std::vector<Draw> draws;

 private:
  int _width;
  int _height;
  std::optional<engine::Rect> _clip;
};

}  // namespace ui_test
