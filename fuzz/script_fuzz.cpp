// The scripted-session parser: any text either parses into commands or is refused with a
// ScriptError naming a line; nothing else escapes.
#include "fuzz/FuzzSupport.h"
#include "hosts/session/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const hosts::Script script = hosts::Script::Parse(gunsim::fuzz::AsText(data, size));
        for (const hosts::ScriptCommand& command : script.commands()) {
            if (command.line < 1 || command.verb.empty()) __builtin_trap();
        }
    } catch (const hosts::ScriptError& error) {
        if (error.line() < 1) __builtin_trap();
    }
    return 0;
}
