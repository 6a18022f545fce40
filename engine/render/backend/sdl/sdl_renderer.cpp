#include "engine/render/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/backend/sdl/canvas_quad_clipper.h"
#include "engine/render/backend/sdl/smooth_quad_stretcher.h"

namespace engine {

namespace {

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// SDL's software renderer sets no limit of its own; one side of a picture larger
// than this is a mistake (or a hostile download), not something to draw.
constexpr int kSoftwareTextureLimit = 16384;

SDL_Color ToSdlColor(Color c) {
  return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// The kind of modulation SDL applies for a vertex colour (see SdlTexture::NativeFor).
int ModulationOf(Color c) { return SdlTexture::ModulationOf(ToSdlColor(c)); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
  if (!window) throw std::runtime_error("SdlRenderer::ForWindow: no window");
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  bool software = false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // A window's renderer has no surface_, so this flag alone tells IsSoftware about the fallback.
    software = true;
  }
  if (!renderer) throw SdlFailure("cannot create a renderer for the window");
  auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, software));
  int w = 0, h = 0;
  // The canvas starts as the whole target. If the size cannot be read it is 0 x 0, which
  // SetCanvasArea raises to 1 x 1.
  made->TargetSize(w, h);
  made->SetCanvasArea(0, 0, w, h);
  return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  if (!IsOffscreenSize(width, height))
    throw std::runtime_error("SdlRenderer::Offscreen: size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is outside 1..16384");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw SdlFailure("cannot create the drawing surface");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // SDL's software renderer does not take over the surface, so until an SdlRenderer owns it, it
    // must be freed here.
    SDL_FreeSurface(surface);
    throw SdlFailure("cannot create the software renderer");
  }
  auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, true));
  made->SetCanvasArea(0, 0, width, height);
  return made;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software)
    : _renderer(renderer),
      _surface(ownedSurface),
      _software(software),
      _registry(std::make_shared<SdlTextureRegistry>()) {
  _registry->renderer = _renderer;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  ReserveFrameRoom();
  if (IsSoftware()) {
    _stretcher = std::make_unique<SmoothQuadStretcher>(_renderer, _registry);
    // SDL's software renderer fills a plain-coloured triangle through a temporary
    // surface made and freed for each one; a white picture tinted by the vertex
    // colours draws the same pixels without it.
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhiteSide) * kWhiteSide * 4, 0xFF);
    _white = CreateTexture(kWhiteSide, kWhiteSide, white.data());
    // Scaled smoothly, a picture is copied through a temporary surface too; white is white either way.
    if (auto* ours = dynamic_cast<SdlTexture*>(_white.get()))
      SDL_SetTextureScaleMode(ours->Native(), SDL_ScaleModeNearest);
  }
}

// A frame's draws wait in their batches until the frame is handed on, so the
// room is a whole frame's: made once here, the room of the busiest screens with
// some to spare, so that no frame of a song grows it.
void SdlRenderer::ReserveFrameRoom() {
  constexpr std::size_t kVertices = 16384, kIndices = 32768, kPieces = 2048, kBatches = 512;
  _stageVertices.reserve(kVertices);
  _stageIndices.reserve(kIndices);
  _pendingVertices.reserve(kVertices);
  _pendingIndices.reserve(kIndices);
  _pieces.reserve(kPieces);
  _batches.reserve(kBatches);
}

SdlRenderer::~SdlRenderer() {
  // Copy first: Release erases from the set.
  std::vector<SdlTexture*> live(_registry->live.begin(), _registry->live.end());
  for (SdlTexture* texture : live) texture->Release();
  _registry->renderer = nullptr;
  SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

TextureRef SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  int limit = MaxTextureSize() > 0 ? MaxTextureSize() : kSoftwareTextureLimit;
  if (width <= 0 || height <= 0 || !rgba || (limit > 0 && (width > limit || height > limit))) {
    Log::Error("Cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels (largest side " + std::to_string(limit) + ")");
    return nullptr;
  }
  // Streaming in software, so that a copy for another kind of modulation can read the pixels back.
  const int access = IsSoftware() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* native = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!native) {
    Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_UpdateTexture(native, nullptr, rgba, width * 4) != 0) {
    Log::Error(std::string("Cannot fill a texture: ") + SDL_GetError());
    SDL_DestroyTexture(native);
    return nullptr;
  }
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  _contentChanged = true;  // a new texture may sit where a freed one was
  return std::make_shared<SdlTexture>(_registry, native, width, height, IsSoftware());
}

void SdlRenderer::UpdateTexture(Texture& texture, const std::uint8_t* rgba) {
  auto* ours = dynamic_cast<SdlTexture*>(&texture);
  if (!ours || !ours->BelongsTo(*_registry) || !ours->Valid() || !rgba) return;
  // Geometry gathered before the change is drawn with the pixels it was gathered with.
  Flush();
  _contentChanged = true;
  if (!ours->Update(rgba)) Log::Error(std::string("Cannot fill a texture: ") + SDL_GetError());
}

void SdlRenderer::SetCanvasArea(int x, int y, int width, int height) {
  _canvasX = x;
  _canvasY = y;
  _canvasWidth = width > 0 ? width : 1;
  _canvasHeight = height > 0 ? height : 1;
  _contentChanged = true;
}

void SdlRenderer::TargetSize(int& width, int& height) const {
  if (_surface) {
    width = _surface->w;
    height = _surface->h;
    return;
  }
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) width = height = 0;
}

void SdlRenderer::ApplyViewport() {
  SDL_Rect area{_canvasX, _canvasY, _canvasWidth, _canvasHeight};
  SDL_RenderSetViewport(_renderer, &area);
}

void SdlRenderer::BeginFrame(Color clearColor) {
  _batches.clear();
  _pieces.clear();
  _stageVertices.clear();
  _stageIndices.clear();
  _geometryCalls = 0;
  _clearColor = clearColor;
  _clip = Command{};
  if (GathersFrames()) {
    _frameVertices.clear();
    _frameIndices.clear();
    _frameCommands.clear();
    return;
  }
  ClearTarget();
}

void SdlRenderer::ClearTarget() {
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);  // the letterbox bars
  ApplyViewport();
  SDL_Color c = ToSdlColor(_clearColor);
  // The canvas background is opaque whatever the camera's alpha: nothing shows through a window.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SdlTexture* ours = nullptr;
  if (texture) {
    // Our own texture: the renderer may pick a copy of it to draw with.
    ours = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
    // A texture of another renderer, or of one that is gone, has nothing to draw.
    if (!ours || !ours->BelongsTo(*_registry) || !ours->Valid()) return;
  }
  if (!ours && _white && _white->Valid()) {
    DrawPlainWithWhite(vertices, indices);
    return;
  }
  if (!ours || !IsSoftware()) {
    Append(ours ? ours->Native() : nullptr, vertices, indices);
    return;
  }
  // Runs of triangles with one kind of modulation, each drawn from that kind's copy.
  const std::size_t given = indices.empty() ? vertices.size() : indices.size();
  const std::size_t count = given - given % 3;  // whole triangles only
  if (count == 0) return;
  auto modulationAt = [&](std::size_t triangle) {
    int kind = 0;
    for (std::size_t corner = triangle; corner < triangle + 3; ++corner) {
      const int index = indices.empty() ? static_cast<int>(corner) : indices[corner];
      if (index >= 0 && static_cast<std::size_t>(index) < vertices.size()) kind |= ModulationOf(vertices[index].color);
    }
    return kind;
  };
  std::size_t runStart = 0;
  int runKind = modulationAt(0);
  for (std::size_t at = 3; at <= count; at += 3) {
    const int kind = at < count ? modulationAt(at) : -1;
    if (kind == runKind) continue;
    SDL_Texture* native = ours->NativeFor(runKind);
    if (indices.empty())
      Append(native, vertices.subspan(runStart, at - runStart), {});
    else
      Append(native, vertices, indices.subspan(runStart, at - runStart));
    runStart = at;
    runKind = kind;
  }
}

void SdlRenderer::DrawPlainWithWhite(std::span<const Vertex> vertices, std::span<const int> indices) {
  // The white picture stretched over the shape's bounds: every corner reads white.
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (const Vertex& v : vertices) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  const float width = right > left ? right - left : 1.0f, height = bottom > top ? bottom - top : 1.0f;
  _whiteVertices.clear();
  for (const Vertex& v : vertices) {
    Vertex mapped = v;
    mapped.uv = {(v.position.x - left) / width, (v.position.y - top) / height};
    _whiteVertices.push_back(mapped);
  }
  DrawGeometry(_white.get(), _whiteVertices, indices);
}

void SdlRenderer::Append(SDL_Texture* native, std::span<const Vertex> vertices, std::span<const int> indices) {
  // Every texture and plain colour draw with the one blend mode, so the texture
  // and the clip alone decide which batch a draw may join.
  const int firstVertex = static_cast<int>(_stageVertices.size());
  const int firstIndex = static_cast<int>(_stageIndices.size());
  Bounds bounds{};
  for (const Vertex& v : vertices) {
    SDL_FPoint at{v.position.x, v.position.y};
    // SDL's software rasteriser truncates corners to whole pixels, so 63.99998 (float
    // noise of 64) would lose a row; rounding first makes that the nearest pixel.
    if (_software) at = SDL_FPoint{std::floor(at.x + 0.5f), std::floor(at.y + 0.5f)};
    _stageVertices.push_back(SDL_Vertex{at, ToSdlColor(v.color), SDL_FPoint{v.uv.x, v.uv.y}});
    if (indices.empty()) bounds.Include(at.x, at.y);
  }
  if (indices.empty()) {
    for (std::size_t i = 0; i < vertices.size(); ++i) _stageIndices.push_back(firstVertex + static_cast<int>(i));
  } else {
    // Only the corners the triangles use: a run of a shared vertex list covers its own part.
    for (int index : indices) {
      _stageIndices.push_back(firstVertex + index);
      if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) continue;
      const SDL_FPoint at = _stageVertices[static_cast<std::size_t>(firstVertex + index)].position;
      bounds.Include(at.x, at.y);
    }
  }
  if (OutsideClip(bounds) || Invisible(firstVertex)) {
    // A draw the clip hides whole (a list's rows scrolled away) or one wholly
    // transparent (a screen faded out) changes no pixel and costs SDL nothing.
    _stageVertices.resize(static_cast<std::size_t>(firstVertex));
    _stageIndices.resize(static_cast<std::size_t>(firstIndex));
    return;
  }
  const int piece = static_cast<int>(_pieces.size());
  _pieces.push_back(Piece{firstVertex, static_cast<int>(vertices.size()), firstIndex,
                          static_cast<int>(_stageIndices.size()) - firstIndex, -1});
  const int joined = BatchToJoin(native, bounds);
  if (joined >= 0) {
    Batch& batch = _batches[static_cast<std::size_t>(joined)];
    _pieces[static_cast<std::size_t>(batch.lastPiece)].next = piece;
    batch.lastPiece = piece;
    batch.bounds.Include(bounds);
    return;
  }
  Batch batch;
  batch.clip = _clip;
  batch.clip.texture = native;
  batch.bounds = bounds;
  batch.firstPiece = batch.lastPiece = piece;
  _batches.push_back(batch);
}

int SdlRenderer::BatchToJoin(SDL_Texture* native, const Bounds& bounds) const {
  // A draw may go back to an earlier batch of its texture and clip when nothing
  // drawn since covers any of its pixels: then no pixel sees the order change.
  const int last = static_cast<int>(_batches.size()) - 1;
  const int oldest = std::max(0, last - kBatchLookBack + 1);
  for (int at = last; at >= oldest; --at) {
    const Batch& batch = _batches[static_cast<std::size_t>(at)];
    if (batch.clip.texture == native && SameClip(batch.clip, _clip)) return at;
    if (batch.bounds.Overlaps(bounds)) return -1;
  }
  return -1;
}

bool SdlRenderer::OutsideClip(const Bounds& bounds) const {
  if (!_clip.clipped) return false;
  Bounds clip;
  clip.Include(static_cast<float>(_clip.clip[0]), static_cast<float>(_clip.clip[1]));
  clip.Include(static_cast<float>(_clip.clip[0] + _clip.clip[2]), static_cast<float>(_clip.clip[1] + _clip.clip[3]));
  return !clip.Overlaps(bounds);
}

bool SdlRenderer::Invisible(int firstVertex) const {
  // Every texture and plain colour blend by alpha, which a vertex alpha of 0 makes 0.
  return std::all_of(_stageVertices.begin() + firstVertex, _stageVertices.end(),
                     [](const SDL_Vertex& v) { return v.color.a == 0; });
}

bool SdlRenderer::SameClip(const Command& a, const Command& b) {
  if (a.clipped != b.clipped) return false;
  return !a.clipped || std::equal(std::begin(a.clip), std::end(a.clip), std::begin(b.clip));
}

void SdlRenderer::Flush() {
  for (const Batch& batch : _batches) EmitBatch(batch);
  _batches.clear();
  _pieces.clear();
  _stageVertices.clear();
  _stageIndices.clear();
}

void SdlRenderer::EmitBatch(const Batch& batch) {
  _pendingVertices.clear();
  _pendingIndices.clear();
  for (int at = batch.firstPiece; at >= 0; at = _pieces[static_cast<std::size_t>(at)].next) {
    const Piece& piece = _pieces[static_cast<std::size_t>(at)];
    const int shift = static_cast<int>(_pendingVertices.size()) - piece.firstVertex;
    _pendingVertices.insert(_pendingVertices.end(), _stageVertices.begin() + piece.firstVertex,
                            _stageVertices.begin() + piece.firstVertex + piece.vertexCount);
    for (int i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i)
      _pendingIndices.push_back(_stageIndices[static_cast<std::size_t>(i)] + shift);
  }
  if (_software) {
    CanvasQuadClipper::Clip(_pendingVertices, _pendingIndices, 0, static_cast<float>(_canvasWidth),
                            static_cast<float>(_canvasHeight));
  }
  if (_pendingVertices.empty()) return;
  ++_geometryCalls;
  if (GathersFrames()) {
    Command command = batch.clip;
    command.firstVertex = static_cast<int>(_frameVertices.size());
    command.vertexCount = static_cast<int>(_pendingVertices.size());
    command.firstIndex = static_cast<int>(_frameIndices.size());
    command.indexCount = static_cast<int>(_pendingIndices.size());
    _frameVertices.insert(_frameVertices.end(), _pendingVertices.begin(), _pendingVertices.end());
    _frameIndices.insert(_frameIndices.end(), _pendingIndices.begin(), _pendingIndices.end());
    _frameCommands.push_back(command);
  } else {
    SDL_Rect area{batch.clip.clip[0], batch.clip.clip[1], batch.clip.clip[2], batch.clip.clip[3]};
    SDL_RenderSetClipRect(_renderer, batch.clip.clipped ? &area : nullptr);
    DrawNow(batch.clip.texture, _pendingVertices.data(), static_cast<int>(_pendingVertices.size()),
            _pendingIndices.data(), static_cast<int>(_pendingIndices.size()), batch.clip);
  }
}

void SdlRenderer::SubmitGatheredFrame() {
  ClearTarget();
  for (const Command& command : _frameCommands) {
    SDL_Rect area{command.clip[0], command.clip[1], command.clip[2], command.clip[3]};
    SDL_RenderSetClipRect(_renderer, command.clipped ? &area : nullptr);
    DrawNow(command.texture, _frameVertices.data() + command.firstVertex, command.vertexCount,
            _frameIndices.data() + command.firstIndex, command.indexCount, command);
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  _frameSkipped = false;
}

void SdlRenderer::DrawNow(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, const Command& clip) {
  if (!_stretcher) {
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  // What SDL's software renderer limits the drawing to: the canvas, the clip inside it, the target.
  SmoothQuadStretcher::Target target;
  target.viewport = SDL_Rect{_canvasX, _canvasY, _canvasWidth, _canvasHeight};
  TargetSize(target.width, target.height);
  target.clip = target.viewport;
  if (clip.clipped) {
    const SDL_Rect limit{clip.clip[0] + _canvasX, clip.clip[1] + _canvasY, clip.clip[2], clip.clip[3]};
    if (!SDL_IntersectRect(&target.viewport, &limit, &target.clip)) target.clip = SDL_Rect{0, 0, 0, 0};
  }
  const SDL_Rect whole{0, 0, target.width, target.height};
  if (!SDL_IntersectRect(&whole, &target.clip, &target.clip)) target.clip = SDL_Rect{0, 0, 0, 0};
  _stretcher->Draw(texture, vertices, vertexCount, indices, indexCount, target);
}

long long SdlRenderer::StretchedCopies() const { return _stretcher ? _stretcher->StretchedCount() : 0; }

std::size_t SdlRenderer::LiveTextureCount() const {
  const std::size_t own = (_white ? 1 : 0) + (_stretcher && _stretcher->ScratchWidth() > 0 ? 1 : 0);
  return _registry->live.size() - own;
}

std::uint64_t SdlRenderer::GatheredFrameHash() const {
  // FNV-1a over the frame's bytes, a word at a time.
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const void* data, std::size_t bytes) {
    const auto* at = static_cast<const unsigned char*>(data);
    std::uint64_t word = 0;
    for (; bytes >= sizeof word; bytes -= sizeof word, at += sizeof word) {
      std::memcpy(&word, at, sizeof word);
      hash = (hash ^ word) * 1099511628211ull;
    }
    for (; bytes > 0; --bytes, ++at) hash = (hash ^ *at) * 1099511628211ull;
  };
  mix(_frameVertices.data(), _frameVertices.size() * sizeof(SDL_Vertex));
  mix(_frameIndices.data(), _frameIndices.size() * sizeof(int));
  for (const Command& command : _frameCommands) {
    const void* texture = command.texture;
    mix(&texture, sizeof texture);
    const int fields[] = {command.firstVertex, command.vertexCount,     command.firstIndex,
                          command.indexCount,  command.clipped ? 1 : 0, command.clip[0],
                          command.clip[1],     command.clip[2],         command.clip[3]};
    mix(fields, sizeof fields);
  }
  const SDL_Color clear = ToSdlColor(_clearColor);
  const int frame[] = {clear.r, clear.g, clear.b, _canvasX, _canvasY, _canvasWidth, _canvasHeight};
  mix(frame, sizeof frame);
  return hash;
}

void SdlRenderer::SetClipRect(const Rect& clip) {
  if (clip.width <= 0.0f || clip.height <= 0.0f) {
    ClearClipRect();
    return;
  }
  int left = static_cast<int>(std::floor(clip.x));
  int top = static_cast<int>(std::floor(clip.y));
  int right = static_cast<int>(std::ceil(clip.x + clip.width));
  int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
  _clip.clipped = true;
  _clip.clip[0] = left;
  _clip.clip[1] = top;
  _clip.clip[2] = right - left;
  _clip.clip[3] = bottom - top;
}

void SdlRenderer::ClearClipRect() { _clip = Command{}; }

void SdlRenderer::EndFrame() {
  Flush();
  _lastFrameGeometryCalls = _geometryCalls;
  if (GathersFrames()) {
    if (_unseen) {
      _frameSkipped = true;
      _contentChanged = true;  // what the window shows is gone or stale once it is seen again
      return;
    }
    const std::uint64_t hash = GatheredFrameHash();
    if (hash == _lastFrameHash && !_contentChanged) {
      _frameSkipped = true;
      return;
    }
    _lastFrameHash = hash;
    _contentChanged = false;
    SubmitGatheredFrame();
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderFlush(_renderer);
}

PixelBuffer SdlRenderer::ReadPixels() {
  Flush();
  if (_frameSkipped) SubmitGatheredFrame();  // the back buffer holds nothing of it
  PixelBuffer out;
  ApplyViewport();
  out.width = _canvasWidth;
  out.height = _canvasHeight;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    return PixelBuffer{};
  }
  return out;
}

void SdlRenderer::Present() {
  if (!_surface && !_frameSkipped) SDL_RenderPresent(_renderer);
}

void SdlRenderer::SetUnseen(bool unseen) {
  if (unseen == _unseen) return;
  _unseen = unseen;
  _contentChanged = true;
}

bool SdlRenderer::SetVSync(bool on) {
  _contentChanged = true;
  return SDL_RenderSetVSync(_renderer, on ? 1 : 0) == 0;
}

std::string SdlRenderer::BackendName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

std::string SdlRenderer::VersionText() const {
  SDL_version linked{};
  SDL_GetVersion(&linked);
  return "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
         std::to_string(linked.patch) + " (" + BackendName() + ")";
}

int SdlRenderer::MaxTextureSize() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer, &info) != 0) return 0;
  if (info.max_texture_width <= 0 || info.max_texture_height <= 0) return 0;
  return info.max_texture_width < info.max_texture_height ? info.max_texture_width : info.max_texture_height;
}

}  // namespace engine
