#pragma once
// DataController: the holder of the game's data tables, reached as DataController::Instance().
#include <memory>

#include "data/GunInfoVO.h"
#include "foundation/Singleton.h"

namespace game {

class DataController : public Singleton<DataController> {
  public:
    // The gun tables; the folder is read on the first call and kept for the run.
    GunInfoVO& GunInfo();

  private:
    std::unique_ptr<GunInfoVO> gunInfo;
};

}  // namespace game
