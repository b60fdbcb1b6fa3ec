#pragma once

#include <iterator>
#include <memory>
#include <vector>

#include "game/economy/Resource.h"

namespace Engine {
class ContentNode;
}

namespace GameCore {

/// A wallet, price or reward: at most one `Resource` of each type, in the order in which the types were first touched.
///
/// Iteration, `Count` and `Contains` see only what is present: above 0, or unlimited. A resource keeps its address for
/// the life of the pack. Copying takes the amounts alone, without unlimited flags or subscribers.
class ResourcePack {
public:
    class Iterator;

    ResourcePack() = default;
    ResourcePack(std::initializer_list<Resource> resources);
    explicit ResourcePack(const Resource& resource) { Add(resource); }
    ResourcePack(const ResourcePack& source) { Merge(source); }
    ResourcePack& operator=(const ResourcePack& source);

    /// Written as `{SoftCurrency: 100, HardCurrency: 5}`.
    static ResourcePack FromContent(const Engine::ContentNode& node);

    /// A missing type is created with the amount 0.
    Resource& Get(ResourceType type);
    Resource& operator[](ResourceType type) { return Get(type); }
    int64_t Amount(ResourceType type) const;

    bool Contains(ResourceType type) const;
    int Count() const;

    void Set(const Resource& resource);
    void Add(const Resource& resource);
    void Add(const std::vector<Resource>& resources);
    ResourcePack& Merge(const ResourcePack& other);
    /// What exceeds the amount held is lost silently: ask `CheckPrice` first.
    void Subtract(const Resource& resource);
    void Subtract(const ResourcePack& other);
    /// Takes the other pack's amounts, keeping subscribers attached.
    void RewriteAll(const ResourcePack& newPack);
    void Clear();
    /// Cuts each amount towards zero.
    ResourcePack& operator*=(float factor);

    /// Whether this pack holds at least the price. Being unlimited does not count.
    /// A check goes through `Get`, so the pack holds an entry of the price's type afterwards, 0 if it had none: the
    /// first check of a type sets where that type stands in the pack's order.
    bool CheckPrice(const Resource& price, int64_t& lacking);
    bool CheckPrice(const Resource& price) { return Get(price.Key()).Value() >= price.Value(); }
    bool CheckPrice(const ResourcePack& price);

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

    /// The same amounts, in any order.
    bool operator==(const ResourcePack& other) const { return Covers(other) && other.Covers(*this); }
    std::string ToString() const;

    /// Relays the change of every resource.
    Engine::Event<ResourceType, int64_t> OnChanged;

private:
    Resource* Find(ResourceType type) const;
    /// Holds at least every amount of the other, touching nothing.
    bool Covers(const ResourcePack& other) const;

    std::vector<std::unique_ptr<Resource>> _items;
};

/// Walks the present resources; the pack may change meanwhile.
class ResourcePack::Iterator {
public:
    using value_type = Resource;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(const ResourcePack& pack) : _pack(&pack) { SkipEmpty(); }

    const Resource& operator*() const { return *_pack->_items[_index]; }
    const Resource* operator->() const { return &**this; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return _index >= _pack->_items.size(); }

private:
    void SkipEmpty();

    const ResourcePack* _pack;
    size_t _index = 0;
};

}  // namespace GameCore
