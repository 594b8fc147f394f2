#pragma once
// TemplateKeeper: owns the templates a scene instantiates from (weapons, list entries), so
// they live exactly as long as the scene that uses them.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

class TemplateKeeper : public engine::Component {
  public:
    TemplateKeeper() = default;
    TemplateKeeper(const TemplateKeeper&) = delete;

    void Keep(std::unique_ptr<engine::GameObject> templateRoot) {
        if (templateRoot) _templates.push_back(std::move(templateRoot));
    }
    void Keep(std::vector<std::unique_ptr<engine::GameObject>> templates) {
        for (auto& root : templates)
            Keep(std::move(root));
    }

  private:
    std::vector<std::unique_ptr<engine::GameObject>> _templates;
};

}  // namespace content
