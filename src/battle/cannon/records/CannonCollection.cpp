/*
 * Looks up a gun's pictures and templates by its type and id. When the catalogue is loaded,
 * template paths are checked but the templates are not loaded, and guns found in the guns' table
 * take their name from it. A look-up then finds the row, and the template getters load the
 * template it names. Unknown guns and missing templates end in an exception, so callers never
 * receive null.
 */
#include "battle/cannon/records/CannonCollection.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "game/configs/CannonConfigs.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

namespace {

// `use` only names the kind of template in the message, so that a missing hangar template can be
// told from a missing battle one.
Ref<SceneObject> Required(const Ref<SceneObject>& pattern, std::string_view use, CannonType type, int id) {
    if (!pattern)
        throw std::out_of_range(
            fmt::format("CannonCollection has no {} template for type {} and id {}", use, type, id));
    return pattern;
}

}  // namespace

// "templates/guns/a" is kept as "guns/a". A null path gives an empty name, for which `Load`
// returns null.
CannonTemplate CannonTemplate::FromContent(const ContentNode& path) {
    constexpr std::string_view Prefix = "templates/";
    CannonTemplate read;
    if (path.IsNull()) return read;
    if (!path.Text().starts_with(Prefix)) path.Fail("expected a path that starts with templates/");
    read._name = path.Text().substr(Prefix.size());
    // Called for its check alone: a wrong path fails while content is read, not when the gun is
    // first shown.
    Content::Resolve(path.WithText(read._name), "templates", ".yaml");
    return read;
}

Ref<SceneObject> CannonTemplate::Load() const { return _name.empty() ? nullptr : Resources::LoadTemplate(_name); }

void CannonInfo::Describe(Fields<CannonInfo>& fields) {
    fields.Add("cannonType", &CannonInfo::_cannonType)
        .Required("cannonID", &CannonInfo::_cannonID)
        .Add("cannonIco", &CannonInfo::_cannonIco)
        .Add("shopPremiumIco", &CannonInfo::_shopPremiumIco)
        .Add("templateLOD", &CannonInfo::_templateLOD)
        .Add("hangarTemplate", &CannonInfo::_hangarTemplate)
        .Add("isLocked", &CannonInfo::_isLocked)
        .Add("isPlayable", &CannonInfo::_isPlayable)
        .Add("name", &CannonInfo::_name);
}

REGISTER_TYPE(CannonCollection, DataAsset);

void CannonCollection::Describe(Fields<CannonCollection>& fields) {
    fields.Required("cannonsInfo", &CannonCollection::_cannonsInfo)
        .Add("botCannonsInfo", &CannonCollection::_botCannonsInfo);
}

Ref<CannonCollection> CannonCollection::Get() { return ConfigsProvider::GetConfig<CannonCollection>(); }

// A gun without a table row keeps the name written in its entry. `_botCannonsInfo` is not part of
// the loop and keeps its own too.
void CannonCollection::OnLoaded() {
    const auto table = CannonsConfig::Instance();
    for (CannonInfo& info : _cannonsInfo) {
        if (table->Contains(info.Key())) info.SetName(table->GetData(info.Key()).LocalizationKeyName());
    }
}

// Checks in one direction and stops at the first gap: each gun of the table needs an entry, but an
// entry without a gun in the table is accepted.
void CannonCollection::RequireEveryGun() const {
    for (const CannonData& gun : CannonsConfig::Instance()->Cannons()) {
        if (FindRow(_cannonsInfo, gun.Key(), &CannonInfo::Key)) continue;
        throw DamagedFile(fmt::format(
            "content/configs/registry/CannonCollection.yaml: no entry for {}; is the file cut short?", gun.Key()));
    }
}

// The reference points into this collection's own list, so it is good only as long as the
// collection lives and the list is unchanged.
const CannonInfo& CannonCollection::GetCannonInfo(CannonKey key) const {
    if (const CannonInfo* info = FindRow(_cannonsInfo, key, &CannonInfo::Key)) return *info;
    throw std::out_of_range(fmt::format("CannonCollection not contains cannon info for key {0}", key));
}

const CannonInfo& CannonCollection::GetCannonInfo(CannonType type, int id) const {
    if (const CannonInfo* info = FindRow(_cannonsInfo, CannonKey{type, id}, &CannonInfo::Key)) return *info;
    throw std::out_of_range(fmt::format("CannonCollection not contains cannon info for type {0} and id {1}", type, id));
}

// Returns copies of the rows, and an empty list, not an exception, when no gun has that type.
std::vector<CannonInfo> CannonCollection::GetCannonsInfo(CannonType type) const {
    return RowsWhere(_cannonsInfo, [=](const CannonInfo& info) { return info.Type() == type; });
}

// Can throw for two reasons: `GetCannonInfo` when there is no such gun, `Required` when its entry
// names no hangar template.
Ref<SceneObject> CannonCollection::GetTemplate(CannonType type, int id) const {
    return Required(GetCannonInfo(type, id).HangarTemplate(), "hangar", type, id);
}

Ref<SceneObject> CannonCollection::GetLODTemplate(CannonType type, int id) const {
    return Required(GetCannonInfo(type, id).TemplateLOD(), "battle", type, id);
}

}  // namespace GameCore
