# One static library per folder. Sources are found by glob so that adding a class is
# adding its two files; CONFIGURE_DEPENDS re-globs on every build.
#
#   gunsim_layer(NAME DIRS d1 [d2...] [EXCLUDE_FAKES | ONLY_FAKES] LINK deps...)
#       EXCLUDE_FAKES leaves out the Fake*.cpp files (test doubles); ONLY_FAKES takes just them
#   gunsim_cycle(A B)   A and B call each other
#
# Sources that only one of the two builds compiles (the desktop's libraries, or the browser's
# APIs) are listed in cmake/PlatformSources.cmake; each build leaves out the other's.
include("${CMAKE_CURRENT_LIST_DIR}/PlatformSources.cmake")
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
endfunction()

function(gunsim_cycle a b)
  target_link_libraries(${a} PUBLIC ${b})
  set_property(TARGET ${a} APPEND PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  set_property(TARGET ${b} APPEND PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
endfunction()
