#pragma once
// IChildLib: the contract of a child library of the service kit. The master library calls
// Init once at start-up; the library starts itself and calls onInitDone once its start-up has
// finished or has given up. It may call onInitDone from another thread.
#include <functional>

namespace ZELK {

class IChildLib {
  public:
    virtual ~IChildLib() = default;
    virtual void Init(std::function<void()> onInitDone) = 0;
};

}  // namespace ZELK
