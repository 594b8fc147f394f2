#pragma once
// LayoutFit: the screen the app's layout is drawn for (540 x 960, a phone held upright), and how
// it is fitted to the real one. Every screen-space root canvas is scaled so that the layout keeps
// its proportions: the full width when the screen is taller than 9:16 (the anchors take up the
// extra height), the full height when it is wider. A 1080 x 1920 phone shows the layout at 2x.
// Hosts call Apply() once the frame's screen size is set and again after the step (canvases made
// during it); tests and tools that draw at another size do the same.
namespace engine {

class LayoutFit {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // The scale the layout is drawn at on the current Screen.
    static float Scale();
    // Gives every screen-space root canvas that scale.
    static void Apply();
};

}  // namespace engine
