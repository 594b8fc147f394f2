#pragma once
// NotiManager: the kit's on-screen debug log, a component on the debug panel. The tagged
// log (game::Debug) mirrors every line to the panel that registered itself here, so testers
// can read the log on the device: creating the first panel hands the log the way to find it.
// The panel's text only grows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/Debug.h"

namespace ZELK {

class NotiManager : public engine::Component, public game::Debug::Panel {
  public:
    // The panel that registered itself when it was created; nullptr when there is none or it
    // has been destroyed.
    static NotiManager* Instant() { return instant.get(); }

    // Registers the panel and takes the first text element of its tree, inactive ones too.
    void Awake() override;
    // Appends a line break and then S to the text element.
    void Log(const std::string& S) override;

    // The text element that receives the lines.
    engine::Ref<engine::Text> Context;

  private:
    static inline engine::Ref<NotiManager> instant;
};

}  // namespace ZELK
