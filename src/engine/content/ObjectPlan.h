#pragma once

#include <functional>

#include "engine/content/ContentNode.h"

namespace Engine {

class TypeInfo;

/// An object as content describes it, with its templates and overrides merged in.
struct ObjectPlan {
    struct Part {
        std::string key;  ///< "Class" or "Class#label"
        const TypeInfo* type;
        ContentNode fields;
    };

    /// Mistakes are logged, and what they touch is left out.
    static ObjectPlan Read(const ContentNode& node);

    /// Throws a `ContentError` on a file that is absent, malformed or uses itself.
    static const ObjectPlan& OfTemplate(const std::string& name);
    /// The same plan for a look over many templates of which few are ever made: one not kept already is read from its
    /// file and not kept, though the templates that it extends are.
    static ObjectPlan ReadTemplate(const std::string& name);

    std::string name;
    ContentNode settings;  ///< active, tag, layer, position, rotation, scale, rect
    std::vector<Part> components;
    std::vector<ObjectPlan> children;
};

/// Logs a `ContentError` and goes on, so that one pass reports every mistake; a `DamagedFile` goes on up.
void LogMistakes(const std::function<void()>& read);

}  // namespace Engine
