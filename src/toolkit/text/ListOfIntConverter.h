#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The text form of a table cell that holds a list of integers.
namespace GameCore::ListOfIntConverter {

/// Reads "1;2;3". A piece that is no integer, an empty one included, is logged as an error and skipped.
std::vector<int> Convert(std::string_view input);
/// Writes "1;2;3;".
std::string Convert(const std::vector<int>& values);

}  // namespace GameCore::ListOfIntConverter
