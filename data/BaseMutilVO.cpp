/*
 * Looks up and stores tables by name, and throws when a name is unknown or taken.
 */
#include "data/BaseMutilVO.h"

namespace game {

const BaseVO& BaseMutilVO::Table(const std::string& name) const {
    const auto found = dic_Data.find(name);
    if (found == dic_Data.end()) throw std::out_of_range("no data table named " + name);
    return *found->second;
}

void BaseMutilVO::Add(const std::string& name, std::unique_ptr<BaseVO> table) {
    // On a repeated name the table loaded first stays.
    if (!dic_Data.emplace(name, std::move(table)).second) {
        throw std::invalid_argument("a data table named " + name + " is already loaded");
    }
}

}  // namespace game
