# The WebAssembly build (configured through emcmake, see scripts/build-web.sh). The browser gives
# no threads, no OpenSSL, libcurl or libpng: the libraries are built without them and the web/
# variants of the platform rooms (platform/<service>/web/) take their place. Pictures and sounds come from a native
# assetgen run (GUNSIM_GENERATED_ASSETS_DIR is set by the script).
set(GUNSIM_DESKTOP OFF CACHE BOOL "" FORCE)
set(GUNSIM_BENCH OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)

# Exceptions carry the system's errors, so they must be caught in the browser too. The engine's
# coroutines hand over to each other by symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
# The module is the largest thing a phone fetches before the loading screen moves (at 1.6 Mbit/s
# every 200 KB is a second): a release build is made for size (a fifth smaller than at -O3).
add_compile_options($<$<CONFIG:Release>:-Os>)
add_link_options(-fexceptions -mtail-call)

# nlohmann/json, RapidJSON and stb are header-only Debian packages; a folder holding just their headers
# keeps the rest of the build machine's /usr/include (glibc's) out of the WebAssembly build.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(package nlohmann rapidjson stb)
  if(NOT EXISTS "${host_headers}/${package}")
    file(CREATE_LINK "/usr/include/${package}" "${host_headers}/${package}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${host_headers}")

# The platform's parts, as the layers link them: what the browser offers in place of the
# desktop's libraries.
add_library(gunsim_pictures INTERFACE)
target_include_directories(gunsim_pictures SYSTEM INTERFACE "${host_headers}")
add_library(gunsim_crypto INTERFACE)
add_library(gunsim_http INTERFACE)
target_link_options(gunsim_http INTERFACE -sFETCH=1)
add_library(gunsim_threads INTERFACE)
add_library(gunsim_storage INTERFACE)
target_link_options(gunsim_storage INTERFACE -lidbfs.js)

# assetgen runs natively (scripts/build-web.sh builds it first and names its output here).
set(GUNSIM_GENERATED_ASSETS_DIR "${CMAKE_BINARY_DIR}/generated-assets" CACHE PATH "Where the native assetgen wrote the pictures and sounds")
add_custom_target(generated_assets)
# The page's virtual file system holds the assets at these paths (scripts/build-web.sh packages them).
set(GUNSIM_SOURCE_ASSETS_AT "/assets")
set(GUNSIM_GENERATED_ASSETS_AT "/generated-assets")
