/*
 * Converts between a list of integers and semicolon-separated text; reading tolerates bad pieces,
 * and writing ends each number with a semicolon.
 */
#include "toolkit/text/ListOfIntConverter.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace GameCore::ListOfIntConverter {

std::vector<int> Convert(std::string_view input) {
    std::vector<int> values;
    for (const std::string& piece : Text::Split(input, ';')) {
        if (const auto value = Text::ParseInt(piece)) {
            values.push_back(*value);
        } else {
            // The loop goes on, so later values move up: "1;x;3" yields two values, 1 and 3.
            Log::Error("Can't parse value {} in ListOfIntConverter", piece);
        }
    }
    return values;
}

std::string Convert(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) text += Text::Number(value) + ";";
    return text;
}

}  // namespace GameCore::ListOfIntConverter
