#include "engine/render/PicturesAhead.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::weak_ptr<Texture2D>>& Wanted() {
    static std::vector<std::weak_ptr<Texture2D>> wanted;
    return wanted;
}

}  // namespace

void PicturesAhead::Want(const std::shared_ptr<Texture2D>& picture) {
    if (!picture) return;
    // A host that takes none (headless, or one that reads pictures as it draws them) leaves them
    // here: those let go are dropped, and only the last few kept.
    std::vector<std::weak_ptr<Texture2D>>& wanted = Wanted();
    std::erase_if(wanted, [](const std::weak_ptr<Texture2D>& named) { return named.expired(); });
    if (wanted.size() >= kKept) wanted.erase(wanted.begin());
    wanted.push_back(picture);
}

std::vector<std::weak_ptr<Texture2D>> PicturesAhead::Take() {
    return std::exchange(Wanted(), {});
}

}  // namespace engine
