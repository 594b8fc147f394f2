#pragma once
// GunInfoVO: the tables of "Data/GunInfo", among them the gun catalogue "data_guns_info".
#include <map>
#include <string>

#include "data/BaseMutilVO.h"
#include "data/GunSubInfo.h"

namespace game {

class GunInfoVO : public BaseMutilVO {
  public:
    GunInfoVO();

    // The catalogue by gunId, always read from the shared DataController's tables.
    std::map<std::string, Common::GunSubInfo> GetRecordGunInfo() const;
    // A new map from gunId to entry, later entries replacing earlier ones with the same id;
    // empty when no table has that name. Throws std::invalid_argument for an entry without
    // a gunId text.
    std::map<std::string, Common::GunSubInfo> GetDictDataByName(const std::string& file_name) const;
};

}  // namespace game
