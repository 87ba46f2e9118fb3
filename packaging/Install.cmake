# How the game installs the Linux way: the program as bin/sunny-salon, its content in
# share/sunny-salon (found from the program's own place, so any prefix works), a menu
# entry, the icon, the AppStream metadata and a man page; and the .deb CPack makes of it.
include(GNUInstallDirs)

set(SALON_APP_ID "net.sunnysalon.SunnySalon" CACHE STRING "The reverse-DNS id of the menu entry and metadata")
set(SALON_SCREENSHOT_URL "https://sunny-salon.example/screenshots" CACHE STRING
    "Where the screenshots that scripts/package collects are published, for the software centres")
set(SALON_RELEASE_DATE "2027-01-03")

set(SALON_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sunny-salon.desktop.in ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sunny-salon.metainfo.xml.in
               ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml @ONLY)

# The icon theme's folders, drawn by the art generator: <size>x<size>/apps and scalable/apps.
set(SALON_ICON_STAMP ${CMAKE_BINARY_DIR}/icons.stamp)
add_custom_command(
  OUTPUT ${SALON_ICON_STAMP}
  COMMAND ${SALON_ART_RUN} --icon ${SALON_PACKAGING_DIR}/icons ${SALON_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${SALON_ICON_STAMP}
  DEPENDS salon-art
  COMMENT "Drawing the icon"
  VERBATIM)

# The man page, from the program's own --help, under the name it is installed as.
find_program(SALON_HELP2MAN help2man)
set(SALON_MAN_PAGE ${SALON_PACKAGING_DIR}/sunny-salon.6.gz)
if(SALON_HELP2MAN)
  add_custom_command(
    OUTPUT ${SALON_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:salon> ${SALON_PACKAGING_DIR}/sunny-salon
    COMMAND ${SALON_HELP2MAN} --no-info --section=6 --name "a beauty-salon game for children of three to eight"
            --include=${CMAKE_CURRENT_LIST_DIR}/sunny-salon.h2m
            --output=${SALON_PACKAGING_DIR}/sunny-salon.6 ${SALON_PACKAGING_DIR}/sunny-salon
    COMMAND gzip -9nf ${SALON_PACKAGING_DIR}/sunny-salon.6
    DEPENDS salon ${CMAKE_CURRENT_LIST_DIR}/sunny-salon.h2m
    COMMENT "Writing the man page"
    VERBATIM)
endif()

# The icon alone is a target too: the browser build takes its home-screen icons from it.
add_custom_target(salon_icons DEPENDS ${SALON_ICON_STAMP})
add_custom_target(salon_install_files ALL DEPENDS $<$<BOOL:${SALON_HELP2MAN}>:${SALON_MAN_PAGE}>)
add_dependencies(salon_install_files salon_icons)

install(PROGRAMS $<TARGET_FILE:salon> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME sunny-salon)
# A renamed program is not a target's file, so `--strip` (and CPack's stripping) is done here.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sunny-salon\")
endif()")
install(DIRECTORY ${CMAKE_BINARY_DIR}/ShippedFiles ${CMAKE_BINARY_DIR}/Resources
        DESTINATION ${CMAKE_INSTALL_DATADIR}/sunny-salon)
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SALON_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(SALON_HELP2MAN)
  install(FILES ${SALON_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(CPACK_PACKAGE_NAME sunny-salon)
set(CPACK_PACKAGE_VENDOR "The Sunny Salon developers")
set(CPACK_PACKAGE_CONTACT "The Sunny Salon developers <developers@sunny-salon.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "beauty-salon game for children of three to eight")
set(CPACK_PACKAGE_DESCRIPTION "A child takes a model through a spa, a hair salon, a makeup table and a
dressing room, earns diamonds, unlocks items, and saves photos of the look.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, found by dpkg-shlibdeps; the fonts it draws text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
