# Warnings and sanitizers apply to every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(GUNSIM_WERROR)
  add_compile_options(-Werror)
  # Once GCC 12 inlines libstdc++'s string and vector code in an optimised build it reports
  # overlapping copies, uninitialised members and out-of-bounds moves inside it that are not
  # there, known false reports; in those builds they stay warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-error=restrict;\
-Wno-error=maybe-uninitialized;-Wno-error=array-bounds>")
  endif()
endif()
if(GUNSIM_SANITIZE)
  add_compile_options(-fsanitize=${GUNSIM_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GUNSIM_SANITIZE})
endif()
# A unity build (CMAKE_UNITY_BUILD, as the test command builds) compiles several sources as one;
# GCC then takes each included source for a header and warns that a coroutine's frame uses a
# type of that source's anonymous namespace, which is only true of real headers.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()
