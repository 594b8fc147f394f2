/*
 * Contexts nest per thread through the saved previous one, and lookups hold only after Finish has
 * sorted the pairs, because CopyOf searches by bisection.
 */
#include "engine/core/CloneContext.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
thread_local CloneContext* active = nullptr;
}

CloneContext::CloneContext() : _previous(active) {
    active = this;
}

CloneContext::~CloneContext() {
    // Does nothing after Finish, which has already put the previous context back.
    if (active == this) active = _previous;
}

CloneContext* CloneContext::Active() {
    return active;
}

void CloneContext::ForgetRef(const void* ref) {
    // A Ref that goes while the copy is made is most often the one noted last.
    for (auto it = _refs.rbegin(); it != _refs.rend(); ++it) {
        if (it->ref != ref) continue;
        // A reverse iterator's base is one past its element, hence the extra step.
        _refs.erase(std::next(it).base());
        return;
    }
}

Object* CloneContext::CopyOf(const Object* original) const {
    auto found = std::lower_bound(_objects.begin(), _objects.end(), original,
                                  [](const auto& entry, const Object* key) { return std::less<const Object*>()(entry.first, key); });
    return found != _objects.end() && found->first == original ? found->second : nullptr;
}

void CloneContext::Finish() {
    active = _previous;
    // std::less orders pointers to unrelated objects, which a plain < does not guarantee; CopyOf
    // must use the same order.
    std::sort(_objects.begin(), _objects.end(), [](const auto& a, const auto& b) {
        return std::less<const Object*>()(a.first, b.first);
    });
    // Looping over a local list stays valid even if a remap changes _refs.
    const std::vector<NotedRef> refs = std::move(_refs);
    _refs.clear();
    for (const NotedRef& noted : refs)
        noted.remap(noted.ref, *this);
}

}  // namespace engine
