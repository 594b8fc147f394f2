#pragma once
// Ads shown outside the game manager's interstitial gate restart its pacing interval when they
// are asked for and again when they close, so that no paced interstitial follows them at once.
namespace game {

// Restarts the interval: nothing counted, no interstitial due.
void RestartInterstitialPacing();
// Asks for an interstitial (no no-ad notice) and restarts the interval now and when it closes.
void ShowInterstitialOutsidePacing();

}  // namespace game
