#pragma once
// Services: where the system finds the platform services it talks to (ad SDKs, remote
// configuration, analytics, the device bridge...). The host provides the working local
// implementations at start-up; tests provide fakes. Keyed by interface type:
//
//     platform::Services::Provide<RemoteConfigService>(std::make_shared<LocalRemoteConfig>(...));
//     auto& remote = platform::Services::Get<RemoteConfigService>();
//
// Provided once before the app starts and read on the main thread only.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeName.h"

namespace platform {

class Services {
  public:
    template <class T>
    static void Provide(std::shared_ptr<T> service) {
        registry()[typeid(T)] = std::move(service);
    }

    // The service, or nullptr when none was provided.
    template <class T>
    static std::shared_ptr<T> Find() {
        auto found = registry().find(typeid(T));
        if (found == registry().end()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(found->second);
    }

    // The service; throws std::logic_error naming the interface when none was provided.
    template <class T>
    static T& Get() {
        auto service = Find<T>();
        if (!service) throw std::logic_error("no " + engine::TypeName<T>() + " was provided");
        return *service;
    }

    // Forgets every service (tests call this between cases).
    static void Reset() { registry().clear(); }

  private:
    static std::unordered_map<std::type_index, std::any>& registry() {
        static std::unordered_map<std::type_index, std::any> services;
        return services;
    }
};

}  // namespace platform
