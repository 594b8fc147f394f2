#pragma once
// NativeAdPart: the parts of a native ad that the app draws in its own view and registers
// with the native-ad SDK one by one (the images are registered together).
namespace platform {

enum class NativeAdPart { Icon, AdChoicesLogo, Headline, CallToAction, Advertiser, Body, Price, Store };

}  // namespace platform
