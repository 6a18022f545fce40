#include "engine/render/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/backend/sdl/canvas_quad_clipper.h"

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
int ModulationOf(Color c) {
  const SDL_Color bytes = ToSdlColor(c);
  const bool colour = (bytes.r & bytes.g & bytes.b) != 0xFF;
  const bool alpha = bytes.a != 0xFF;
  return (colour ? 1 : 0) | (alpha ? 2 : 0);
}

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
    software = true;
  }
  if (!renderer) throw SdlFailure("cannot create a renderer for the window");
  auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, software));
  int w = 0, h = 0;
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
    SDL_FreeSurface(surface);
    throw SdlFailure("cannot create the software renderer");
  }
  auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, true));
  made->SetCanvasArea(0, 0, width, height);
  return made;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software)
    : renderer_(renderer),
      surface_(ownedSurface),
      software_(software),
      registry_(std::make_shared<SdlTextureRegistry>()) {
  registry_->renderer = renderer_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (IsSoftware()) {
    // SDL's software renderer fills a plain-coloured triangle through a temporary
    // surface made and freed for each one; a white picture tinted by the vertex
    // colours draws the same pixels without it.
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhiteSide) * kWhiteSide * 4, 0xFF);
    white_ = CreateTexture(kWhiteSide, kWhiteSide, white.data());
    // Scaled smoothly, a picture is copied through a temporary surface too; white is white either way.
    if (auto* ours = dynamic_cast<SdlTexture*>(white_.get()))
      SDL_SetTextureScaleMode(ours->Native(), SDL_ScaleModeNearest);
  }
}

SdlRenderer::~SdlRenderer() {
  // Copy first: Release erases from the set.
  std::vector<SdlTexture*> live(registry_->live.begin(), registry_->live.end());
  for (SdlTexture* texture : live) texture->Release();
  registry_->renderer = nullptr;
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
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
  SDL_Texture* native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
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
  contentChanged_ = true;  // a new texture may sit where a freed one was
  return std::make_shared<SdlTexture>(registry_, native, width, height);
}

void SdlRenderer::UpdateTexture(Texture& texture, const std::uint8_t* rgba) {
  auto* ours = dynamic_cast<SdlTexture*>(&texture);
  if (!ours || !ours->BelongsTo(*registry_) || !ours->Valid() || !rgba) return;
  // Geometry gathered before the change is drawn with the pixels it was gathered with.
  Flush();
  contentChanged_ = true;
  if (!ours->Update(rgba)) Log::Error(std::string("Cannot fill a texture: ") + SDL_GetError());
}

void SdlRenderer::SetCanvasArea(int x, int y, int width, int height) {
  canvasX_ = x;
  canvasY_ = y;
  canvasWidth_ = width > 0 ? width : 1;
  canvasHeight_ = height > 0 ? height : 1;
  contentChanged_ = true;
}

void SdlRenderer::TargetSize(int& width, int& height) const {
  if (surface_) {
    width = surface_->w;
    height = surface_->h;
    return;
  }
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

void SdlRenderer::ApplyViewport() {
  SDL_Rect area{canvasX_, canvasY_, canvasWidth_, canvasHeight_};
  SDL_RenderSetViewport(renderer_, &area);
}

void SdlRenderer::BeginFrame(Color clearColor) {
  pendingVertices_.clear();
  pendingIndices_.clear();
  pendingTexture_ = nullptr;
  geometryCalls_ = 0;
  clearColor_ = clearColor;
  clip_ = Command{};
  if (GathersFrames()) {
    frameVertices_.clear();
    frameIndices_.clear();
    frameCommands_.clear();
    return;
  }
  ClearTarget();
}

void SdlRenderer::ClearTarget() {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);  // the letterbox bars
  ApplyViewport();
  SDL_Color c = ToSdlColor(clearColor_);
  // The canvas background is opaque whatever the camera's alpha: nothing shows through a window.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SdlTexture* ours = nullptr;
  if (texture) {
    // Our own texture: the renderer may pick a copy of it to draw with.
    ours = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
    // A texture of another renderer, or of one that is gone, has nothing to draw.
    if (!ours || !ours->BelongsTo(*registry_) || !ours->Valid()) return;
  }
  if (!ours && white_ && white_->Valid()) {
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
  whiteVertices_.clear();
  for (const Vertex& v : vertices) {
    Vertex mapped = v;
    mapped.uv = {(v.position.x - left) / width, (v.position.y - top) / height};
    whiteVertices_.push_back(mapped);
  }
  DrawGeometry(white_.get(), whiteVertices_, indices);
}

void SdlRenderer::Append(SDL_Texture* native, std::span<const Vertex> vertices, std::span<const int> indices) {
  // Every texture and plain colour draw with the one blend mode, so the texture
  // alone decides whether this joins the pending batch.
  if (!pendingVertices_.empty() && native != pendingTexture_) Flush();
  pendingTexture_ = native;
  const int base = static_cast<int>(pendingVertices_.size());
  for (const Vertex& v : vertices) {
    SDL_FPoint at{v.position.x, v.position.y};
    // SDL's software rasteriser truncates corners to whole pixels, so 63.99998 (float
    // noise of 64) would lose a row; rounding first makes that the nearest pixel.
    if (software_) at = SDL_FPoint{std::floor(at.x + 0.5f), std::floor(at.y + 0.5f)};
    pendingVertices_.push_back(SDL_Vertex{at, ToSdlColor(v.color), SDL_FPoint{v.uv.x, v.uv.y}});
  }
  if (indices.empty()) {
    for (std::size_t i = 0; i < vertices.size(); ++i) pendingIndices_.push_back(base + static_cast<int>(i));
  } else {
    for (int index : indices) pendingIndices_.push_back(base + index);
  }
}

void SdlRenderer::Flush() {
  if (pendingVertices_.empty()) return;
  if (software_) {
    CanvasQuadClipper::Clip(pendingVertices_, pendingIndices_, 0, static_cast<float>(canvasWidth_),
                            static_cast<float>(canvasHeight_));
  }
  ++geometryCalls_;
  if (GathersFrames()) {
    Command command = clip_;
    command.texture = pendingTexture_;
    command.firstVertex = static_cast<int>(frameVertices_.size());
    command.vertexCount = static_cast<int>(pendingVertices_.size());
    command.firstIndex = static_cast<int>(frameIndices_.size());
    command.indexCount = static_cast<int>(pendingIndices_.size());
    frameVertices_.insert(frameVertices_.end(), pendingVertices_.begin(), pendingVertices_.end());
    frameIndices_.insert(frameIndices_.end(), pendingIndices_.begin(), pendingIndices_.end());
    frameCommands_.push_back(command);
  } else {
    SDL_RenderGeometry(renderer_, pendingTexture_, pendingVertices_.data(), static_cast<int>(pendingVertices_.size()),
                       pendingIndices_.data(), static_cast<int>(pendingIndices_.size()));
  }
  pendingVertices_.clear();
  pendingIndices_.clear();
  pendingTexture_ = nullptr;
}

void SdlRenderer::SubmitGatheredFrame() {
  ClearTarget();
  for (const Command& command : frameCommands_) {
    SDL_Rect area{command.clip[0], command.clip[1], command.clip[2], command.clip[3]};
    SDL_RenderSetClipRect(renderer_, command.clipped ? &area : nullptr);
    SDL_RenderGeometry(renderer_, command.texture, frameVertices_.data() + command.firstVertex, command.vertexCount,
                       frameIndices_.data() + command.firstIndex, command.indexCount);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  frameSkipped_ = false;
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
  mix(frameVertices_.data(), frameVertices_.size() * sizeof(SDL_Vertex));
  mix(frameIndices_.data(), frameIndices_.size() * sizeof(int));
  for (const Command& command : frameCommands_) {
    const void* texture = command.texture;
    mix(&texture, sizeof texture);
    const int fields[] = {command.firstVertex, command.vertexCount,     command.firstIndex,
                          command.indexCount,  command.clipped ? 1 : 0, command.clip[0],
                          command.clip[1],     command.clip[2],         command.clip[3]};
    mix(fields, sizeof fields);
  }
  const SDL_Color clear = ToSdlColor(clearColor_);
  const int frame[] = {clear.r, clear.g, clear.b, canvasX_, canvasY_, canvasWidth_, canvasHeight_};
  mix(frame, sizeof frame);
  return hash;
}

void SdlRenderer::SetClipRect(const Rect& clip) {
  Flush();
  if (clip.width <= 0.0f || clip.height <= 0.0f) {
    ClearClipRect();
    return;
  }
  int left = static_cast<int>(std::floor(clip.x));
  int top = static_cast<int>(std::floor(clip.y));
  int right = static_cast<int>(std::ceil(clip.x + clip.width));
  int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
  clip_.clipped = true;
  clip_.clip[0] = left;
  clip_.clip[1] = top;
  clip_.clip[2] = right - left;
  clip_.clip[3] = bottom - top;
  if (GathersFrames()) return;
  SDL_Rect area{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &area);
}

void SdlRenderer::ClearClipRect() {
  Flush();
  clip_ = Command{};
  if (!GathersFrames()) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::EndFrame() {
  Flush();
  lastFrameGeometryCalls_ = geometryCalls_;
  if (GathersFrames()) {
    const std::uint64_t hash = GatheredFrameHash();
    if (hash == lastFrameHash_ && !contentChanged_) {
      frameSkipped_ = true;
      return;
    }
    lastFrameHash_ = hash;
    contentChanged_ = false;
    SubmitGatheredFrame();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

PixelBuffer SdlRenderer::ReadPixels() {
  Flush();
  if (frameSkipped_) SubmitGatheredFrame();  // the back buffer holds nothing of it
  PixelBuffer out;
  ApplyViewport();
  out.width = canvasWidth_;
  out.height = canvasHeight_;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    return PixelBuffer{};
  }
  return out;
}

void SdlRenderer::Present() {
  if (!surface_ && !frameSkipped_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SetVSync(bool on) {
  contentChanged_ = true;
  return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0;
}

std::string SdlRenderer::BackendName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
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
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
  if (info.max_texture_width <= 0 || info.max_texture_height <= 0) return 0;
  return info.max_texture_width < info.max_texture_height ? info.max_texture_width : info.max_texture_height;
}

}  // namespace engine
