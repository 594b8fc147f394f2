/*
 * Gives each language the code that the table loader compares letter for letter, so changing a
 * string here loses that language's texts.
 */
#include "kit/localisation/LanguageName.h"

namespace ZELK {

std::string to_string(LanguageName language) {
    switch (language) {
        case LanguageName::EN:
            return "EN";
        case LanguageName::PO:
            return "PO";
        case LanguageName::HI:
            return "HI";
        case LanguageName::SP:
            return "SP";
    }
    return std::to_string(static_cast<std::int32_t>(language));
}

}  // namespace ZELK
