// This platform's picture decoder: SDL2_image.
#include "engine/net/backend/sdl/sdl_image_decoder.h"

namespace engine {

std::unique_ptr<ImageDecoder> ImageDecoder::MakePlatform() { return std::make_unique<SdlImageDecoder>(); }

void ImageDecoder::PreparePlatformPng() { SdlImageDecoder::PreparePng(); }

}  // namespace engine
