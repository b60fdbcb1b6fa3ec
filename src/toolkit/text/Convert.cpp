/*
 * Shortens an amount by picking a unit from its size; the thousand and million suffixes are
 * localized, while B and T are fixed.
 */
#include "toolkit/text/Convert.h"

#include "toolkit/text/Loc.h"

using namespace Engine;

namespace Utils::Convert {
namespace {

std::string CutToTenths(double value, int divider) {
    // Integer division does the cutting: 15,678 with divider 1000 gives 156 tenths, shown as 15.6.
    const int64_t tenths = static_cast<int64_t>(value) * 10 / divider;
    return Text::Number(tenths / 10.0, "F1");
}

}  // namespace

std::string ToStringWithPostfix(double value) {
    // Negative amounts of whatever size also end here and are written out whole.
    if (value < MIN_KILO) return Text::Number(value, "0");
    if (value < MIN_MILLION) return CutToTenths(value, DIVIDER_KILO) + Loc::Localized("UI/Shortening.Thousands");
    if (value < MIN_BILLION) return CutToTenths(value, DIVIDER_MILLION) + Loc::Localized("UI/Shortening.Million");
    if (value < DIVIDER_TRILLION) return CutToTenths(value, DIVIDER_BILLION) + "B";
    return Text::Number(value / DIVIDER_TRILLION, "F1") + "T";
}

}  // namespace Utils::Convert
