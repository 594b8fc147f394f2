# One static library per folder. Sources are found by glob so that adding a class is
# adding its two files; CONFIGURE_DEPENDS re-globs on every build.
#
#   gunsim_layer(NAME DIRS d1 [d2...] [EXCLUDE_FAKES | ONLY_FAKES] LINK deps...)
#       EXCLUDE_FAKES leaves out the Fake*.cpp files (test doubles); ONLY_FAKES takes just them
#   gunsim_cycle(A B)   A and B call each other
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
