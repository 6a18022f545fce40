// Whether this build can start threads. A WebAssembly build for a page without
// shared memory has none: what would run on a thread of its own (the music
// decoder, the file writer) runs on the main thread between frames instead.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
