#pragma once
// DesktopApplicationServices: application services of a desktop machine. Links open with
// the desktop's opener program (xdg-open), started directly with the link as its only
// argument, never through a shell; only http, https and market links are opened.
// Reachability comes from the machine's network interfaces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ApplicationServices.h"

namespace engine {

class DesktopApplicationServices : public ApplicationServices {
  public:
    explicit DesktopApplicationServices(std::string opener = "xdg-open");

    void OpenURL(const std::string& url) override;
    NetworkReachability internetReachability() override;
    std::string platform() const override;

    // The program and arguments that open `url`: empty when the link is refused or the
    // opener is not installed.
    std::vector<std::string> OpenCommand(const std::string& url) const;

  private:
    std::optional<std::string> FindOpener() const;

    std::string _opener;
};

}  // namespace engine
