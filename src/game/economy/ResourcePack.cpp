/*
 * Keeps one entry for each type and lets every change pass through Resource, whose event the pack
 * relays with the type added. Changing operations reach their entry through Get, which creates and
 * connects it on first use; Find and Amount only look. Emptied entries stay in the list, so
 * addresses, subscribers and order last, and the iterator skips them.
 */
#include "game/economy/ResourcePack.h"

#include "engine/content/Fields.h"

namespace GameCore {
namespace {

/// `held` is never negative, so only the upper end can be passed.
int64_t SaturatingSum(int64_t held, int64_t added) {
    // Holding 10 below the maximum and adding 25, only 10 go in. A negative addition passes
    // unchanged and may give a negative sum, which SetValue turns into 0.
    const int64_t room = std::numeric_limits<int64_t>::max() - held;
    return held + std::min(added, room);
}

}  // namespace

ResourcePack::ResourcePack(std::initializer_list<Resource> resources) {
    for (const Resource& resource : resources) Add(resource);
}

ResourcePack& ResourcePack::operator=(const ResourcePack& source) {
    // Without this check Clear would empty the source before Merge reads it.
    if (this == &source) return *this;
    Clear();
    return Merge(source);
}

ResourcePack ResourcePack::FromContent(const Engine::ContentNode& node) {
    ResourcePack pack;
    for (const auto& [type, amount] : node.Entries()) pack.Add(Resource(type.As<ResourceType>(), amount.As<int64_t>()));
    return pack;
}

Resource& ResourcePack::Get(ResourceType type) {
    if (Resource* existing = Find(type)) return *existing;

    Resource& created = *_items.emplace_back(std::make_unique<Resource>(type, 0));
    // The relay captures this pack, so an entry belongs to one pack only; copies build their own
    // through Merge.
    created.OnChanged.SubscribeStatic([this, type](int64_t change) { OnChanged.Raise(type, change); });
    return created;
}

int64_t ResourcePack::Amount(ResourceType type) const {
    const Resource* resource = Find(type);
    return resource ? resource->Value() : 0;
}

bool ResourcePack::Contains(ResourceType type) const {
    const Resource* resource = Find(type);
    return resource && resource->IsNotEmpty();
}

int ResourcePack::Count() const { return static_cast<int>(std::ranges::distance(*this)); }

void ResourcePack::Set(const Resource& resource) { Get(resource.Key()).SetValue(resource.Value()); }

void ResourcePack::Add(const Resource& resource) {
    Resource& own = Get(resource.Key());
    own.SetValue(SaturatingSum(own.Value(), resource.Value()));
}

void ResourcePack::Add(const std::vector<Resource>& resources) {
    for (const Resource& resource : resources) Add(resource);
}

ResourcePack& ResourcePack::Merge(const ResourcePack& other) {
    for (const Resource& resource : other) Add(resource);
    return *this;
}

void ResourcePack::Subtract(const Resource& resource) { Add(Resource(resource.Key(), -resource.Value())); }

void ResourcePack::Subtract(const ResourcePack& other) {
    for (const Resource& resource : other) Subtract(resource);
}

void ResourcePack::RewriteAll(const ResourcePack& newPack) {
    for (const Resource& resource : *this) {
        // Only what the new pack lacks is cleared, so a type in both reports at most one change
        // instead of a clear and a set.
        if (!newPack.Contains(resource.Key())) Get(resource.Key()).Clear();
    }
    for (const Resource& resource : newPack) Set(resource);
}

void ResourcePack::Clear() {
    // Clearing while walking works because the iterator goes by index and no entry is removed.
    for (const Resource& resource : *this) Get(resource.Key()).Clear();
}

ResourcePack& ResourcePack::operator*=(float factor) {
    for (const Resource& resource : *this) Get(resource.Key()).SetValue(ScaleAmount(resource.Value(), factor));
    return *this;
}

bool ResourcePack::CheckPrice(const Resource& price, int64_t& lacking) {
    // Holding 30 against a price of 100 gives 70.
    lacking = CheckPrice(price) ? 0 : price.Value() - Amount(price.Key());
    return lacking == 0;
}

bool ResourcePack::CheckPrice(const ResourcePack& price) {
    // Stops at the first shortage, so later types of the price are not checked and get no entry
    // here.
    return std::ranges::all_of(price, [this](const Resource& part) { return CheckPrice(part); });
}

bool ResourcePack::Covers(const ResourcePack& other) const {
    return std::ranges::all_of(other, [this](const Resource& part) { return Amount(part.Key()) >= part.Value(); });
}

ResourcePack::Iterator ResourcePack::begin() const { return Iterator(*this); }

std::string ResourcePack::ToString() const {
    std::string text = "{";
    for (const Resource& resource : *this) text += fmt::format("[{0}] = {1}, ", resource.Key(), resource.Value());
    return text + "}";
}

Resource* ResourcePack::Find(ResourceType type) const {
    for (const auto& resource : _items) {
        if (resource->Key() == type) return resource.get();
    }
    return nullptr;
}

ResourcePack::Iterator& ResourcePack::Iterator::operator++() {
    ++_index;
    SkipEmpty();
    return *this;
}

void ResourcePack::Iterator::SkipEmpty() {
    while (_index < _pack->_items.size() && !_pack->_items[_index]->IsNotEmpty()) ++_index;
}

}  // namespace GameCore
