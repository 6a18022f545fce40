/*
 * Uploads a block of samples into a new OpenAL buffer and deletes such buffers again, with the
 * caller owning the returned name until it passes it to Delete, and 0 meaning that no buffer was
 * made.
 */
#include "engine/audio/backend/openal/openal_buffer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/audio/backend/openal/openal_device.h"

namespace engine {

namespace {
ALenum BufferFormat(int channels, bool floatSamples) {
  if (floatSamples) return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}
}  // namespace

unsigned OpenAlBuffer::Create(std::span<const std::byte> samples, int channels, bool floatSamples, int frequency) {
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (OpenAlDevice::ReportError("alGenBuffers")) return 0;
  alBufferData(buffer, BufferFormat(channels, floatSamples), samples.data(), static_cast<ALsizei>(samples.size()),
               frequency);
  if (OpenAlDevice::ReportError("alBufferData")) {
    // The name already exists when the upload fails, so it is freed here or it would leak.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenAlBuffer::Delete(unsigned buffer) {
  ALuint name = buffer;
  alDeleteBuffers(1, &name);
  OpenAlDevice::ReportError("alDeleteBuffers");
}

}  // namespace engine
