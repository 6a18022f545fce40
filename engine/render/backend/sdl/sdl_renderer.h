// The drawing back end on SDL's 2D renderer: the window's accelerated renderer,
// or SDL's software renderer drawing into a surface of its own for headless runs,
// tests and screenshots (the same scene then gives the same picture on every
// machine: no GPU, no driver, no display).
//
// The canvas is the area the game draws into, in output pixels. Offscreen it is
// the whole surface; in a window the front end places it (letterbox bars stay
// black). Every coordinate handed to the Renderer calls is canvas-relative.
//
// Draws are gathered into batches, one SDL call each, handed on at EndFrame,
// before ReadPixels and before a texture changes. A draw joins the latest batch
// of its texture and clip when no draw made since then (among the last few
// batches) overlaps its bounds, so every pixel sees its draws in their order:
// a row of buttons, each a panel and a label, is two calls, not one per part.
// A draw that changes no pixel (hidden whole by the clip, or wholly
// transparent) is left out.
//
// In software a draw is also split where its tint turns between white and
// coloured or opaque and translucent: each kind is drawn from its own copy of
// the texture (see SdlTexture), which keeps SDL from rebuilding, and allocating,
// its blit set-up at every such turn; and scaled copies are stretched without a
// surface made for each (SmoothQuadStretcher).
//
// In a window a frame is gathered whole and handed to SDL at EndFrame, unless it
// is the same as the last one drawn (the same geometry, textures, clips and
// colours, no texture made or changed since): then nothing is drawn or presented
// and the window keeps showing it, so a still screen costs next to nothing. The
// front end calls Redraw when the window may have lost its pixels.
//
// A frame: BeginFrame, draws, EndFrame; ReadPixels then reads that frame; the
// window front end calls Present afterwards (after Present the back buffer of
// an accelerated renderer is undefined, so screenshots are taken before).
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/backend/sdl/sdl_texture.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

class SmoothQuadStretcher;

class SdlRenderer final : public Renderer {
 public:
  // The window's accelerated renderer (SDL's software renderer when the machine
  // has none). Throws std::runtime_error with SDL's reason when neither works.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync);
  // SDL's software renderer on a width x height RGBA surface owned by the
  // renderer. Needs no SDL_Init. Throws std::runtime_error on a bad size.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
  // The sides Offscreen accepts: 1..kMaxOffscreenSide pixels.
  static constexpr int kMaxOffscreenSide = 16384;
  static bool IsOffscreenSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxOffscreenSide && height <= kMaxOffscreenSide;
  }

  // Frees every texture it made (they turn into harmless empty shells).
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int OutputWidth() const override { return _canvasWidth; }
  int OutputHeight() const override { return _canvasHeight; }

  // nullptr (and an error in the log) for a bad size, too large a picture or a
  // renderer out of memory.
  TextureRef CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  void UpdateTexture(Texture& texture, const std::uint8_t* rgba) override;

  bool PrefersPreparedPictures() const override { return IsSoftware(); }
  void BeginFrame(Color clearColor) override;
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void SetClipRect(const Rect& clip) override;
  void ClearClipRect() override;
  void EndFrame() override;
  PixelBuffer ReadPixels() override;

  // --- for front ends ---
  // Places the canvas inside the drawing target (output pixels, origin top-left).
  void SetCanvasArea(int x, int y, int width, int height);
  // The whole drawing target in pixels: the window's output size or the surface.
  void TargetSize(int& width, int& height) const;
  // Shows the finished frame in the window (nothing to do offscreen).
  void Present();
  // False when the driver cannot change it.
  bool SetVSync(bool on);
  // SDL's name of the back end ("software", "opengl", ...).
  std::string BackendName() const;
  // The SDL library in use and the back end: "SDL 2.26.5 (opengl)".
  std::string VersionText() const;
  // Largest texture side in pixels; 0 when the back end sets no limit.
  int MaxTextureSize() const;
  bool IsSoftware() const { return _surface != nullptr || _software; }
  // Textures made through CreateTexture and still alive (the renderer's own pictures not counted).
  std::size_t LiveTextureCount() const;
  // Scaled copies drawn without SDL's own stretch so far (software only; for tests).
  long long StretchedCopies() const;
  SDL_Renderer* Native() const { return _renderer; }
  // SDL geometry calls the last finished frame took (one a batch; see above).
  int GeometryCallsLastFrame() const { return _lastFrameGeometryCalls; }
  // The window's pixels may be gone (shown again, resized): the next frame is drawn whatever it holds.
  void Redraw() { _contentChanged = true; }
  // While the window cannot be seen (minimised, hidden) frames are gathered but
  // neither drawn nor presented; the first frame seen again is drawn whole.
  void SetUnseen(bool unseen);
  // The last finished frame was the same as the one before and was not drawn again.
  bool LastFrameSkipped() const { return _frameSkipped; }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software);
  void ApplyViewport();
  void ReserveFrameRoom();
  // Adds geometry drawn with `native` under the clip now in force to a batch.
  void Append(SDL_Texture* native, std::span<const Vertex> vertices, std::span<const int> indices);
  // Hands every batch to SDL (or to the gathered frame), in order.
  void Flush();
  // Plain-coloured geometry, in software: drawn from the white picture.
  void DrawPlainWithWhite(std::span<const Vertex> vertices, std::span<const int> indices);

  static constexpr int kWhiteSide = 4;

  // One SDL geometry call of a gathered frame.
  struct Command {
    SDL_Texture* texture = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};
  };
  // The rectangle a draw's corners span, in canvas pixels.
  struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void Include(float x, float y) {
      if (empty) {
        left = right = x;
        top = bottom = y;
        empty = false;
        return;
      }
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    void Include(const Bounds& other) {
      if (other.empty) return;
      Include(other.left, other.top);
      Include(other.right, other.bottom);
    }
    // Sharing only an edge is no overlap: a pixel is drawn by the triangles its centre lies in.
    bool Overlaps(const Bounds& other) const {
      return !empty && !other.empty && left < other.right && other.left < right && top < other.bottom &&
             other.top < bottom;
    }
  };
  // One draw's geometry in the staging buffers, chained to the next draw of its batch.
  struct Piece {
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    int next = -1;
  };
  // Draws of one texture under one clip that become one SDL call.
  struct Batch {
    Command clip;  // its texture and clip fields
    Bounds bounds;
    int firstPiece = -1;
    int lastPiece = -1;
  };
  // How many batches back a draw may look for one to join (keeps a frame of many draws linear).
  static constexpr int kBatchLookBack = 32;
  // The batch `native` may join under the clip now in force, or -1 for a new one.
  int BatchToJoin(SDL_Texture* native, const Bounds& bounds) const;
  // The clip now in force hides every pixel of `bounds`.
  bool OutsideClip(const Bounds& bounds) const;
  // Every staged vertex from `firstVertex` on is wholly transparent.
  bool Invisible(int firstVertex) const;
  static bool SameClip(const Command& a, const Command& b);
  void EmitBatch(const Batch& batch);
  bool GathersFrames() const { return _surface == nullptr; }
  // One SDL geometry call under `clip` (its clip fields), through the stretcher in software.
  void DrawNow(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               const Command& clip);
  void ClearTarget();
  void SubmitGatheredFrame();
  std::uint64_t GatheredFrameHash() const;

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;  // owned; null for a window
  bool _software;
  std::shared_ptr<SdlTextureRegistry> _registry;
  int _canvasX = 0;
  int _canvasY = 0;
  int _canvasWidth = 0;
  int _canvasHeight = 0;
  // The frame's draws not yet handed on (see above); kept for their room.
  std::vector<SDL_Vertex> _stageVertices;
  std::vector<int> _stageIndices;
  std::vector<Piece> _pieces;
  std::vector<Batch> _batches;
  // One batch's geometry laid end to end for its SDL call.
  std::vector<SDL_Vertex> _pendingVertices;
  std::vector<int> _pendingIndices;
  TextureRef _white;                                // software only
  std::unique_ptr<SmoothQuadStretcher> _stretcher;  // software only
  std::vector<Vertex> _whiteVertices;               // plain geometry mapped onto _white, kept for its room
  // The window's frame, gathered (see above).
  std::vector<SDL_Vertex> _frameVertices;
  std::vector<int> _frameIndices;
  std::vector<Command> _frameCommands;
  Command _clip;  // the clip now in force (its clip fields only)
  Color _clearColor;
  std::uint64_t _lastFrameHash = 0;
  bool _contentChanged = true;
  bool _frameSkipped = false;
  bool _unseen = false;
  int _geometryCalls = 0;           // this frame so far
  int _lastFrameGeometryCalls = 0;  // the last finished frame
};

}  // namespace engine
