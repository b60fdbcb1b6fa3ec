#pragma once

#include <string>

#include "engine/content/Enum.h"

/// One saved value of the preferences store: its key, and the value of its type.
struct PreferenceEntry {
    enum class PrefTypes { String = 0, Int = 1, Float = 2 };

    PrefTypes m_typeSelection = PrefTypes::String;
    std::string m_key;
    std::string m_strValue;
    int m_intValue = 0;
    float m_floatValue = 0.0f;
};

ENUM_NAMES(PreferenceEntry::PrefTypes, String, Int, Float);
