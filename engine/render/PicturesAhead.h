#pragma once
// PicturesAhead: pictures that are about to be shown but are not drawn yet (a full-screen ad
// loaded and waiting for its moment). Whoever knows names them; a host that makes its own copy of
// a picture to draw it may take them and make those copies ahead, while its frames are idle, so
// that the frame that first shows them does not. Only weak references are kept: a picture let go
// before it is shown is not kept alive here.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

class PicturesAhead {
  public:
    // The most named pictures kept until taken.
    static constexpr std::size_t kKept = 16;

    static void Want(const std::shared_ptr<Texture2D>& picture);
    // The pictures named since the last call, oldest first.
    static std::vector<std::weak_ptr<Texture2D>> Take();
};

}  // namespace engine
