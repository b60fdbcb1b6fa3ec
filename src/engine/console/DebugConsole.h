#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/console/ConsoleOptions.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace Engine {

/// content/configs/DebugConsole.yaml
class DebugConsoleSettings : public DataAsset {
public:
    static void Describe(Fields<DebugConsoleSettings>& fields);

    std::string entryCode;  ///< what a tester types to open the option pages; empty asks for nothing
};

}  // namespace Engine

/// The testers' console, drawn over the game: a tab of the log and a tab of option pages. It exists only once the game
/// has made it available, which a production build never does; then the backquote key, or three quick taps in the
/// top-left corner, open and close it. While the pointer is on it, the game gets no tap.
namespace Engine::DebugConsole {

enum class Tab { Console, Options };

/// Makes the console and its keys work from now on, for the run.
void MakeAvailable();
bool IsAvailable();

/// Adds a page of options: the object's class lists them with `DescribeOptions`. A class that notifies of its changes
/// is listened to, and the option it names is read again.
template <class T>
void AddOptionContainer(std::shared_ptr<T> object);
const std::vector<std::shared_ptr<ConsoleOptionContainer>>& Containers();

/// Opens the panel on that tab. With `entryCode`, the option pages stay closed until the code of the console's settings
/// has been typed, once a run.
void Show(Tab tab, bool entryCode = true);
void Hide();
bool IsShown();
Tab CurrentTab();
bool IsUnlocked();

/// The log lines that the console tab shows, oldest first.
struct LogLine {
    Log::Level level;
    std::string text;
};
const std::vector<LogLine>& LogLines();

/// What the panel drew in the last frame that it was shown: each button, box and text with its label, in screen pixels
/// from the lower-left corner.
struct DrawnItem {
    std::string label;
    Rect rect;
    bool visible = true;  ///< false while scrolled out of the panel
    bool header = false;  ///< the title of a category, which folds it
};
const std::vector<DrawnItem>& DrawnItems();

/// Where the panel was last drawn; none while it is closed.
std::optional<Rect> PanelRect();
/// Whether the panel, as last drawn, covers that point of the screen.
bool Covers(Vector2 point);
/// Whether taps in the top-left corner, or what came after them, are still kept from the game for now.
bool HoldsTaps();

namespace Detail {
void Add(std::shared_ptr<ConsoleOptionContainer> container, INotifyPropertyChanged* notifier);
void SetTab(Tab tab);
/// Whether the console is unlocked now.
bool TryUnlock(const std::string& code);
/// Whether lines have come since the last call.
bool ConsumeLogGrowth();
}  // namespace Detail

template <class T>
void AddOptionContainer(std::shared_ptr<T> object) {
    auto container = std::make_shared<ConsoleOptionContainer>(object);
    ConsoleOptions<T> options(object, *container);
    T::DescribeOptions(options);
    INotifyPropertyChanged* notifier = nullptr;
    if constexpr (std::is_base_of_v<INotifyPropertyChanged, T>) notifier = object.get();
    Detail::Add(std::move(container), notifier);
}

}  // namespace Engine::DebugConsole
