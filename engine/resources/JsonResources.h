#pragma once
// The resources read as JSON: Resources::LoadJson and Resources::LoadData. Apart from
// Resources.h so that only the code that reads JSON compiles the JSON library.
#include <optional>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"

namespace engine {

template <FieldRecord T>
std::optional<T> Resources::LoadData(std::string_view name) {
    std::optional<Json> json = LoadJson(name);
    if (!json) return std::nullopt;
    return FromJson<T>(*json);
}

}  // namespace engine
