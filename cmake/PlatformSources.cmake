# The sources only one build compiles. The desktop build links libpng, OpenSSL, libcurl and
# worker threads; the WebAssembly build puts stb_image, crypto.getRandomValues, fetch and
# IndexedDB behind the same interfaces. Paths are relative to the source tree.
set(GUNSIM_NATIVE_ONLY_SOURCES
  engine/app/NetworkInterfaces.cpp
  engine/resources/PngDecoder.cpp
  data/OpenSslCrypto.cpp
  platform/http/CurlHttpTransfer.cpp
  platform/http/UrlOrigin.cpp
  platform/remote/LocalRemoteConfigService.cpp
  hosts/headless/LocalRemoteConfig.cpp
)
set(GUNSIM_WEB_ONLY_SOURCES
  engine/app/WebNetworkInterfaces.cpp
  engine/resources/StbPngDecoder.cpp
  data/WebCrypto.cpp
  platform/http/WebHttpTransfer.cpp
  platform/remote/WebRemoteConfigService.cpp
  platform/storage/WebStorage.cpp
  hosts/headless/WebRemoteConfig.cpp
)
