# The Debian package, made by CPack's DEB generator (scripts/package.sh):
# what Debian's policy asks of a package beside the program. The licence is
# the copyright file that points at Debian's own copy of the GPL (LICENSE is
# the same text), the changelog and the man page are compressed.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# The man page is the program's --help, with the version of --version; in
# UTF-8 (help2man's own locale would turn the Russian of --help into "?").
set(man ${CMAKE_CURRENT_BINARY_DIR}/halvane.1)
add_custom_command(OUTPUT ${man}.gz
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          ${HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section 1
          --name "settings editor for a flight simulator's conf.ini" --output ${man} $<TARGET_FILE:halvane>
  COMMAND ${GZIP} -9nf ${man}
  DEPENDS halvane VERBATIM)

string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
file(WRITE ${changelog}
  "halvane (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${PROJECT_VERSION}.\n\n"
  " -- Halvane developers <halvane@users.noreply.github.com>  ${changelog_date}\n")
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${GZIP} -9nc ${changelog} > ${changelog}.gz
  DEPENDS ${changelog} VERBATIM)
add_custom_target(halvane_deb_files ALL DEPENDS ${man}.gz ${changelog}.gz)

install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES debian-copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Halvane developers <halvane@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings editor for a combat flight simulator")
set(CPACK_PACKAGE_DESCRIPTION "Halvane edits about 120 settings of the game's conf.ini on nine pages
(video, sound, game, campaign generator, joystick response curves, network)
and writes back only the lines of the keys the player changed, keeping the
earlier versions of the file in a history.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/halvane/halvane")
# Depends: what dpkg-shlibdeps finds in the linked libraries, and the font
# the pages are laid out for. The stick is read through SDL2, loaded when
# the joystick page is first shown: recommended, not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
include(CPack)
