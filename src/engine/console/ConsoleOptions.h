#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Event.h"

namespace Engine {

/// Where an option of the debug console stands and how it is labelled.
struct ConsoleOptionInfo {
    std::string category;       ///< options are grouped under it; a "/" nests a group in another
    std::string label;          ///< may hold colour tags: <color=green>, <color=#4FA0D9>
    int order = 0;              ///< lower first within the category; equal ones keep the order of description
    std::optional<double> min;  ///< of a number; the console keeps it within
    std::optional<double> max;
};

/// What an option container raises when one of its options has changed by other means than the console, so that the
/// console reads that option again.
struct PropertyChangedEventArgs {
    std::string propertyName;
};

class INotifyPropertyChanged {
public:
    virtual ~INotifyPropertyChanged() = default;

    Event<const void*, const PropertyChangedEventArgs&> propertyChanged;
};

/// One row of the console: a value to show and perhaps change, or a button.
class ConsoleOption {
public:
    enum class Kind { Bool, Int, Float, Choice, ReadOnly, Button };
    /// A choice is the position of a name in `Choices()`; a read-only value is text.
    using Value = std::variant<bool, int, float, std::string>;

    ConsoleOption(std::string name, Kind kind, ConsoleOptionInfo info)
        : _name(std::move(name)), _kind(kind), _info(std::move(info)) {}

    const std::string& Name() const { return _name; }
    Kind GetKind() const { return _kind; }
    const ConsoleOptionInfo& Info() const { return _info; }
    const std::vector<std::string>& Choices() const { return choices; }

    /// As last read.
    const Value& CurrentValue() const { return _value; }
    /// Reads it again from its container.
    void Refresh();
    /// Keeps a number within its range, and does nothing to a read-only option or a button; then reads it again.
    void Set(Value value);
    /// Runs a button.
    void Press();

    std::function<Value()> read;
    std::function<void(const Value&)> write;
    std::function<void()> press;
    std::vector<std::string> choices;

private:
    std::string _name;
    Kind _kind;
    ConsoleOptionInfo _info;
    Value _value;
};

/// The options of one object given to the console, sorted by category and order.
class ConsoleOptionContainer {
public:
    explicit ConsoleOptionContainer(std::shared_ptr<void> object) : _object(std::move(object)) {}

    void Add(ConsoleOption option);
    /// The categories in the order first met, each with its options in sort order.
    std::vector<std::pair<std::string, std::vector<ConsoleOption*>>> Categories();
    std::vector<ConsoleOption>& Options() { return _options; }
    ConsoleOption* Find(std::string_view name);

    void RefreshAll();
    /// Re-reads the option of that name, if it has one.
    void OnPropertyChanged(const std::string& name);

private:
    std::shared_ptr<void> _object;
    std::vector<ConsoleOption> _options;
};

/// Lists the options of a class for the console, the way `Fields` lists authored fields: a class `T` has
/// `static void DescribeOptions(ConsoleOptions<T>& options)`.
template <class T>
class ConsoleOptions {
public:
    ConsoleOptions(std::shared_ptr<T> object, ConsoleOptionContainer& container)
        : _object(std::move(object)), _container(container) {}

    ConsoleOptions& Bool(std::string name, bool (T::*get)() const, void (T::*set)(bool), ConsoleOptionInfo info) {
        return Add(std::move(name), ConsoleOption::Kind::Bool, std::move(info), get, set);
    }
    ConsoleOptions& Int(std::string name, int (T::*get)() const, void (T::*set)(int), ConsoleOptionInfo info) {
        return Add(std::move(name), ConsoleOption::Kind::Int, std::move(info), get, set);
    }
    ConsoleOptions& Float(std::string name, float (T::*get)() const, void (T::*set)(float), ConsoleOptionInfo info) {
        return Add(std::move(name), ConsoleOption::Kind::Float, std::move(info), get, set);
    }

    /// A choice among the names of an enumeration.
    template <NamedEnum E>
    ConsoleOptions& Choice(std::string name, E (T::*get)() const, void (T::*set)(E), ConsoleOptionInfo info) {
        ConsoleOption option(std::move(name), ConsoleOption::Kind::Choice, std::move(info));
        option.choices = EnumTableOf(E{}).Names();
        T* object = _object.get();
        option.read = [object, get] {
            const std::vector<int>& values = EnumTableOf(E{}).Values();
            const auto found = std::ranges::find(values, static_cast<int>((object->*get)()));
            return ConsoleOption::Value(static_cast<int>(found - values.begin()));
        };
        option.write = [object, set](const ConsoleOption::Value& value) {
            (object->*set)(static_cast<E>(EnumTableOf(E{}).Values().at(std::get<int>(value))));
        };
        _container.Add(std::move(option));
        return *this;
    }

    /// A value shown as text, which the console cannot change.
    template <class V>
    ConsoleOptions& ReadOnly(std::string name, V (T::*get)() const, ConsoleOptionInfo info) {
        ConsoleOption option(std::move(name), ConsoleOption::Kind::ReadOnly, std::move(info));
        T* object = _object.get();
        option.read = [object, get] { return ConsoleOption::Value(ConsoleText((object->*get)())); };
        _container.Add(std::move(option));
        return *this;
    }

    ConsoleOptions& Button(std::string name, void (T::*run)(), ConsoleOptionInfo info) {
        ConsoleOption option(std::move(name), ConsoleOption::Kind::Button, std::move(info));
        T* object = _object.get();
        option.press = [object, run] { (object->*run)(); };
        _container.Add(std::move(option));
        return *this;
    }

private:
    static std::string ConsoleText(bool value) { return value ? "True" : "False"; }
    template <class V>
    static std::string ConsoleText(const V& value) {
        return fmt::format("{}", value);
    }

    template <class V>
    ConsoleOptions& Add(std::string name, ConsoleOption::Kind kind, ConsoleOptionInfo info, V (T::*get)() const,
                        void (T::*set)(V)) {
        ConsoleOption option(std::move(name), kind, std::move(info));
        T* object = _object.get();
        option.read = [object, get] { return ConsoleOption::Value((object->*get)()); };
        option.write = [object, set](const ConsoleOption::Value& value) { (object->*set)(std::get<V>(value)); };
        _container.Add(std::move(option));
        return *this;
    }

    std::shared_ptr<T> _object;
    ConsoleOptionContainer& _container;
};

}  // namespace Engine
