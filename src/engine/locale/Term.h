#pragma once

#include <string>

namespace Engine {

class ContentNode;

/// A field that names a row of the term tables, such as "UI/Buy". Loading checks that there is one.
struct Term {
    static Term FromContent(const ContentNode& node);

    /// In the current language; the path itself if it has no translation.
    std::string Translated() const;

    std::string path;
};

}  // namespace Engine
