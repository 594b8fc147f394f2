# One static library per folder. Sources are found by glob so that adding a class is
# adding its two files; CONFIGURE_DEPENDS re-globs on every build.
#
#   gunsim_layer(NAME DIRS d1 [d2...] [EXCLUDE_FAKES | ONLY_FAKES] [ROOMS r1 [r2...]] LINK deps...)
#       EXCLUDE_FAKES leaves out the Fake*.cpp files (test doubles); ONLY_FAKES takes just them.
#       ROOMS names the platform services whose variants the layer carries (see below).
#
# Platform rooms: a service whose desktop and browser versions differ keeps them side by side,
# platform/<service>/native/ and platform/<service>/web/, next to what both share. The
# variant of this build (web under Emscripten, native otherwise) is the object library
# room_<service>, compiled into the layer that owns the service's interface; the other
# variant is never compiled. No layer's glob takes a room's variant folders.
if(EMSCRIPTEN)
  set(GUNSIM_PLATFORM_VARIANT web)
else()
  set(GUNSIM_PLATFORM_VARIANT native)
endif()
set(GUNSIM_ROOM_VARIANT_REGEX "/platform/[^/]+/(native|web)/")
#
# The layer order is the table in docs/ARCHITECTURE.md. cmake/LayerCheck.cmake reads it and
# refuses an include against it when the build is configured, and the layer_check step,
# which every layer's library waits for, checks again whenever a source or the table changes.
include("${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake")

set(GUNSIM_LAYER_TABLE "${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GUNSIM_LAYER_TABLE}")
gunsim_check_layers("${CMAKE_SOURCE_DIR}" "${GUNSIM_LAYER_TABLE}")
set(layered_sources "")
foreach(folder IN LISTS GUNSIM_LAYER_FOLDERS)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h" "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND layered_sources ${found})
endforeach()
set(layer_stamp "${CMAKE_BINARY_DIR}/layer_check.stamp")
add_custom_command(OUTPUT "${layer_stamp}"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DTABLE=${GUNSIM_LAYER_TABLE}"
          "-DSTAMP=${layer_stamp}" -P "${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake"
  DEPENDS ${layered_sources} "${GUNSIM_LAYER_TABLE}" "${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake"
  COMMENT "Checking the includes against the layer table"
  VERBATIM)
add_custom_target(layer_check DEPENDS "${layer_stamp}")
function(gunsim_layer name)
  cmake_parse_arguments(L "EXCLUDE_FAKES;ONLY_FAKES" "" "DIRS;ROOMS;LINK" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "${GUNSIM_ROOM_VARIANT_REGEX}")
  if(L_EXCLUDE_FAKES)
    list(FILTER sources EXCLUDE REGEX "/Fake[^/]*\\.cpp$")
  elseif(L_ONLY_FAKES)
    list(FILTER sources INCLUDE REGEX "/Fake[^/]*\\.cpp$")
  endif()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/empty/${name}.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_LINK})
  add_dependencies(${name} layer_check)
  foreach(room IN LISTS L_ROOMS)
    gunsim_room(${name} ${room} ${L_LINK})
  endforeach()
endfunction()

# The variant of platform/<room>/ this build picks, compiled into `layer`'s library. It is
# built with what the layer links, and whatever the room needs of its own comes with those
# (gunsim_pictures, gunsim_crypto, gunsim_http and gunsim_storage differ by build).
function(gunsim_room layer room)
  set(folder "${CMAKE_SOURCE_DIR}/platform/${room}")
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${layer}: there is no platform room platform/${room}/")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/${GUNSIM_PLATFORM_VARIANT}/*.cpp")
  if(NOT sources)
    # A service that only one build has (the browser's storage) has no room in the other.
    return()
  endif()
  add_library(room_${room} OBJECT ${sources})
  target_include_directories(room_${room} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(room_${room} PUBLIC ${ARGN})
  add_dependencies(room_${room} layer_check)
  target_link_libraries(${layer} PRIVATE room_${room})
endfunction()
