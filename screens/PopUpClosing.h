#pragma once
// The closing step of the game's pop-ups, run 0.1 s after the close tap: play resumes (whatever
// the phase was before the pop-up opened) and the press goes through the interstitial gate.
namespace game {

void ResumePlayAfterPopUp();

}  // namespace game
