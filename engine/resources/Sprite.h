#pragma once
// Sprite: a named rectangle of a texture, in pixels from the texture's lower-left corner,
// as images show it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class Sprite : public Object {
  public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, std::string name)
        : _texture(std::move(texture)), _rect(rect) {
        setName(std::move(name));
    }
    // The whole texture, under the texture's name.
    explicit Sprite(const std::shared_ptr<Texture2D>& texture)
        : Sprite(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                 texture->name()) {}

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    // The sprite's pixel rectangle within the texture.
    const Rect& rect() const { return _rect; }

  private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
};

}  // namespace engine
