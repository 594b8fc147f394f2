#pragma once
// HandPicture: the picture of a weapon in hand, read from its resource when the weapon is taken
// in hand (its template instantiated), not when the template is built: the pictures of every
// weapon of both lists would otherwise sit in memory from the start, most of them never picked.
#include <string>

#include "engine/core/Component.h"

namespace content {

class HandPicture : public engine::Component {
  public:
    // The sprite resource shown by the Image on this object.
    std::string resource;

    void Awake() override;
};

}  // namespace content
