#pragma once

#include <string_view>

namespace GameCore {

/// Writes to the battle's message line, without priority: a term is translated, any other text is shown as it is.
class MissionMessage {
public:
    static void ShowMessage(std::string_view messageKey);
};

}  // namespace GameCore
