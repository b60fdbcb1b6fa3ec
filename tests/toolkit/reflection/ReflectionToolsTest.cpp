/*
 * Uses two small class families and a bag of members to check finding registered subclasses,
 * sharing their instances, creating one by key and collecting members by type. Registration makes
 * a class known to the tools, so the abstract and unconstructible cases are registered too.
 */
#include "toolkit/reflection/ReflectionTools.h"

using namespace Template::Tools::ReflectionTools;
using testing::ElementsAre;

namespace {

struct Ration {
    virtual ~Ration() = default;
    virtual int Key() const = 0;
};
// Stays abstract because it does not override Key; the search must skip it yet go on to its
// subclass BeanRation.
struct TinnedRation : Ration {};
struct BeanRation : TinnedRation {
    int Key() const override { return 1; }
};
struct TeaRation : Ration {
    int Key() const override { return 2; }
};
REGISTER_TYPE(TinnedRation, Ration);
REGISTER_TYPE(BeanRation, TinnedRation);
REGISTER_TYPE(TeaRation, Ration);

struct Flask {};
struct SizedFlask : Flask {
    // Without a default constructor no shared instance can be made, which the tools report as a
    // logic_error.
    explicit SizedFlask(int) {}
};
REGISTER_TYPE(SizedFlask, Flask);

struct Kitbag {
    static auto PublicMembers() { return std::tuple(&Kitbag::beans, &Kitbag::Spare, &Kitbag::Weight, &Kitbag::Tea); }
    static auto PrivateMembers() { return std::tuple(&Kitbag::hidden); }

    std::shared_ptr<Ration> Spare() const { return nullptr; }
    int Weight() const { return 3; }
    TeaRation& Tea() { return tea; }

    BeanRation beans, hidden;
    TeaRation tea;
};

}  // namespace

TEST(ReflectionTools, SharesOneInstanceOfEachConcreteSubclass) {
    EXPECT_THAT(GetKeyForEachSubclass<Ration>(&Ration::Key), ElementsAre(1, 2));
    const auto shared = GetInstanceForEachSubclass<Ration>();
    EXPECT_EQ(GetInstanceForEachSubclass<Ration>(), shared);
    EXPECT_THROW(GetInstanceForEachSubclass<Flask>(), std::logic_error);

    const auto made = CreateInstanceOfSubclassByKey<Ration>(&Ration::Key, 2);
    EXPECT_EQ(made->Key(), 2);
    // Creation by key gives a fresh object, not the shared one.
    EXPECT_NE(made, shared[1]);
    EXPECT_THROW(CreateInstanceOfSubclassByKey<Ration>(&Ration::Key, 3), std::invalid_argument);
    // Both classes answer 0 here, so the key is ambiguous; an unknown key raises a different
    // exception.
    EXPECT_THROW(CreateInstanceOfSubclassByKey<Ration>([](Ration&) { return 0; }, 0), std::logic_error);
}

TEST(ReflectionTools, GathersPropertiesThenFieldsByDeclaredType) {
    Kitbag bag;
    EXPECT_THAT(GetValuesForTProperties<Ration>(bag), ElementsAre(nullptr, &bag.tea));
    // The first flag adds private members and the second adds fields. Spare's null result is kept,
    // and Weight drops out by its type.
    EXPECT_THAT(GetValuesForTProperties<Ration>(bag, false, true), ElementsAre(nullptr, &bag.tea, &bag.beans));
    EXPECT_THAT(GetValuesForTProperties<BeanRation>(bag, true, true), ElementsAre(&bag.beans, &bag.hidden));
}
