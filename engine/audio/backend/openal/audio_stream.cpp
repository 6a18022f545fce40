// Streaming: the main thread's queue of OpenAL buffers and the decoder's
// chunks, and the hand-over between them.
#include "engine/audio/backend/openal/audio_stream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/backend/openal/openal_device.h"

namespace engine {

namespace {

// How long the audio phase of a mixer that renders on the main thread waits
// for a chunk before it gives up on the frame (a disk gone to sleep, say).
constexpr std::chrono::milliseconds kDecoderPatience{2000};

// Clamping comes first because decoded floats can pass full scale, and such a value would not fit
// the cast. 1.0 gives 32767, -1.0 gives -32767, and 1.5 also gives 32767.
std::int16_t ToInt16(float sample) {
  const float clipped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

// A position past the point where the chunk went back to the file's start.
std::size_t Wrapped(std::size_t frame, std::size_t wrapLength) {
  // With a wrapLength of 10000, frame 12288 becomes 2288. The modulo covers a file shorter than a
  // chunk, which wraps several times: with a length of 1000, frame 4096 becomes 96.
  if (wrapLength == 0 || frame < wrapLength) return frame;
  return (frame - wrapLength) % wrapLength;
}

}  // namespace

AudioStream::AudioStream(AudioStreamDecoder& decoder) : decoder_(decoder) {
  // Sized for stereo up front, so Decode can write mono or stereo into any slot without resizing
  // it.
  for (Chunk& chunk : chunks_) chunk.samples.resize(kChunkFrames * kMaxChannels);
  decoder_.Add(*this);
}

// The order matters: file_ belongs to the decoder thread until Remove returns, so only then may it
// be closed here.
AudioStream::~AudioStream() {
  DetachVoice();
  decoder_.Remove(*this);
  CloseFile();
}

void AudioStream::SetClip(std::shared_ptr<const AudioClip> clip) {
  ClearQueue();
  phase_ = PhaseType::Stopped;
  if (clip) {
    frequency_ = clip->Frequency();
    channels_ = clip->Channels();
    format_ = channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  }
  // Declared outside the locked block so that, if this was the last reference, the old clip is
  // destroyed after the mutex is released.
  std::shared_ptr<const AudioClip> old;
  {
    std::lock_guard lock(decoder_.Mutex());
    // The same clip keeps its serial and so its open file; its start is read again only if the
    // ring does not already hold it.
    if (clip == clip_) {
      if (!DecodingFrom(0)) RestartDecodingAt(0);
      return;
    }
    old = std::exchange(clip_, std::move(clip));
    ++clipSerial_;
    RestartDecodingAt(0);
  }
}

// If the buffers can't be made, voice_ stays 0 and Play does nothing.
void AudioStream::AttachVoice(ALuint voice) {
  DetachVoice();
  alGenBuffers(static_cast<ALsizei>(kQueueLength), buffers_.data());
  if (OpenAlDevice::ReportError("alGenBuffers for a stream")) return;
  voice_ = voice;
  freeBuffers_ = buffers_;
  freeCount_ = kQueueLength;
}

// The queue must be cleared first, since OpenAL refuses to delete a buffer that is still queued on
// a source.
void AudioStream::DetachVoice() {
  if (!voice_) return;
  ClearQueue();
  alDeleteBuffers(static_cast<ALsizei>(kQueueLength), buffers_.data());
  OpenAlDevice::ReportError("alDeleteBuffers for a stream");
  voice_ = 0;
  freeCount_ = 0;
  phase_ = PhaseType::Stopped;
}

void AudioStream::SetLoop(bool loop) {
  if (loop_.exchange(loop, std::memory_order_relaxed) == loop || phase_ != PhaseType::Stopped) return;
  std::lock_guard lock(decoder_.Mutex());
  // The end was already read ahead under the old setting. A 6000-frame clip fills two chunks, the
  // second marked as the end, so turning looping on needs them decoded again with the wrap inside.
  if (clip_ && decoderDone_ && consumed_ == 0) RestartDecodingAt(runStart_);
}

// Chunks read ahead from this frame are used as they are. If some of the run was already consumed,
// or it began elsewhere, a new run starts and the stream may stay in Starting until Service finds
// a chunk.
void AudioStream::Play(std::size_t frame) {
  if (!voice_) return;
  SettleEnd();
  ClearQueue();
  {
    std::lock_guard lock(decoder_.Mutex());
    if (!clip_) return;
    if (!DecodingFrom(frame)) RestartDecodingAt(frame);
  }
  phase_ = PhaseType::Starting;
  TryStart();
}

void AudioStream::Stop() {
  SettleEnd();
  ClearQueue();
  phase_ = PhaseType::Stopped;
  std::lock_guard lock(decoder_.Mutex());
  if (clip_ && !DecodingFrom(0)) RestartDecodingAt(0);
}

// A Starting stream has nothing on the voice yet, so only its phase changes.
void AudioStream::Pause() {
  SettleEnd();
  if (phase_ == PhaseType::Playing) alSourcePause(voice_);
  if (phase_ == PhaseType::Playing || phase_ == PhaseType::Starting) phase_ = PhaseType::Paused;
}

void AudioStream::UnPause() {
  SettleEnd();
  if (phase_ != PhaseType::Paused) return;
  if (queueCount_ > 0) {
    alSourcePlay(voice_);
    phase_ = PhaseType::Playing;
    return;
  }
  // Nothing is queued when the stream was paused before its first chunk arrived, or was moved by
  // Seek while paused, so it has to start like a new Play.
  phase_ = PhaseType::Starting;
  TryStart();
}

// The phase is remembered from after SettleEnd, so a clip that has just ended counts as stopped
// and is not set playing again.
void AudioStream::Seek(std::size_t frame) {
  SettleEnd();
  const PhaseType was = phase_;
  ClearQueue();
  {
    std::lock_guard lock(decoder_.Mutex());
    if (!clip_) return;
    if (!DecodingFrom(frame)) RestartDecodingAt(frame);
  }
  if (was == PhaseType::Playing || was == PhaseType::Starting) {
    phase_ = PhaseType::Starting;
    TryStart();
  }
}

bool AudioStream::IsPlaying() const {
  if (phase_ == PhaseType::Starting) return true;
  return phase_ == PhaseType::Playing && !Ended();
}

bool AudioStream::Ended() const {
  // The voice stops by itself both when it played the last chunk and when the
  // decoder fell behind; only the first is the end.
  return phase_ == PhaseType::Playing && endQueued_ && VoiceState() == AL_STOPPED;
}

// The voice can reach the end between two audio phases. Commands call this first, so that Pause,
// for one, does not mark a finished stream as paused.
void AudioStream::SettleEnd() {
  if (Ended()) Finish();
}

// Walks the queue from its oldest buffer, using up the played offset. If that leaves 2000 frames
// in a chunk starting at 8192 of a 10000-frame file, the result is 10192, wrapped to 192.
std::size_t AudioStream::Position() const {
  std::size_t offset = PlayedOffset();
  for (std::size_t i = 0; i < queueCount_; ++i) {
    const QueuedBuffer& queued = queue_[(queueHead_ + i) % kQueueLength];
    if (offset < queued.frames) return Wrapped(queued.startFrame + offset, queued.wrapLength);
    offset -= queued.frames;
  }
  return nextFrame_;
}

bool AudioStream::Service(std::size_t aheadFrames, bool wait) {
  stalled_ = false;
  if (!voice_ || phase_ == PhaseType::Stopped || phase_ == PhaseType::Paused) return true;
  if (Ended()) {
    Finish();
    return true;
  }
  Refill(aheadFrames, wait);
  {
    std::lock_guard lock(decoder_.Mutex());
    // The failure is moved to the main thread's error_ under the mutex and its flag cleared, so
    // one failure is reported by one Service call.
    if (failed_) {
      error_ = std::move(decoderError_);
      decoderError_.clear();
      failed_ = false;
      decoderDone_ = true;  // nothing more from this run; the next Play starts a new one
    } else {
      error_.clear();
    }
  }
  if (!error_.empty()) {
    ClearQueue();
    phase_ = PhaseType::Stopped;
    return false;
  }
  if (queueCount_ == 0) return true;
  if (phase_ == PhaseType::Starting) {
    alSourcePlay(voice_);
    phase_ = PhaseType::Playing;
  } else if (VoiceState() == AL_STOPPED) {
    // Playing a stopped voice begins at the head of its queue, which is why Refill takes the
    // played buffers off beforehand.
    alSourcePlay(voice_);  // it ran dry waiting for the decoder; the new chunks go on from there
  }
  return true;
}

// Leaves consumed_ alone: chunks dropped here are not given back to the ring, so callers check
// DecodingFrom and start a new run if needed.
void AudioStream::ClearQueue() {
  if (voice_) {
    alSourceStop(voice_);
    // Takes the whole queue off the voice, whatever state it is in.
    alSourcei(voice_, AL_BUFFER, 0);
    freeBuffers_ = buffers_;
    freeCount_ = kQueueLength;
  }
  queueHead_ = 0;
  queueCount_ = 0;
  queuedFrames_ = 0;
  endQueued_ = false;
}

// Resetting filled_ hides every old chunk at once. The decoder may still be writing one; the new
// generation makes HandBack drop it, and decoding_ holds back the next order until then.
void AudioStream::RestartDecodingAt(std::size_t frame) {
  ++generation_;
  runStart_ = frame;
  filled_ = 0;
  consumed_ = 0;
  decoderDone_ = false;
  failed_ = false;
  nextFrame_ = frame;
  decoder_.Wake();
}

bool AudioStream::DecodingFrom(std::size_t frame) const {
  // The last condition rejects a run that failed before its first chunk, even after Service has
  // cleared failed_.
  return consumed_ == 0 && runStart_ == frame && !failed_ && !(decoderDone_ && filled_ == 0);
}

void AudioStream::TryStart() {
  Refill(0, false);
  if (phase_ == PhaseType::Starting && queueCount_ > 0) {
    alSourcePlay(voice_);
    phase_ = PhaseType::Playing;
  }
}

void AudioStream::Refill(std::size_t aheadFrames, bool wait) {
  if (!voice_) return;
  UnqueuePlayed();
  std::unique_lock lock(decoder_.Mutex());
  for (;;) {
    QueueReadyChunks();
    if (!wait || endQueued_ || failed_ || queueCount_ == kQueueLength) return;
    // Stops once enough unplayed sound is queued: 8192 frames queued with 3000 played leaves 5192,
    // so a request for 6000 waits for another chunk.
    if (queuedFrames_ - std::min(queuedFrames_, PlayedOffset()) >= aheadFrames) return;
    if (decoderDone_ && filled_ == consumed_) return;
    if (!decoder_.WaitForProgress(lock, kDecoderPatience)) {
      stalled_ = true;
      return;
    }
  }
}

// Needs the decoder's mutex. The slot may be refilled as soon as consumed_ moves on, because
// alBufferData has copied the samples by then.
void AudioStream::QueueReadyChunks() {
  while (queueCount_ < kQueueLength && consumed_ < filled_) {
    const Chunk& chunk = chunks_[consumed_ % kDecodedAhead];
    // A clip of exactly 8192 frames ends with a third chunk of no frames; only its end mark is
    // used.
    if (chunk.frames > 0) QueueChunk(chunk);
    if (chunk.endOfStream) endQueued_ = true;
    ++consumed_;
    decoder_.Wake();
  }
}

void AudioStream::QueueChunk(const Chunk& chunk) {
  // While a voice is attached, free and queued buffers add up to kQueueLength, so the caller's
  // check for room in the queue also guarantees a free one.
  const ALuint buffer = freeBuffers_[--freeCount_];
  const auto bytes = chunk.frames * static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
  alBufferData(buffer, format_, chunk.samples.data(), static_cast<ALsizei>(bytes), frequency_);
  alSourceQueueBuffers(voice_, 1, &buffer);
  queue_[(queueHead_ + queueCount_) % kQueueLength] = {buffer, chunk.startFrame, chunk.frames, chunk.wrapLength};
  ++queueCount_;
  queuedFrames_ += chunk.frames;
  nextFrame_ = Wrapped(chunk.startFrame + chunk.frames, chunk.wrapLength);
}

void AudioStream::UnqueuePlayed() {
  ALint processed = 0;
  alGetSourcei(voice_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && queueCount_ > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(voice_, 1, &buffer);
    const QueuedBuffer& oldest = queue_[queueHead_];
    queueHead_ = (queueHead_ + 1) % kQueueLength;
    --queueCount_;
    // Keeps queuedFrames_ counted from the same point as the voice's sample offset, which starts
    // at the oldest buffer still queued.
    queuedFrames_ -= oldest.frames;
    freeBuffers_[freeCount_++] = buffer;
  }
}

std::size_t AudioStream::PlayedOffset() const {
  if (!voice_ || queueCount_ == 0) return 0;
  switch (VoiceState()) {
    case AL_PLAYING:
    case AL_PAUSED: {
      ALint offset = 0;
      alGetSourcei(voice_, AL_SAMPLE_OFFSET, &offset);
      return static_cast<std::size_t>(std::max(offset, 0));
    }
    case AL_STOPPED:
      // A voice that stopped by itself has played all it had, though its sample offset no longer
      // says so.
      return queuedFrames_;
    default:
      return 0;
  }
}

ALint AudioStream::VoiceState() const {
  ALint state = AL_INITIAL;
  if (voice_) alGetSourcei(voice_, AL_SOURCE_STATE, &state);
  return state;
}

void AudioStream::Finish() {
  ClearQueue();
  phase_ = PhaseType::Stopped;
  std::lock_guard lock(decoder_.Mutex());
  RestartDecodingAt(0);  // a song that ended is often played again
}

// --- the decoder's side ---

bool AudioStream::HasDecodingWork() const {
  // One order at a time per stream, so chunks come back in order and no two share a slot.
  if (decoding_) return false;
  if (!clip_) return file_ != nullptr;
  return !decoderDone_ && filled_ - consumed_ < kDecodedAhead;
}

// Copies what Decode needs while the mutex is held, so the slow file work can run without it.
AudioStream::DecodeOrder AudioStream::TakeDecodeOrder() {
  decoding_ = true;
  DecodeOrder order;
  order.closeFile = clip_ == nullptr;
  if (order.closeFile) return order;
  order.generation = generation_;
  order.clipSerial = clipSerial_;
  if (clipSerial_ != openSerial_) order.path = clip_->Path();
  order.channels = clip_->Channels();
  order.seekFrame = runStart_;
  order.slot = filled_ % kDecodedAhead;
  return order;
}

void AudioStream::HandBack(const DecodeOrder& order, DecodeResult result) {
  decoding_ = false;
  if (order.closeFile || order.generation != generation_) return;
  if (!result.error.empty()) {
    failed_ = true;
    decoderDone_ = true;
    decoderError_ = std::move(result.error);
    return;
  }
  Chunk& chunk = chunks_[order.slot];
  chunk.frames = result.frames;
  chunk.startFrame = result.startFrame;
  chunk.wrapLength = result.wrapLength;
  chunk.endOfStream = result.endOfStream;
  // Raising filled_ is what makes the chunk visible to the main thread, so its fields are set
  // first.
  ++filled_;
  if (result.endOfStream) decoderDone_ = true;
}

AudioStream::DecodeResult AudioStream::Decode(const DecodeOrder& order, std::vector<float>& scratch) {
  DecodeResult result;
  if (order.closeFile) {
    CloseFile();
    return result;
  }
  if (order.clipSerial != openSerial_) {
    result.error = OpenFile(order);
    if (!result.error.empty()) return result;
  }
  // Only the first chunk of a run may need a seek; later ones carry on from filePosition_.
  if (order.generation != servedGeneration_ && order.seekFrame != filePosition_) {
    if (sf_seek(file_, static_cast<sf_count_t>(order.seekFrame), SEEK_SET) < 0) {
      result.error = fmt::format("could not move to frame {}: {}", order.seekFrame, sf_strerror(file_));
      return result;
    }
    filePosition_ = order.seekFrame;
  }
  servedGeneration_ = order.generation;
  const auto channels = static_cast<std::size_t>(order.channels);
  std::int16_t* out = chunks_[order.slot].samples.data();
  result.startFrame = filePosition_;
  while (result.frames < kChunkFrames) {
    const sf_count_t read =
        sf_readf_float(file_, scratch.data(), static_cast<sf_count_t>(kChunkFrames - result.frames));
    if (read > 0) {
      const std::size_t samples = static_cast<std::size_t>(read) * channels;
      std::transform(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(samples),
                     out + result.frames * channels, ToInt16);
      result.frames += static_cast<std::size_t>(read);
      filePosition_ += static_cast<std::size_t>(read);
      continue;
    }
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
      result.error = fmt::format("could not be decoded: {}", sf_strerror(file_));
      return result;
    }
    // The end of the file: a looping stream goes on with its start in the same chunk.
    if (!loop_.load(std::memory_order_relaxed) || filePosition_ == 0) {
      // A looping stream also ends here if its file has no frames, as it would otherwise go back
      // to the start forever.
      result.endOfStream = true;
      break;
    }
    // Taken at the first wrap only, as the length actually read. From 8192 in a 10000-frame file,
    // a chunk holds 1808 frames, then 2288 from the start.
    if (result.wrapLength == 0) result.wrapLength = filePosition_;
    if (sf_seek(file_, 0, SEEK_SET) < 0) {
      result.error = fmt::format("could not go back to its start: {}", sf_strerror(file_));
      return result;
    }
    filePosition_ = 0;
  }
  return result;
}

std::string AudioStream::OpenFile(const DecodeOrder& order) {
  CloseFile();
  SF_INFO info{};
  file_ = sf_open(order.path.c_str(), SFM_READ, &info);
  if (!file_) return fmt::format("{} could not be opened: {}", order.path, sf_strerror(nullptr));
  // The scratch space, chunk layout and OpenAL format all follow the clip's channel count, so a
  // file that differs can't be read.
  if (info.channels != order.channels) {
    CloseFile();
    return fmt::format("{} has {} channels now, not {}", order.path, info.channels, order.channels);
  }
  openSerial_ = order.clipSerial;
  servedGeneration_ = 0;
  filePosition_ = 0;
  return {};
}

void AudioStream::CloseFile() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  // Serials of given clips start at 1, so 0 makes the next order open its file.
  openSerial_ = 0;
}

}  // namespace engine
