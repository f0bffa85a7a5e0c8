# The executable's part of the Windows build (included by the top level once
# the target halvane exists): what must sit in the program itself.

# The manifest goes in through a resource script.
enable_language(RC)

# What the program carries inside. The pages are laid out for DejaVu Sans at
# 11 pixels: the fonts go inside (Wine's and Windows' own fonts differ), from
# Debian's fonts-dejavu-core; FontPin registers whatever is under :/fonts.
set(font_folder /usr/share/fonts/truetype/dejavu)
set(fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf
    DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansMono.ttf)
set(carried_qrc ${CMAKE_CURRENT_BINARY_DIR}/carried.qrc)
set(qrc_text "<RCC><qresource prefix=\"/fonts\">\n")
foreach(font ${fonts})
  string(APPEND qrc_text "<file alias=\"${font}\">${font_folder}/${font}</file>\n")
endforeach()
string(APPEND qrc_text "</qresource>\n")
# Qt's own texts in Russian (standard buttons, file dialogs), from Debian's
# qt6-translations-l10n: no Qt is installed beside the program on Windows.
string(APPEND qrc_text "<qresource prefix=\"/qt-translations\">"
  "<file alias=\"qtbase_ru.qm\">/usr/share/qt6/translations/qtbase_ru.qm</file></qresource></RCC>\n")
file(WRITE ${carried_qrc} "${qrc_text}")

# The manifest: UTF-8 as the process's code page (Qt's and the C library's
# 8-bit file names are then UTF-8, as the program's own are), the system's
# common controls and awareness of the screen's scale. Beside it the icon
# and the version resource (the file's properties in Explorer), both from
# what the Linux packages carry: the menu's icons and project()'s version.
set(HALVANE_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/halvane.manifest)
set(HALVANE_ICON ${CMAKE_CURRENT_BINARY_DIR}/halvane.ico)
set(icon_sources ${CMAKE_SOURCE_DIR}/packaging/icons/halvane-128.png)
add_custom_command(OUTPUT ${HALVANE_ICON}
  COMMAND convert ${icon_sources} -define icon:auto-resize=128,64,48,32,16 ${HALVANE_ICON}
  DEPENDS ${icon_sources} VERBATIM)
# 2.55 -> 2,55,0,0: four numbers, the missing ones 0.
set(HALVANE_RC_VERSION "")
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND HALVANE_RC_VERSION ${number})
endforeach()
string(REPLACE ";" "," HALVANE_RC_VERSION "${HALVANE_RC_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/halvane.rc.in ${CMAKE_CURRENT_BINARY_DIR}/halvane.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/halvane.rc PROPERTIES
  OBJECT_DEPENDS "${HALVANE_ICON};${HALVANE_MANIFEST}")
target_sources(halvane PRIVATE ${carried_qrc} ${CMAKE_CURRENT_BINARY_DIR}/halvane.rc)

# One file: the C++ runtime and the threads library inside too. A window
# program (no console window opens beside it); automation mode writes to the
# standard handles it is given.
set_target_properties(halvane PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(halvane PRIVATE -static -static-libgcc -static-libstdc++)

# Automation mode runs on the offscreen platform: its plugin goes in beside
# the Windows one.
qt_import_plugins(halvane INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin)
