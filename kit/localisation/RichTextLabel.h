#pragma once
// RichTextLabel: the rich-text label kind of the layout, a label whose colour markup is always
// read. Hosts draw it as any Text; bound texts tell it apart from a plain label.
#include "engine/ui/Text.h"

namespace ZELK {

class RichTextLabel : public engine::Text {
  public:
    RichTextLabel() { supportRichText = true; }
};

}  // namespace ZELK
