#pragma once
// Moves one element out of a list that owns its elements, found by address: the caller gets the
// element (or nullptr when it is not in the list) and the list is whole again before anything
// is destroyed.
#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

template <class T>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& list, const T* element) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == element; });
    if (found == list.end()) return nullptr;
    auto owned = std::move(*found);
    list.erase(found);
    return owned;
}

}  // namespace engine
