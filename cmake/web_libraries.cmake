# The browser build's libraries: the static WebAssembly builds that
# scripts/web-deps.sh leaves in CHROMA_WEB_PREFIX, under the target names the
# desktop build gets from its packages, so that the modules name them alike.
set(CHROMA_WEB_PREFIX "$ENV{HOME}/.cache/chroma-catch-web/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed the WebAssembly builds of the C libraries")
if(NOT EXISTS "${CHROMA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly SDL2 in ${CHROMA_WEB_PREFIX}: run scripts/web-deps.sh (or scripts/build-web.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${CHROMA_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${CHROMA_WEB_PREFIX}")

function(chroma_web_library target)
  set(files "")
  foreach(name ${ARGN})
    set(file "${CHROMA_WEB_PREFIX}/lib/lib${name}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/web-deps.sh")
    endif()
    list(APPEND files "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${CHROMA_WEB_PREFIX}/include;${CHROMA_WEB_PREFIX}/include/SDL2"
    INTERFACE_COMPILE_OPTIONS "-idirafter;${CHROMA_WEB_PREFIX}/include")
endfunction()

# Order matters for static libraries: each before what it uses.
chroma_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype z)
chroma_web_library(PkgConfig::SDL2_IMAGE SDL2_image png16 z)
chroma_web_library(PkgConfig::SNDFILE sndfile vorbisenc vorbis FLAC opus ogg)
chroma_web_library(SDL2::SDL2 SDL2)
find_package(fmt REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
# No threads without the page's shared memory: the target is there for the modules that name it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# SHA-256 and Base64 are the engine's own; the browser fetches and does TLS.
set(CHROMA_CRYPTO_PACKAGES "")
set(CHROMA_HTTP_PACKAGES "")
set(CHROMA_OTHER_BACKENDS openssl curl)

# C++ exceptions are caught by the engine (a failing completion, a bad file), so they stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# <coroutine> for a C++ library that has it under std::experimental only.
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web_compat")
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()
