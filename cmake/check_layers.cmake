# Fails when a layer includes what it must not:
#   - game/ includes a third-party platform library (SDL, OpenAL, curl, OpenSSL, Emscripten: the AL/ pattern stays so that none comes back),
#     an engine backend folder (engine/<module>/backend/...) or a front end;
#   - engine/ includes anything from game/.
# Run as: cmake -DROOT=<source root> -P check_layers.cmake
# ROOT may point at any tree with game/ and engine/ folders (the tests use a
# fixture tree to show that a bad include is caught).
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source root>")
endif()

set(violations "")

function(scan folder pattern why)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH relative "${ROOT}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND violations "${relative}: ${line}  (${why})")
      endif()
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

scan(game "[<\"](SDL[^>\"]*|AL/[^>\"]*|curl/[^>\"]*|openssl/[^>\"]*|emscripten[^>\"]*)[>\"]"
     "the game reaches platform libraries only through the engine")
scan(game "[<\"]engine/[^>\"]*/backend/"
     "backend folders are the engine's own")
scan(game "[<\"]engine/frontend/"
     "front ends belong to the program, which hands the game a running engine")
scan(engine "[<\"]game/"
     "the engine never depends on the game")

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "${count} include(s) cross a layer:\n  ${text}")
endif()
message(STATUS "layers: no include crosses a layer")
