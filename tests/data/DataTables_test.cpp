/*
 * Checks how JSON tables are read, from a single document up to a folder of them and the shared
 * controller. File-based tests write their tables under a temporary resource root and load them
 * through Tables or GunInfoVO, while the BaseVO tests parse text held in memory. Much of the
 * coverage concerns edges: absent names, null members, levels out of range, repeated ids and
 * malformed input. Whether a read throws, returns an empty value or falls back to a default
 * differs between the calls, and the tests pin down each choice.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/BaseMutilVO.h"
#include "data/DataController.h"
#include "data/GunInfoVO.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "tests/harness/Harness.h"

namespace {

// The defaults matter: an empty name and an n of 0 are what a test sees for members the JSON
// leaves out.
struct Row {
    std::string name;
    int n = 0;
};
ENGINE_RECORD(Row, name, n)

// Tables read from a resource root of the test's own.
class DataTablesTest : public ::testing::Test {
  protected:
    // Replaces the resource roots, so only files written by the test are found. TearDown has to
    // restore them, or later tests in the process would go on reading from this temporary folder.
    void SetUp() override { engine::Resources::SetRoots({root.path()}); }
    void TearDown() override { engine::Resources::ResetRoots(); }

    // Takes the name without its extension and creates the folders it needs. Writing a name again
    // replaces the earlier text.
    void Write(const std::string& name, const std::string& text) {
        const auto path = root.path() / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the test goes on to load it.
        std::ofstream(path) << text;
    }

    gunsim::test::TempDir root;
};

// Loads in the constructor, so a bad folder throws from the construction itself. The folder is
// given relative to Data: "Rows" reads what was written under Data/Rows.
struct Tables : game::BaseMutilVO {
    explicit Tables(const std::string& folder) { LoadData<game::BaseVO>(folder); }
};

game::BaseVO Table(const std::string& text) {
    game::BaseVO table;
    table.LoadData(engine::TextAsset{"t", text});
    return table;
}

// Three entries with two distinct ids: special_1 comes twice, and special_2 has no magazine but an
// extra member. The bare array can also be placed inside a wrapping object.
constexpr const char* Catalogue = R"([
    {"gunId": "special_1", "gunName": "Old", "bulletTape": 6, "gunDes": "first"},
    {"gunId": "special_2", "gunName": "Pistol", "gunDes": "no magazine given", "colour": "red"},
    {"gunId": "special_1", "gunName": "Revolver", "bulletTape": 8, "gunDes": "later wins"}
])";

TEST_F(DataTablesTest, CatalogueReadsTheSameFromBothDocumentForms) {
    Write("Data/GunInfo/data_guns_info", std::string(R"({"version": 2, "data": )") + Catalogue + "}");
    const auto wrapped = game::GunInfoVO().GetDictDataByName("data_guns_info");
    Write("Data/GunInfo/data_guns_info", Catalogue);
    // Needed between rewriting the file and reading it again, so that the second read can't be
    // answered from the first document.
    engine::Resources::UnloadAll();
    const auto bare = game::GunInfoVO().GetDictDataByName("data_guns_info");

    // Three entries give two records, because the later special_1 replaces the earlier: Revolver
    // with 8 rounds, not Old with 6.
    ASSERT_EQ(wrapped.size(), 2u);
    for (const auto* catalogue : {&wrapped, &bare}) {
        const Common::GunSubInfo& revolver = catalogue->at("special_1");
        EXPECT_EQ(revolver.gunName, "Revolver");
        EXPECT_EQ(revolver.bulletTape, 8);
        EXPECT_EQ(revolver.gunDes, "later wins");
        EXPECT_EQ(catalogue->at("special_2").bulletTape, 0);
        EXPECT_EQ(catalogue->at("special_2").gunName, "Pistol");
    }
    EXPECT_EQ(bare.size(), wrapped.size());
}

TEST_F(DataTablesTest, CatalogueLookupsAndFailures) {
    Write("Data/GunInfo/data_guns_info", Catalogue);
    Write("Data/GunInfo/nameless", R"([{"gunName": ")" + std::string(100000, 'x') + R"("}])");
    const game::GunInfoVO tables;
    // An unknown table name gives an empty dictionary, not an exception.
    EXPECT_TRUE(tables.GetDictDataByName("not_loaded").empty());
    try {
        tables.GetDictDataByName("nameless");
        // The error comes from the lookup, as constructing tables with the same file present
        // succeeded. The try block is there because the message is examined too: it must stay
        // under 200 characters although the entry holds a name of 100000.
        ADD_FAILURE() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_LT(std::string(error.what()).size(), 200u) << "quotes the entry whole";
    }
}

TEST_F(DataTablesTest, FolderLoadingFailsOnBadJsonAndOnTwoTablesOfOneName) {
    Write("Data/Broken/table", "{\"data\": [1, 2");
    EXPECT_THROW(Tables("Broken"), engine::JsonError);
    // Arrays nested 100000 deep are balanced, yet must end in a JsonError instead of exhausting
    // the stack.
    Write("Data/GunInfo/data_guns_info",
          R"([{"gunId": "special_1", "more": )" + std::string(100000, '[') + std::string(100000, ']') + "}]");
    EXPECT_THROW(game::GunInfoVO(), engine::JsonError);
    // Tables go by file name alone, so equal names in two subfolders clash. Unlike a repeated id
    // inside one table, this is refused.
    Write("Data/Twice/a/table", "[]");
    Write("Data/Twice/b/table", "[]");
    EXPECT_THROW(Tables("Twice"), std::invalid_argument);
}

TEST_F(DataTablesTest, SharedControllerReadsTheShippedFolderOnce) {
    Write("Data/GunInfo/data_guns_info", Catalogue);
    // The shared table is loaded once and kept, so the file has to be in place before this first
    // call.
    game::GunInfoVO& first = game::DataController::Instance().GunInfo();
    EXPECT_EQ(&game::DataController::Instance().GunInfo(), &first);
    EXPECT_EQ(first.GetRecordGunInfo().at("special_1").gunName, "Revolver");
    // A GunInfoVO of its own still answers from the shared one.
    Write("Data/GunInfo/data_guns_info", "[]");
    engine::Resources::UnloadAll();
    // Still two records, although the file now holds an empty list.
    EXPECT_EQ(game::GunInfoVO().GetRecordGunInfo().size(), 2u);
}

TEST(BaseVO, DocumentWithANullDataMemberIsUsedWhole) {
    const game::BaseVO table = Table(R"({"data": null, "name": "whole", "n": 3})");
    EXPECT_EQ(table.GetData<Row>().name, "whole");
    EXPECT_EQ(table.GetData<Row>().n, 3);
}

TEST(BaseVO, LevelsCountFromOneAndStopAtTheLast) {
    const game::BaseVO table = Table(R"([{"name": "a"}, {"name": "b"}, {"name": "c"}])");
    // Level 1 is the first row. A level past the end, such as 5 of 3, gives the last row, while 0
    // throws.
    EXPECT_EQ(table.GetData<Row>(1).name, "a");
    EXPECT_EQ(table.GetData<Row>(5).name, "c");
    EXPECT_THROW(table.GetData<Row>(0), std::out_of_range);
    EXPECT_EQ(table.GetData(2)["name"].asString(), "b");
    // The untyped read does not fall back to the last row: past the end it yields a null value.
    EXPECT_TRUE(table.GetData(5).isNull());
    const auto rows = table.GetDatas<Row>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].name, "c");
}

TEST(BaseVO, MemberReads) {
    const game::BaseVO table = Table(R"({"data": {
        "text": "abc", "none": null, "row": {"name": "r", "n": 2},
        "rows": [{"n": 1}, {"n": 2}], "group": {"rows": [{"n": 9}]},
        "keys": {"plain": 1, "with \"quotes\"": 2}
    }})");
    // The untyped read returns JSON text, so a string keeps its quotes.
    EXPECT_EQ(table.GetData("text"), "\"abc\"");
    EXPECT_EQ(table.GetData<Row>("row").n, 2);
    // A missing member gives a default record, whereas the type_identity form below returns an
    // optional that is empty for null.
    EXPECT_EQ(table.GetData<Row>("missing").name, "");
    EXPECT_FALSE(table.GetData("none", std::type_identity<Row>{}).has_value());
    EXPECT_EQ(table.GetData("row", std::type_identity<Row>{})->name, "r");
    EXPECT_EQ(table.GetDatas<Row>("rows").size(), 2u);
    EXPECT_EQ(table.GetDatas<Row>("group", "rows").at(0).n, 9);
    // Double quotes inside a key are dropped from the result. Keys keep document order, which is
    // why "text" comes first below.
    EXPECT_EQ(table.GetKeys("keys"), (std::vector<std::string>{"plain", "with quotes"}));
    EXPECT_EQ(table.GetKeys().front(), "text");
}

TEST(BaseVO, IntegerArraysRejectAnythingButIntegers) {
    EXPECT_EQ(Table("[3, -1, 2147483647]").GetDataIntArray(), (std::vector<int>{3, -1, 2147483647}));
    // The rejected values are a number in quotes, a fraction, one more than the largest int, and a
    // boolean.
    for (const char* bad : {R"(["3"])", "[1.5]", "[2147483648]", "[true]"}) {
        EXPECT_THROW(Table(bad).GetDataIntArray(), std::invalid_argument) << bad;
    }
}

TEST_F(DataTablesTest, FolderReadsByTableName) {
    Write("Data/Rows/list", R"({"data": [{"name": "a", "n": 1}, {"name": "b", "n": 2}]})");
    Write("Data/Rows/numbers", "[4, 5]");
    Write("Data/Rows/record", R"({"name": "one", "n": 1, "inner": {"rows": [{"n": 7}]}})");
    const Tables tables("Rows");
    // Levels count from one here as well, so 2 picks the second row.
    EXPECT_EQ(tables.GetData<Row>("list", 2).name, "b");
    EXPECT_EQ(tables.GetDataByName<Row>("record").name, "one");
    EXPECT_EQ(tables.GetDataIntArray("numbers"), (std::vector<int>{4, 5}));
    EXPECT_EQ(tables.GetDatasByName<Row>("list")->size(), 2u);
    EXPECT_EQ(tables.GetDataByName("record", "name"), "\"one\"");
    EXPECT_EQ(tables.GetDatasByName<Row>("record", "inner", "rows").at(0).n, 7);
    EXPECT_EQ(tables.GetKeys("record"), (std::vector<std::string>{"name", "n", "inner"}));

    // For an absent table only this list read returns an empty optional; the reads below throw
    // out_of_range.
    EXPECT_FALSE(tables.GetDatasByName<Row>("absent").has_value());
    EXPECT_THROW(tables.GetDataByName<Row>("absent"), std::out_of_range);
    EXPECT_THROW(tables.GetDataByName("absent", "name"), std::out_of_range);
    EXPECT_THROW(tables.GetKeys("absent"), std::out_of_range);
    EXPECT_THROW(tables.GetData<Row>("absent", 1), std::out_of_range);
}

}  // namespace
