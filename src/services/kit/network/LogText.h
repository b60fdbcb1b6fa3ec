#pragma once

#include <string>
#include <string_view>

namespace CorvellKit {

/// A request's or reply's body as it may be logged: without the values of tokens, receipts and signatures or the
/// queries of payment addresses, cut to a few hundred bytes, and only if it is readable text; otherwise only its size.
/// The text need not be whole or valid JSON.
std::string ForLog(std::string_view body);

}  // namespace CorvellKit
