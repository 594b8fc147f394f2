// LocalSocialService: a social-network SDK that starts at once and keeps every call as one line
// of social.jsonl in the data directory:
//     {"time": "2026-12-23T01:00:46.120Z", "call": "activate_app"}
#pragma once
#include <filesystem>

#include "platform/analytics/JsonLinesFile.h"
#include "platform/social/SocialService.h"

namespace platform {

class LocalSocialService : public SocialService {
  public:
    explicit LocalSocialService(const std::filesystem::path& dataDirectory);

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

  private:
    JsonLinesFile _file;
    bool _initialized = false;
};

}  // namespace platform
