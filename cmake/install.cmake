# `cmake --install BUILD --prefix PREFIX` lays the game out the way a Linux
# desktop looks for it: the program in bin/, its files in
# share/chroma-catch/assets (the program finds them from its own place, see
# engine/render/asset_folder.cpp), the menu entry in share/applications and the
# icons in the hicolor theme.
include(GNUInstallDirs)

# The window's icon is painted at build time too.
add_dependencies(chroma-catch icon_assets)

install(TARGETS chroma-catch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CHROMA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/chroma-catch/assets)
# What the build makes (music, sound effects, icons) goes beside the bundled files.
install(DIRECTORY ${CHROMA_GENERATED_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/chroma-catch/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/chroma-catch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${CHROMA_GENERATED_ASSET_DIR}/icons/chroma-catch-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME chroma-catch.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/chroma-catch.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
