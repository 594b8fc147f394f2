#pragma once
// NativeAdPart: the parts of a native ad that the app draws in its own view and registers
// with the native-ad SDK one by one (the images are registered together).
namespace platform {

enum class NativeAdPart { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser, Body, Price, Store };

// The member's name, for example "Headline".
const char* to_string(NativeAdPart part);

}  // namespace platform
