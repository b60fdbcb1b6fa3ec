#include "game/configs/SheetDataAsset.h"

#include "engine/content/Content.h"

namespace GameCore {

using namespace Engine;

namespace {

std::string TableName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string TableFile(const std::string& name) { return "tables/" + name + ".csv"; }

std::map<std::string, void (*)()>& Loaders() {
    static std::map<std::string, void (*)()> loaders;
    return loaders;
}

/// A table without a loader of its own is read through the asset that names it.
void CheckTable(const std::string& name) {
    if (const auto loader = Loaders().find(name); loader != Loaders().end()) {
        loader->second();
    } else {
        Content::ReadCsv(TableFile(name));
    }
}

}  // namespace

REGISTER_CONTENT("tables", ".csv", CheckTable);

bool SheetDataAssetBase::LoadSheet(std::string_view path) {
    const std::string file = TableFile(TableName(path));
    if (!Content::Exists(file)) return false;
    SetSheet(Content::ReadCsv(file));
    return true;
}

bool SheetDataAssetBase::Register(std::string_view path, void (*load)()) {
    return Loaders().emplace(TableName(path), load).second;
}

}  // namespace GameCore
