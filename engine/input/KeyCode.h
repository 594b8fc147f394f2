#pragma once
// KeyCode: the keys a host maps onto the app (the phone's back key arrives as Escape).
namespace engine {

enum class KeyCode {
    Escape,  // also the back key of a phone
    Space,   // a desktop host maps it to a shake of the phone
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
};

}  // namespace engine
