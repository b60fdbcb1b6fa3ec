/*
 * Gives each way of closing a dialog its own empty class, so that a result is recognised by its
 * type.
 */
#pragma once

#include <memory>

namespace GameCore {

/// How a dialog was closed, told apart by class: `result->Is<Ok_DialogButton>()`.
class DialogFinishDescriptor {
public:
    // Makes the class polymorphic, which the `dynamic_cast` in `Is` requires.
    virtual ~DialogFinishDescriptor() = default;

    template <class T>
    bool Is() const {
        // Matches base classes too, so asking for `DialogFinishDescriptor` itself is true for any
        // result.
        return dynamic_cast<const T*>(this) != nullptr;
    }
};

class Ok_DialogButton : public DialogFinishDescriptor {};
class Cancel_DialogButton : public DialogFinishDescriptor {};
class Close_DialogButton : public DialogFinishDescriptor {};
class Yes_DialogButton : public DialogFinishDescriptor {};
class No_DialogButton : public DialogFinishDescriptor {};

using DialogResult = std::shared_ptr<const DialogFinishDescriptor>;

}  // namespace GameCore
