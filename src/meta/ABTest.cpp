/*
 * Settles the installation's group once, on first use: a saved choice wins over the draw from the
 * install id, odd for A and even for B, and the result is written back.
 */
#include "meta/ABTest.h"

#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/kit/core/PrefsStorage.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view PrefsKey = "ABTest";

}  // namespace

const ABTest* ABTest::Instance() {
    static Static<ABTest> instance;
    return &*instance;
}

ABTest::ABTest() {
    const ABType drawn = CorvellKit::PrefsStorage::InstallId() % 2 != 0 ? ABType::A : ABType::B;
    _current = SavedRecord::ReadChoice<ABType>(PrefsKey).value_or(drawn);
    Preferences::SetInt(PrefsKey, static_cast<int>(_current));
}

}  // namespace GameCore
