#pragma once
// Readable type names for log lines and for objects the engine names after a type.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

template <class T>
std::string TypeNameOf(const T& value) {
    return Demangle(typeid(value).name());
}

}  // namespace engine
