#pragma once
// The C++20 coroutine names the engine's routines and tasks are written with, as
// engine::coroutine_handle, engine::noop_coroutine, engine::suspend_always and
// engine::suspend_never. The WebAssembly toolchain's standard library still keeps them in
// <experimental/coroutine>, under std::experimental, where the compiler finds them too.
//
// NOTE: there, coroutine_handle::resume() is not const: resume a handle you own, not a copy
// captured by a lambda that is not mutable.
#if __has_include(<coroutine>)
#include <coroutine>
#define GUNSIM_COROUTINES std
#else
#include <experimental/coroutine>
#define GUNSIM_COROUTINES std::experimental
#endif

namespace engine {
using GUNSIM_COROUTINES::coroutine_handle;
using GUNSIM_COROUTINES::noop_coroutine;
using GUNSIM_COROUTINES::suspend_always;
using GUNSIM_COROUTINES::suspend_never;
}  // namespace engine

#undef GUNSIM_COROUTINES
