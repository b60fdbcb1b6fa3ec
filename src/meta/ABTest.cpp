#include "meta/ABTest.h"

#include "engine/storage/Preferences.h"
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
    const int saved = Preferences::GetInt(PrefsKey, static_cast<int>(drawn));
    if (saved == static_cast<int>(ABType::A) || saved == static_cast<int>(ABType::B)) {
        _current = static_cast<ABType>(saved);
    } else {
        Preferences::ReportUnreadable(PrefsKey, "a known group", "unset");
        _current = drawn;
    }
    Preferences::SetInt(PrefsKey, static_cast<int>(_current));
}

}  // namespace GameCore
