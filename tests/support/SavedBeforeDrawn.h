#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/World.h"

namespace Testing {

/// Looks at keys of the save in every frame, after the frame's game and before it is drawn: a frame that changed one
/// of them must have it on the disk by then, since a kill while the frame is shown would leave only what is there.
/// One watches at a time.
class SavedBeforeDrawn {
public:
    SavedBeforeDrawn(const World& world, std::vector<std::string> keys);
    ~SavedBeforeDrawn();
    SavedBeforeDrawn(const SavedBeforeDrawn&) = delete;
    SavedBeforeDrawn& operator=(const SavedBeforeDrawn&) = delete;

    /// How many frames changed a key.
    int Changes() const { return _changes; }
    /// The keys that a frame changed and left off the disk as it was drawn, once for each such frame.
    const std::vector<std::string>& Unsaved() const { return _unsaved; }

    void Look();

private:
    const World& _world;
    std::map<std::string, std::string> _seen;
    int _changes = 0;
    std::vector<std::string> _unsaved;
};

}  // namespace Testing
