# Layers see each other only through the headers they show.
#
# halvane_show_headers(TARGET FOLDER [HEADER...]) makes the headers of
# src/FOLDER (every *.h there when none are named) includable as
# "FOLDER/Name.h" by TARGET and by whatever links it, and by nothing else:
# each layer has an include root of its own in the build folder, holding
# one forwarding header per header it shows. src/ itself is on no include
# path, so an include of a layer the target does not link (a page including
# the joystick page, the core including a widget header) fails to compile.
function(halvane_show_headers target folder)
  set(source ${CMAKE_SOURCE_DIR}/src/${folder})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(headers ${ARGN})
  if(NOT headers)
    file(GLOB headers RELATIVE ${source} CONFIGURE_DEPENDS ${source}/*.h)
  endif()
  # A header that moved to another layer must not stay visible here.
  file(GLOB shown RELATIVE ${root}/${folder} ${root}/${folder}/*.h)
  foreach(old ${shown})
    if(NOT old IN_LIST headers)
      file(REMOVE ${root}/${folder}/${old})
    endif()
  endforeach()
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${root}/${folder}/${header}
      CONTENT "// Made by the build: ${target} shows ${folder}/${header}.\n#include \"${source}/${header}\"\n")
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
