# Installing the suite as Linux programs are installed, and its Debian
# package: the programs go into bin/ (vkt_program), the files they load
# into share/vkt2/ (vkt_shipped_file); here each program's desktop entry
# and the suite's icon under the program's name, and the package's
# copyright file where Debian keeps it.

foreach(program vkt_transfer vkt_pareditor vkt_demo vkt_upgrade)
  if(NOT TARGET ${program})
    continue()
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/${program}.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/vkt2.svg DESTINATION share/icons/hicolor/scalable/apps
          RENAME ${program}.svg)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION share/doc/vkt2)

# `cpack` in the build folder makes the package from the same rules. The
# programs link Qt and the other libraries dynamically: dpkg-shlibdeps
# names their packages. Named here: the fonts the reports and windows use,
# the desktop's file handler, Qt's X platform plugin (which libqt6gui6
# only recommends: without it no program starts) and Qt's translations of
# its own dialogs for German and Russian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vkt2)
set(CPACK_PACKAGE_VERSION 5.58)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PC programs of the VKT2+ copper-pair test instrument")
set(CPACK_PACKAGE_CONTACT "VKT2+ PC suite <vkt2@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, xdg-utils, qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
