#include "game/profile/PlayerData.h"

#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;

bool PlayerData::HasSave() const { return Preferences::HasKey(PrefsKey()); }

void PlayerData::Save() { Preferences::SetString(PrefsKey(), JSONObject{{PrefsKey(), ToJson()}}.ToString()); }

void PlayerData::Load() {
    SavedRecord::Load(PrefsKey(), [this](const JSONObject& wrapper) {
        const auto block = wrapper.GetObject(PrefsKey());
        if (!block) SavedRecord::Reject("the block is missing");
        FromJson(*block);
    });
}

void PlayerData::Clear() { Preferences::DeleteKey(PrefsKey()); }

}  // namespace GameCore
