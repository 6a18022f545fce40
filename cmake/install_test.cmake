# Installs the build into a fresh prefix and starts the installed program
# headless, with nothing pointing it at its files: it must find them from its
# own place. Run by ctest: cmake -DBUILD=... -DPREFIX=... -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/chroma-catch share/applications/chroma-catch.desktop share/chroma-catch/assets/settings.default.json
        share/chroma-catch/assets/audio/audio_manifest.json share/icons/hicolor/48x48/apps/chroma-catch.png
        share/icons/hicolor/128x128/apps/chroma-catch.png share/icons/hicolor/256x256/apps/chroma-catch.png
        share/icons/hicolor/scalable/apps/chroma-catch.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/chroma-catch.desktop entry)
foreach(line "Exec=chroma-catch" "Icon=chroma-catch" "StartupWMClass=chroma-catch" "Type=Application")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the .desktop entry lacks ${line}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CHROMA_ASSET_DIR ${PREFIX}/bin/chroma-catch --headless --no-render
                        --frames 300 RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${ran}):\n${out}\n${err}")
endif()
get_filename_component(real ${PREFIX} REALPATH)
string(FIND "${err}${out}" "Game files from ${real}/share/chroma-catch/assets" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed program did not read its files from ${real}/share/chroma-catch/assets:\n${err}${out}")
endif()
message(STATUS "installed into ${PREFIX} and ran:\n${out}")
file(REMOVE_RECURSE ${PREFIX})
