/*
 * Gives the whole label as one run when markup is off, and RichText's runs otherwise.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    if (!supportRichText) return {{text, color}};
    return RichText::Parse(text, color);
}

}  // namespace engine
