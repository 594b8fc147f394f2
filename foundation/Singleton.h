#pragma once
// Singleton<T>: a plain singleton for objects that are not scene components. The instance is
// made with T's no-argument constructor on first use and kept for the rest of the run.
// Main thread only.
#include <memory>

namespace game {

template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

  private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace game
