# Installing and packaging the program, by the freedesktop.org conventions:
#   bin/tesselor
#   share/tesselor/            pictures, font, sprite sheets, object lists, the readme the Help
#                              menu shows, and the two demonstration ROMs
#   lib/tesselor/kens/         the compression libraries the program loads
#   share/doc/tesselor/        the readme
#   share/applications/tesselor.desktop, share/icons/hicolor/scalable/apps/tesselor.svg,
#   share/mime/packages/tesselor.xml
# The program finds share/tesselor and lib/tesselor beside its bin/ (and the data through the
# XDG data folders). `make package` builds a .deb with CPack.
include(GNUInstallDirs)

set(TESSELOR_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/tesselor)
set(data_out ${PROJECT_BINARY_DIR}/data)

install(TARGETS tesselor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kens_enigma kens_nemesis LIBRARY DESTINATION lib/tesselor/kens)
if(TARGET kens_kosinski)
  install(TARGETS kens_kosinski LIBRARY DESTINATION lib/tesselor/kens)
endif()

set(data_files small.fnt tedit.pcx stuff.spr demo.bin demo_s1.bin)
foreach(list_name s1obj s2bobj s2obj s3kobj scdobj)
  list(APPEND data_files ${list_name}.lst ${list_name}1.spr ${list_name}2.spr)
endforeach()
list(TRANSFORM data_files PREPEND ${data_out}/)
install(FILES ${data_files} ${PROJECT_SOURCE_DIR}/data/readme.txt
        DESTINATION ${TESSELOR_DATA_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/data/readme.txt ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tesselor)
install(FILES ${PROJECT_SOURCE_DIR}/data/tesselor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/tesselor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/tesselor-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tesselor.xml)

# The Debian package. Its dependencies are found by dpkg-shlibdeps from the libraries the program
# links (Debian's Qt 6 runtime packages, libc, libstdc++) when it is there, else named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesselor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tesselor developers <tesselor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Level editor for the 16-bit Sonic the Hedgehog games")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tesselor opens Mega Drive cartridge images, Mega-CD disc images and emulator save-states "
       "of Sonic the Hedgehog 1, 2, 3 & Knuckles and CD, shows their levels and edits objects, "
       "rings, layouts, patterns, blocks, chunks and palettes. F5 play-tests the level in an "
       "emulator.")
# The package carries the program without its debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY tesselor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/tesselor")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "blastem")
# Qt draws the SVG window icon with its SVG plugins, which nothing links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, desktop-file-utils, shared-mime-info")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libc6, libstdc++6")
endif()
# No maintainer scripts: Debian's desktop-file-utils, shared-mime-info and icon theme packages
# update their caches through dpkg triggers on the folders installed into.
include(CPack)
