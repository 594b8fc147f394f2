#pragma once
// The full text of the error being handled, as the kit's error lines show it: the error's type
// and its message ("std::runtime_error: boom"). Call it only inside a catch block.
#include <string>

namespace ZELK {

std::string CurrentErrorText();

}  // namespace ZELK
