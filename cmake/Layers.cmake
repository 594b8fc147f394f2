# One static library per folder. Sources are found by glob so that adding a class is
# adding its two files; CONFIGURE_DEPENDS re-globs on every build.
#
#   gunsim_layer(NAME DIRS d1 [d2...] [EXCLUDE_FAKES | ONLY_FAKES] LINK deps...)
#       EXCLUDE_FAKES leaves out the Fake*.cpp files (test doubles); ONLY_FAKES takes just them
#
# The layer order is the table in docs/ARCHITECTURE.md. cmake/LayerCheck.cmake reads it and
# refuses an include against it when the build is configured, and the layer_check step,
# which every layer's library waits for, checks again whenever a source or the table changes.
#
# Sources that only one of the two builds compiles (the desktop's libraries, or the browser's
# APIs) are listed in cmake/PlatformSources.cmake; each build leaves out the other's.
include("${CMAKE_CURRENT_LIST_DIR}/PlatformSources.cmake")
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
  cmake_parse_arguments(L "EXCLUDE_FAKES;ONLY_FAKES" "" "DIRS;LINK" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(L_EXCLUDE_FAKES)
    list(FILTER sources EXCLUDE REGEX "/Fake[^/]*\\.cpp$")
  elseif(L_ONLY_FAKES)
    list(FILTER sources INCLUDE REGEX "/Fake[^/]*\\.cpp$")
  endif()
  if(EMSCRIPTEN)
    set(other_build ${GUNSIM_NATIVE_ONLY_SOURCES})
  else()
    set(other_build ${GUNSIM_WEB_ONLY_SOURCES})
  endif()
  foreach(source IN LISTS other_build)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${source}")
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/empty/${name}.cpp")
    file(WRITE "${stub}" "")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_LINK})
  add_dependencies(${name} layer_check)
endfunction()
