# Startup-first code layout for optimised builds.
#
# A first launch runs code from all over the executable, and each 64 KiB of code it touches
# for the first time costs a page fault that maps it (7-19 us each on the machines we measure
# on). hosts/main/startup-order.txt lists the functions a launch runs, in the order they are
# first needed (scripts/update-startup-order.sh writes it); with one section per function, lld
# lays them out first and side by side, so a launch faults in about a third as many pieces of
# code. Builds without lld, sanitizer, fuzzing and web builds link as before.
option(GUNSIM_STARTUP_ORDER "Lay out the code a launch runs first together (optimised builds with lld)" ON)
set(GUNSIM_STARTUP_ORDER_FILE "${CMAKE_SOURCE_DIR}/hosts/main/startup-order.txt")
set(GUNSIM_STARTUP_ORDER_ACTIVE OFF)

if(GUNSIM_STARTUP_ORDER AND NOT EMSCRIPTEN AND NOT GUNSIM_FUZZ AND GUNSIM_SANITIZE STREQUAL ""
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" GUNSIM_HAVE_LLD)
  if(NOT EXISTS "${GUNSIM_STARTUP_ORDER_FILE}")
    message(STATUS "Startup code order: off (no ${GUNSIM_STARTUP_ORDER_FILE})")
  elseif(GUNSIM_HAVE_LLD)
    set(GUNSIM_STARTUP_ORDER_ACTIVE ON)
    add_compile_options(-ffunction-sections)
    message(STATUS "Startup code order: on (lld, ${GUNSIM_STARTUP_ORDER_FILE})")
  else()
    message(STATUS "Startup code order: off (no lld; install the lld package)")
  endif()
endif()

# Links `target` with the startup order. A launch with an empty page cache reads the whole
# executable from the disk (the read-ahead of its first page fault spans it), so the linked
# program also leaves out the functions nothing calls and keeps its symbol table in a file of its
# own beside it, `<name>.debug`, which the program names (.gnu_debuglink): debuggers, perf and
# valgrind read the names from there, and a cold launch reads 0.8 MB less.
function(gunsim_startup_order target)
  if(GUNSIM_STARTUP_ORDER_ACTIVE)
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${GUNSIM_STARTUP_ORDER_FILE}"
                        "LINKER:--no-warn-symbol-ordering" "LINKER:--gc-sections")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${GUNSIM_STARTUP_ORDER_FILE}")
    if(CMAKE_OBJCOPY)
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>" "$<TARGET_FILE:${target}>.debug"
        COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=$<TARGET_FILE:${target}>.debug"
                "$<TARGET_FILE:${target}>"
        COMMENT "Keeping the symbols of ${target} beside it"
        VERBATIM)
    endif()
  endif()
endfunction()

# Links `target` with the same linker as the ordered executables, for a program measured
# against them.
function(gunsim_same_linker_as_app target)
  if(GUNSIM_STARTUP_ORDER_ACTIVE)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
endfunction()
