// ironhowl-sheets: imports a config table from a tab of its spreadsheet.
//
//     ironhowl-sheets json SHEET TAB                 prints the tab's rows as indented JSON
//     ironhowl-sheets refresh TABLE SHEET TAB        rewrites content/tables/TABLE.csv from the tab
//
// --service URL sets the spreadsheet service's address, --tables DIR the folder of the tables.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/RunToEnd.h"
#include "authoring/SheetRefresh.h"
#include "engine/core/BuildInfo.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

constexpr const char* UsageText =
    "usage: ironhowl-sheets [--service URL] [--tables DIR] json SHEET TAB\n"
    "       ironhowl-sheets [--service URL] [--tables DIR] refresh TABLE SHEET TAB\n";

int Usage() {
    std::fputs(UsageText, stderr);
    return 2;
}

int Run(const std::vector<std::string>& words, const std::string& service, const std::filesystem::path& tables,
        const std::filesystem::path& data) {
    Engine::Application application({.dataFolder = data});
    const Authoring::GoogleSheetLoader loader(service);
    try {
        if (words[0] == "json") {
            const std::string rows = Authoring::RunToEnd(loader.LoadSheetAsync(words[1], words[2]));
            std::fputs(rows.c_str(), stdout);
            std::fputc('\n', stdout);
            return rows.empty() ? 1 : 0;
        }
        const std::filesystem::path table = tables / (words[1] + ".csv");
        return Authoring::RunToEnd(Authoring::RefreshTable(loader, words[2], words[3], table)) ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    std::string service = Authoring::GoogleSheetLoader::DefaultService;
    std::filesystem::path tables = std::filesystem::path(Engine::BuildInfo::SourceRoot()) / "content" / "tables";
    for (auto option = words.begin(); option != words.end();) {
        if ((*option == "--service" || *option == "--tables") && option + 1 != words.end()) {
            if (*option == "--service") {
                service = *(option + 1);
            } else {
                tables = *(option + 1);
            }
            option = words.erase(option, option + 2);
        } else {
            ++option;
        }
    }
    const bool json = words.size() == 3 && words[0] == "json";
    const bool refresh = words.size() == 4 && words[0] == "refresh";
    if (!json && !refresh) return Usage();

    // The engine wants a folder for its log and preferences; nothing of it is kept.
    const std::filesystem::path data = Engine::MakeTemporaryFolder();
    const int status = Run(words, service, tables, data);
    std::filesystem::remove_all(data);
    return status;
}
