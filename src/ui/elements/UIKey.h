#pragma once

#include <functional>
#include <string>
#include <typeinfo>

namespace GameCore {

/// Names a UI element: its exact class and, where a class has several authored variants, a template key.
struct UIKeyBase {
    UIKeyBase() = default;
    explicit UIKeyBase(std::string templateKey) : templateKey(std::move(templateKey)) {}
    explicit UIKeyBase(const std::type_info& type, std::string templateKey = {})
        : type(&type), templateKey(std::move(templateKey)) {}

    bool operator==(const UIKeyBase& other) const;
    /// "GameCore::UICannon+pvp"
    std::string ToString() const;

    const std::type_info* type = nullptr;
    std::string templateKey;  ///< empty for none
};

/// The key of the element class `T`: `UIKey<UILobby>()`, `UIKey<UICannon>("pvp")`.
template <class T>
struct UIKey : UIKeyBase {
    explicit UIKey(std::string templateKey = {}) : UIKeyBase(typeid(T), std::move(templateKey)) {}
};

}  // namespace GameCore

template <>
struct std::hash<GameCore::UIKeyBase> {
    std::size_t operator()(const GameCore::UIKeyBase& key) const {
        return (key.type ? key.type->hash_code() : 0) * 31 + std::hash<std::string>()(key.templateKey);
    }
};
