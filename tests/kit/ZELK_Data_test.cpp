// The kit configuration record as shipped and as a build may trim it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/resources/JsonResources.h"
#include "kit/root/ZELK_Data.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

using ZELK::ADJUST_MODE;
using ZELK::ZELK_Data;

// Loads the kit's configuration record through the resource system, once from the default roots
// and once from a trimmed JSON file in a temporary root. Both tests ask for the record by its own
// resource name, so the roots set at that moment decide which file is read. Those roots are shared
// by static calls, so the fixture resets them after each test.
class ZELK_DataTest : public EngineTest {
  protected:
    void TearDown() override {
        engine::Resources::ResetRoots();
        EngineTest::TearDown();
    }
};

TEST_F(ZELK_DataTest, TheShippedRecordLoadsByItsResourceName) {
    const auto data = engine::Resources::LoadData<ZELK_Data>(ZELK_Data::ResourceName);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->AdjustMode, ADJUST_MODE::Sandbox);
    EXPECT_FALSE(data->CHEAT_BUILD);
    EXPECT_EQ(data->Google_Event_Paid_AD, "paid_ad_impression_value");
    EXPECT_EQ(data->AppLovin_NativeAdIDs.size(), 8u);
    EXPECT_FALSE(data->AppLovin_ADOpenIDs.empty());
}

TEST_F(ZELK_DataTest, TheModeReadsFromItsNumberAndMissingFieldsKeepTheirDefaults) {
    TempDir root;
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the load below reads it.
    std::ofstream(root.path() / "ZELK_Data.json")
        << R"({"AdjustMode": 1, "CHEAT_BUILD": true, "Adjust_token": "t"})";
    engine::Resources::SetRoots({root.path()});
    const auto data = engine::Resources::LoadData<ZELK_Data>(ZELK_Data::ResourceName);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->AdjustMode, ADJUST_MODE::Production);
    EXPECT_TRUE(data->CHEAT_BUILD);
    EXPECT_EQ(data->Adjust_token, "t");
    // This field is absent from the JSON above, so its value can only come from the record's own
    // default.
    EXPECT_EQ(data->Google_Event_Paid_AD, "paid_ad_impression_value");
    EXPECT_TRUE(data->AppLovin_NativeAdIDs.empty());
    // Written back, the mode is its number again.
    EXPECT_EQ(engine::ToJson(*data)["AdjustMode"].asInt(-1), 1);
}

}  // namespace
}  // namespace gunsim::test
