/*
 * Follows a sheet from its CSV text to the values the game reads from it. The first test converts
 * text to JSON without any network. The second downloads through a scripted server into a
 * temporary file, checks that a useless download leaves that file untouched, and then loads the
 * good one as game content. The last one checks that an empty id ends in an error. Asynchronous
 * calls are driven to completion by `RunToEnd`, which also passes their exceptions on.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "authoring/RunToEnd.h"
#include "authoring/SheetRefresh.h"
#include "engine/core/JSONObject.h"
#include "engine/storage/TemporaryFolder.h"
#include "game/configs/CannonConfigs.h"
#include "support/ScriptedServer.h"
#include "support/World.h"

using namespace Engine;
using Authoring::GoogleSheetLoader;
using testing::HasSubstr;

namespace {

// Returns the whole file as one string; a file that cannot be opened gives an empty string and no
// error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SheetLoader, CsvBecomesAnArrayOfRowObjects) {
    struct Case {
        const char* csv;
        const char* json;
    };
    // Values stay strings, numbers included. Spaces around column names and the carriage return of
    // a Windows line end are dropped. When a column name occurs twice, the later value wins: "1,2"
    // under "id,id" keeps 2.
    for (const auto& [csv, json] : {
             Case{"", "[]"},
             {"id,name", "[]"},
             {"id , name\r\n1,Terrier\r\n", R"([{"id":"1","name":"Terrier"}])"},
             // A quoted comma stays in its field, quotes and all; a quoted decimal comma becomes a point.
             {"id,text,rate\n1,\"a, b\",\"1,5\"", R"([{"id":"1","text":"\"a, b\"","rate":"1.5"}])"},
             // Lines of another length, and blank ones, are left out.
             {"id,name\n1\n2,b,c\n , \n3,c", R"([{"id":"3","name":"c"}])"},
             {"id,id\n1,2", R"([{"id":"2"}])"},
         }) {
        SCOPED_TRACE(csv);
        const std::string written = GoogleSheetLoader::ConvertToJson(GoogleSheetLoader::ParseCsv(csv));
        // Parsing and printing again removes the line breaks and indents, so the cases can be
        // written compactly; the layout itself is checked once, after the loop.
        EXPECT_EQ(JSONValue::Parse(written)->ToString(), json);
    }
    EXPECT_EQ(GoogleSheetLoader::ConvertToJson(GoogleSheetLoader::ParseCsv("a,b\n1,2")),
              "[\n  {\n    \"a\": \"1\",\n    \"b\": \"2\"\n  }\n]");
}

TEST(SheetLoader, ARefreshedTableLoadsAndAFailedOneIsLeftAsItWas) {
    Testing::World world;
    ScriptedServer server;
    const std::string header =
        "cannonID,localizationKeyName,campaignsBinding,IsPremium,SoftCost,HardCost,baseDamage,baseRange,"
        "baseReloadSpeed,baseAmmunition,baseCritDamage,baseCritChance,baseArmor,basePenetration";
    // The reload speed is written with a decimal comma in quotes, and must come out as 2.5 at the
    // end instead of shifting the later columns by one.
    server.On("/spreadsheets/d/guns/export",
              {header + "\r\n1,Cannons/Artillery1.Name,1,false,0,0,123,300,\"2,5\",5,1.5,5,200,40\r\n"});
    server.On("/spreadsheets/d/empty/export", {header + "\n"});
    const GoogleSheetLoader loader(server.Url());

    const std::filesystem::path folder = MakeTemporaryFolder();
    const std::filesystem::path table = folder / "CannonsConfig.csv";
    std::ofstream(table) << "the table as it was\n";
    // No answer is scripted for the sheet "missing", so the 404 is part of the test.
    world.AllowError("404");
    // Two different failures, one a table with a header but no rows and one a download that fails,
    // must both return false and keep the old contents.
    for (const char* sheet : {"empty", "missing"}) {
        SCOPED_TRACE(sheet);
        EXPECT_FALSE(Authoring::RunToEnd(Authoring::RefreshTable(loader, sheet, "0", table)));
        EXPECT_EQ(Read(table), "the table as it was\n");
    }
    // Only the failed download is empty to the loader; the header alone is a table without rows.
    EXPECT_EQ(world.Logged("Table is empty or wasn't able to download"), 1);
    EXPECT_EQ(world.Logged("is left as it was"), 2);

    ASSERT_TRUE(Authoring::RunToEnd(Authoring::RefreshTable(loader, "guns", "7", table)));
    // The sheet id goes into the path, and the sub-sheet id becomes the `gid` parameter.
    EXPECT_EQ(server.Requests("/spreadsheets/d/guns/export").at(0).target,
              "/spreadsheets/d/guns/export?format=csv&gid=7");
    // The refreshed table is put among the game's content before the config is asked for, so the
    // figures below have passed through the download, the file and the game's own parser.
    world.WriteContent("tables/CannonsConfig.csv", Read(table));
    const auto gun = GameCore::CannonsConfig::Instance()->GetData(GameCore::CannonType::Artillery, 1);
    EXPECT_FLOAT_EQ(gun.GetParameterValue(GameCore::ParameterType::Damage), 123);
    EXPECT_FLOAT_EQ(gun.GetParameterValue(GameCore::ParameterType::ReloadSpeed), 2.5f);
    std::filesystem::remove_all(folder);
}

TEST(SheetLoader, EmptyIdsAreRefused) {
    Testing::World world;
    const GoogleSheetLoader loader("http://127.0.0.1:9");
    world.AllowError("Sheet id or subSheet id is empty or null");
    EXPECT_THROW((void)Authoring::RunToEnd(loader.LoadSheetAsync("", "1")), std::exception);
    // The message shows that the exception comes from the empty id and not from a connection that
    // failed.
    EXPECT_EQ(world.Logged("Sheet id or subSheet id is empty or null"), 1);
}
