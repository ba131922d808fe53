# Installing like a desktop game: the programs in bin/, the assets with the game database in
# share/kestrune/ (found by the game relative to its own executable, so a moved prefix still works), a
# desktop entry, icons made from the game's logo, and AppStream metadata. CPack makes a .deb of the same.
include(GNUInstallDirs)

set(KESTRUNE_APP_ID "org.kestrune.Kestrune")
set(KESTRUNE_LOGO "${KESTRUNE_ASSET_DIR}/Image/UI/Logo.svg")

# The build tree's own programs read the sources' assets; any other copy of them, installed or moved, reads
# only the assets installed beside it (engine/core/Paths.cpp).
target_compile_definitions(kestrune_engine PRIVATE KESTRUNE_BUILD_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

install(TARGETS kestrune savetool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The SQL texts are the database's sources; the game reads the built database only.
install(DIRECTORY "${KESTRUNE_ASSET_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrune
        PATTERN "*.sql" EXCLUDE)
install(FILES "${PROJECT_BINARY_DIR}/assets/Data/GameData.db" DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrune/Data)

install(FILES "${PROJECT_SOURCE_DIR}/packaging/${KESTRUNE_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${KESTRUNE_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${KESTRUNE_LOGO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME "${KESTRUNE_APP_ID}.svg")

# PNG icons for menus that do not draw SVG, rasterised from the same logo at build time.
find_program(KESTRUNE_RSVG_CONVERT rsvg-convert)
if(KESTRUNE_RSVG_CONVERT)
  set(icon_files)
  foreach(size 48 64 128 256 512)
    set(icon "${PROJECT_BINARY_DIR}/icons/${size}/${KESTRUNE_APP_ID}.png")
    add_custom_command(OUTPUT "${icon}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/icons/${size}"
      COMMAND "${KESTRUNE_RSVG_CONVERT}" -w ${size} -h ${size} -o "${icon}" "${KESTRUNE_LOGO}"
      DEPENDS "${KESTRUNE_LOGO}" VERBATIM)
    list(APPEND icon_files "${icon}")
    install(FILES "${icon}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(kestrune_icons ALL DEPENDS ${icon_files})
else()
  message(STATUS "rsvg-convert not found: only the SVG icon is installed")
endif()

# The .deb: its library dependencies are computed from what the programs link (dpkg-shlibdeps); the font
# and the GL drivers are loaded at run time, so they are named.
set(CPACK_PACKAGE_NAME "kestrune")
set(CPACK_PACKAGE_VENDOR "The Kestrune developers")
set(CPACK_PACKAGE_CONTACT "The Kestrune developers <support@kestrune.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A box of small relaxation toys.
 Pick a toy from a scrolling list and play with it as long as you like: merge fruit, a 2048 board, bubble
 wrap, a fidget spinner, knife throwing, musical toys and more. In English, Simplified and Traditional
 Chinese.")
include(CPack)
