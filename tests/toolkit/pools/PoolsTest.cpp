/*
 * Exercises the pools that hand out instances of a template, and the provider that finds templates
 * by class and name. The fixture writes templates as content files and loads them back, so the
 * pools work from loaded templates. Comparing handles then tells a reused instance from a new one,
 * and parents, poses and active flags show the state in which an instance is handed over.
 */
#include <gmock/gmock.h>

#include "engine/content/Fields.h"
#include "support/World.h"
#include "toolkit/pools/PoolableTemplateProvider.h"
#include "toolkit/pools/Poolables.h"
#include "toolkit/pools/SimplePool.h"

using namespace DunmarTools;
using namespace Engine;
using testing::ElementsAre;

namespace {

struct PooledShell : Component, GameCore::IPoolableMark {};
struct PooledRocket : PooledShell {};
REGISTER_TYPE(PooledShell, Component);
// Registered under PooledShell rather than Component, so a search for shells finds rockets too.
REGISTER_TYPE(PooledRocket, PooledShell);

class Pools : public testing::Test {
protected:
    Ref<PooledShell> WriteTemplate(const std::string& file, const char* text) {
        world.WriteContent("templates/" + file + ".yaml", text);
        return Resources::Load<PooledShell>(file);
    }
    static bool IsActive(const Ref<Component>& item) { return item->GetObject()->IsActiveSelf(); }

    // Must stay the first member: the initializers of shell and parent below already use the
    // world, and members are initialized in order of declaration.
    Testing::World world;
    Ref<PooledShell> shell = WriteTemplate("shell", "{name: Shell, PooledShell: {}}");
    Ref<Transform> parent = world.Place("{name: Parent, position: [5, 0, 0]}")->GetTransform();
};

TEST_F(Pools, ReuseTheLastReturnedOnce) {
    ObjectPool<PooledShell> pool;
    const auto first = pool.Get(shell);
    const auto second = pool.Get(shell);
    EXPECT_EQ(first->GetTransform()->Parent(), Scenes::FindObject("/Pools/PooledShell")->GetTransform());

    pool.Return(first);
    pool.Return(second);
    // Neither the repeated return nor the instance made outside the pool may be stored. Otherwise
    // the outsider would come out first, or second would be handed out twice, instead of second,
    // first and then a new instance.
    pool.Return(second);
    pool.Return(Instantiate(shell));
    // Returning leaves the item's own active flag set.
    EXPECT_TRUE(IsActive(second));
    EXPECT_EQ(pool.Get(shell, parent), second);
    EXPECT_EQ(second->GetTransform()->Position(), parent->Position()) << "the local pose is kept";
    EXPECT_EQ(pool.Get(shell), first);
    EXPECT_GT(pool.Get(shell).Id(), second.Id());
}

TEST_F(Pools, FillOnlyWhatIsMissingAndOutliveTheScene) {
    ObjectPool<PooledShell> pool;
    pool.Return(pool.Get(shell));
    int made = 0;
    // One instance is already idle, so the first round makes 3 - 1 = 2 and the second round makes
    // none.
    for (int round = 0; round < 2; ++round) pool.FillPool(shell, 3, nullptr, [&](const auto&) { ++made; });
    EXPECT_EQ(made, 2);
    pool.Get(shell);

    world.WriteContent("scenes/Empty.yaml", "objects: []");
    Scenes::LoadNow("Empty");
    // The scene load has destroyed both the idle and the lent instances, so the pool must pass
    // over dead handles and build a new one under a new Pools object.
    pool.ReturnAll(true);
    const auto fresh = pool.Get(shell);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->GetTransform()->IsChildOf(Scenes::FindObject("Pools")->GetTransform()));
}

TEST_F(Pools, ARebuiltListShowsItsRowsInOrder) {
    ListPoolable<PooledShell> rows;
    for (int row = 0; row < 3; ++row) rows.Add(shell, parent);
    const auto removed = rows[1];
    EXPECT_TRUE(rows.Remove(removed));
    EXPECT_FALSE(rows.Remove(removed));
    const auto kept = rows[1];
    rows.Clear();
    // Clear switches rows off, whereas Remove leaves the row's own flag on.
    EXPECT_TRUE(IsActive(removed) && !IsActive(kept));

    for (int row = 0; row < 3; ++row) rows.Add(shell, parent);
    ASSERT_EQ(parent->ChildCount(), 3);
    // Rows may leave the pool in another order than they were shown, so Add has to set the sibling
    // order for children to match the list.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(parent->Child(row), rows[row]->GetTransform());
    EXPECT_THROW(rows.RemoveAt(3), std::out_of_range);
}

TEST_F(Pools, ADictionaryKeepsAKeysInstance) {
    DictionaryPoolable<std::string, PooledShell> markers;
    const auto marker = markers.Add("b", shell, parent);
    EXPECT_EQ(markers.Add("b", shell, parent), marker);
    markers.Add("a", shell, parent);
    // Keys come in order of insertion, not sorted.
    EXPECT_THAT(markers.Keys(), ElementsAre("b", "a"));

    EXPECT_TRUE(markers.Remove("b"));
    EXPECT_FALSE(markers.Remove("b"));
    // The instance freed by "b" serves the new key.
    EXPECT_EQ(markers.Add("c", shell, parent), marker);
}

TEST_F(Pools, ASimplePoolReusesTheFirstInactiveThatStillExists) {
    SimplePool<PooledShell> pool;
    EXPECT_EQ(pool.ActiveCount(shell), 0);
    const auto first = pool.Get(shell);
    const auto second = pool.Get(shell);
    pool.Get(shell);
    EXPECT_EQ(pool.ActiveCount(shell), 3);

    pool.DeactivateAll();
    DestroyNow(first->GetObject());
    EXPECT_EQ(pool.Get(shell, parent), second);
    // A reused instance comes back inactive and the caller has to switch it on, unlike a newly
    // made one, which counts as active at once.
    EXPECT_FALSE(IsActive(second));
    EXPECT_EQ(second->GetTransform()->Position(), Zero) << "the world pose is kept";
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(Pools, TheProviderFindsTemplatesByClassAndName) {
    const auto rocket = WriteTemplate("rocket", "{name: Rocket, PooledRocket: {}}");
    const auto twin = WriteTemplate("twin", "{name: Shell, PooledShell: {}}");
    const auto heavy = WriteTemplate("heavy", "{name: Heavy, PooledShell: {}}");
    WriteTemplate("crate", "{name: Crate}");
    world.Place(
        "{name: Provider, PoolableTemplateProvider: {poolableTemplates: "
        "[templates/rocket, templates/shell, templates/crate, templates/heavy, templates/twin]}}");
    const auto provider = GameCore::PoolableTemplateProvider::Instance();

    // The later of two templates with the same class and name wins, and below it takes the earlier
    // one's place in the list.
    EXPECT_EQ(provider->GetTemplate<PooledShell>(), twin);
    EXPECT_EQ(provider->GetTemplate<PooledShell>("Heavy"), heavy);
    // Lookup of one template goes by exact class, so a rocket is not found as a shell, although
    // GetTemplates includes subclasses.
    EXPECT_THROW(provider->GetTemplate<PooledShell>("Rocket"), std::logic_error);
    EXPECT_THAT(provider->GetTemplates<PooledShell>(), ElementsAre(rocket, twin, heavy));
    EXPECT_EQ(world.Logged("Crate does not implement"), 1);
}

}  // namespace
