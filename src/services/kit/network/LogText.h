#pragma once

#include <string>
#include <string_view>

namespace CorvellKit {

/// A request's or reply's body as it may be logged: cut to a few thousand characters, and without the values of tokens,
/// receipts and signatures. The text need not be whole or valid JSON.
std::string ForLog(std::string_view body);

}  // namespace CorvellKit
