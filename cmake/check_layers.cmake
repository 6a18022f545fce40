# Fails when a layer includes what it must not:
#   - game/ includes a third-party platform library (SDL, OpenAL, curl, OpenSSL, Emscripten: the AL/ pattern stays so that none comes back),
#     an engine backend folder (engine/<module>/backend/...) or a front end;
#   - engine/ includes anything from game/;
#   - engine/ outside a backend folder (engine/<module>/backend/<platform>/) or a front end
#     (engine/frontend/<platform>/) includes an operating-system or platform-library header,
#     or a backend's own header (it reaches the backend through the module's interface);
#   - an engine module includes another module that its declared dependencies
#     (chroma_engine_module in engine/CMakeLists.txt, followed through) do not reach.
#     Every module shares the source root as its include folder, so this check is
#     what keeps an undeclared include out.
# Run as: cmake -DROOT=<source root> -P check_layers.cmake
# ROOT may point at any tree with game/ and engine/ folders (the tests use a
# fixture tree to show that a bad include is caught).
cmake_minimum_required(VERSION 3.20)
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

# The system's own headers and the platform libraries: only backend folders and
# front ends talk to them, so that a port replaces those folders and nothing else.
set(system_header "[<\"](unistd\\.h|fcntl\\.h|spawn\\.h|dlfcn\\.h|ifaddrs\\.h|netdb\\.h|malloc\\.h|pwd\\.h|(sys|arpa|netinet|net)/[^>\"]*)[>\"]")
set(library_header "[<\"](SDL[^>\"]*|AL/[^>\"]*|curl/[^>\"]*|openssl/[^>\"]*|emscripten[^>\"]*)[>\"]")
scan(game "${system_header}" "the game reaches the system only through the engine")
file(GLOB_RECURSE engine_files "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
foreach(file ${engine_files})
  file(RELATIVE_PATH relative "${ROOT}" "${file}")
  if(relative MATCHES "^engine/[^/]+(/[^/]+)?/backend/|^engine/frontend/")
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line MATCHES "${system_header}" OR line MATCHES "${library_header}")
      list(APPEND violations "${relative}: ${line}  (system and platform headers belong in a backend folder)")
    elseif(line MATCHES "[<\"]engine/[^>\"]*/backend/")
      list(APPEND violations "${relative}: ${line}  (a module reaches its backend through an interface)")
    endif()
  endforeach()
endforeach()

# The modules and what each may use, as engine/CMakeLists.txt declares them.
set(modules "")
if(EXISTS "${ROOT}/engine/CMakeLists.txt")
  file(READ "${ROOT}/engine/CMakeLists.txt" listing)
  string(PREPEND listing "\n")
  string(REGEX MATCHALL "\nchroma_engine_module\\([^)]*\\)" declarations "${listing}")
  foreach(declaration ${declarations})
    string(REGEX REPLACE "[ \t\r\n]+" ";" words "${declaration}")
    string(REPLACE "chroma_engine_module(" "" words "${words}")
    string(REPLACE ")" "" words "${words}")
    list(FILTER words EXCLUDE REGEX "^$")
    list(POP_FRONT words module)
    list(FILTER words INCLUDE REGEX "^engine_")
    list(TRANSFORM words REPLACE "^engine_" "")
    list(APPEND modules ${module})
    string(REPLACE "/" "_" key "${module}")
    set(uses_${key} ${words})
  endforeach()
endif()

# The module a path under engine/ belongs to: the longest declared folder it lies in.
function(module_of path out)
  set(found "")
  foreach(module ${modules})
    string(LENGTH "${module}" length)
    string(LENGTH "${found}" best)
    if(path MATCHES "^engine/${module}/" AND length GREATER best)
      set(found "${module}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(module ${modules})
  string(REPLACE "/" "_" key "${module}")
  # Everything the module reaches through its dependencies and theirs.
  set(reached "")
  set(queue ${uses_${key}})
  while(queue)
    list(POP_FRONT queue next)
    if(next IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${next})
    string(REPLACE "/" "_" next_key "${next}")
    list(APPEND queue ${uses_${next_key}})
  endwhile()
  set(reach_${key} ${reached})
endforeach()

foreach(file ${engine_files})
  file(RELATIVE_PATH relative "${ROOT}" "${file}")
  module_of("${relative}" owner)
  if(NOT owner)
    continue()
  endif()
  string(REPLACE "/" "_" owner_key "${owner}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
  foreach(line ${lines})
    string(REGEX MATCH "\"(engine/[^\"]*)\"" quoted "${line}")
    module_of("${CMAKE_MATCH_1}" target)
    if(NOT target OR target STREQUAL owner OR target IN_LIST reach_${owner_key})
      continue()
    endif()
    string(STRIP "${line}" line)
    list(APPEND violations
      "${relative}: ${line}  (engine_${owner} does not depend on engine_${target}: declare it in engine/CMakeLists.txt)")
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "${count} include(s) cross a layer:\n  ${text}")
endif()
message(STATUS "layers: no include crosses a layer")
