#pragma once
// Delegate<R(Args...)>: a callable that keeps the identity of what it calls. Two delegates
// made from the same member function of the same object compare equal, even when made
// separately, which is how listeners remove themselves from a bus. A delegate made from a
// lambda is equal only to its own copies.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    template <class T>
    Delegate(T* target, R (T::*method)(Args...))
        : _call([target, method](Args... args) { return (target->*method)(std::forward<Args>(args)...); }),
          _target(target),
          _type(&typeid(T)) {
        static_assert(sizeof(method) <= sizeof(_method), "member function pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
    }

    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> Delegate(F function)
        : _call(std::move(function)), _lambdaId(NextLambdaId()) {}

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_call); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a._lambdaId || b._lambdaId) return a._lambdaId == b._lambdaId;
        return a._target == b._target && a._type == b._type && a._method == b._method;
    }

    // Hash of the identity, for sets of delegates.
    std::size_t Hash() const {
        if (_lambdaId) return std::hash<std::uint64_t>{}(_lambdaId);
        std::size_t h = std::hash<const void*>{}(_target);
        for (auto byte : _method)
            h = h * 131 + byte;
        return h;
    }

  private:
    static std::uint64_t NextLambdaId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::function<R(Args...)> _call;
    const void* _target = nullptr;
    const std::type_info* _type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    std::uint64_t _lambdaId = 0;
};

}  // namespace engine

template <class R, class... Args>
struct std::hash<engine::Delegate<R(Args...)>> {
    std::size_t operator()(const engine::Delegate<R(Args...)>& d) const { return d.Hash(); }
};
