/*
 * Checks how models are read from YAML, shaped, simplified, repainted, dented, ordered and let go.
 * Most tests write a small file into a test world, load it by name and compare its volume, bounds
 * or triangle count with figures worked out by hand. Others place a `Mesh` or load scenes, since
 * some mistakes show only when an object is made and some models go only when scenes change. Far
 * forms are read later than the rest of a model, so tests of them have to ask for them.
 */
#include "engine/render/models/Model.h"

#include "engine/content/ContentNode.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Mesh.h"
#include "engine/render/models/ModelBuilder.h"
#include "engine/render/models/SolidReader.h"
#include "engine/scene/Scenes.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;
using testing::HasSubstr;

namespace {

// Loads at once, so a mistake in the solids is thrown from here, while one in the far form waits
// for `Far()`. Tests that need the file in place before anything loads it call `WriteContent`
// themselves.
std::shared_ptr<const Model> Write(Testing::World& world, const std::string& name, std::string_view text) {
    world.WriteContent(fmt::format("models/{}.yaml", name), text);
    return Model::Load(name);
}

/// Right only if the surface is closed and every triangle faces outwards.
float VolumeOf(const Model& model) {
    // Sums the signed volumes of the tetrahedra that each triangle makes with the origin. What
    // lies outside the solid cancels out only if no face is lacking, and a triangle facing inwards
    // counts with the wrong sign. The first corner's normal must also lie within about 11 degrees
    // of the face's own.
    float volume = 0.0f;
    for (size_t i = 0; i < model.indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return model.vertices[model.indices[i + n]]; };
        const Vector3 a = corner(0).position, b = corner(1).position, c = corner(2).position;
        EXPECT_GT(Dot(NormalOf(corner(0)), Plane(a, b, c).normal), 0.98f);
        volume += Dot(a, Cross(b, c)) / 6.0f;
    }
    return volume;
}

}  // namespace

TEST(Model, SolidsAreClosedFaceOutwardsAndLieWhereTheyAreWritten) {
    struct Case {
        const char* solid;
        float volume;
        Vector3 min;
        Vector3 max;
    };
    // Radii of 1.41421 with 4 sides give squares of side 2, which keeps the sums simple: the
    // cylinder is 2 * 2 * 6 = 24, the lathed ring (4 * 4 - 2 * 2) * 1 = 12. The two L outlines run
    // in opposite directions and must both face outwards. Mirroring in x and z makes four wedges
    // of 4 each; two places repeated three times make six boxes. In the group, four boxes scaled
    // by 2 hold 4 * 8 = 32 and reach (2 + 0.5) * 2 = 5.
    const Case cases[] = {
        {"{box: [2, 1, 4], base: [5, 1, 0]}", 8, {4, 1, -2}, {6, 2, 2}},
        {"{box: 2, top: [0, 0]}", 8 / 3.0f, -One, One},
        {"{box: 2, bevel: 0.2}", 7.563f, -One, One},
        {"{wedge: [2, 2, 4], rotate: [0, 90, 0]}", 8, {-2, -1, -1}, {2, 1, 1}},
        {"{cylinder: [1.41421, 6], sides: 4, axis: x}", 24, {-3, -1, -1}, {3, 1, 1}},
        {"{lathe: [[1.41421, 0], [2.82843, 0], [2.82843, 1], [1.41421, 1], [1.41421, 0]], sides: 4}",
         12,
         {-2, 0, -2},
         {2, 1, 2}},
        {"{extrude: [[0, 0], [3, 0], [3, 1], [1, 1], [1, 2], [0, 2]], thickness: 2}", 8, {-1, 0, 0}, {1, 2, 3}},
        {"{extrude: [[0, 2], [1, 2], [1, 1], [3, 1], [3, 0], [0, 0]], thickness: 2, axis: y}",
         8,
         {0, -1, 0},
         {3, 1, 2}},
        {"{rod: [[0, 0, 0], [0, 0, 5]], radius: 1.41421, sides: 4}", 20, {-1, -1, 0}, {1, 1, 5}},
        {"{wedge: [2, 2, 2], at: [2, 0, 2], mirror: [x, z]}", 16, {-3, -1, -3}, {3, 1, 3}},
        {"{box: 1, at: [[0, 0, 0], [4, 0, 0]], repeat: {count: 3, step: [0, 2, 0]}}", 6, -One / 2.0f, {4.5, 4.5, 0.5}},
        {"{group: [{box: 1, at: [0, 2, 0], repeat: {count: 4, turn: [90, 0, 0]}}], scale: 2}",
         32,
         {-1, -5, -5},
         {1, 5, 5}},
    };
    Testing::World world;
    int number = 0;
    for (const auto& [solid, volume, min, max] : cases) {
        SCOPED_TRACE(solid);
        const auto model = Write(world, fmt::format("case{}", number++), fmt::format("solids: [{}]", solid));
        EXPECT_NEAR(VolumeOf(*model), volume, 0.01f);
        EXPECT_THAT(model->bounds.Min(), IsNear(min));
        EXPECT_THAT(model->bounds.Max(), IsNear(max));
    }
    // Flat faces only approach the round ball of 4.19, hence the wider leeway.
    EXPECT_NEAR(VolumeOf(*Write(world, "ball", "solids: [{sphere: 1, sides: 24}]")), 4.0f / 3.0f * Pi, 0.15f);
}

// A model that is not there, or a file under its name that is no model, would leave what shows it unseen, and a unit
// that nobody can see still fights: the object that names it is damaged, as one whose model is cut short is.
TEST(Model, OneThatIsNotThereDamagesTheFileThatNamesIt) {
    Testing::World world;
    Write(world, "sample/box", "solids: [{box: 1}]");
    EXPECT_THAT([&] { world.Place("{Mesh: {model: sample/gone}}"); },
                testing::ThrowsMessage<DamagedFile>(HasSubstr("unknown file in models/ 'sample/gone'")));
    // A picture saved under a model's name.
    world.WriteContent("models/sample/picture.yaml", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)");
    EXPECT_THAT([&] { world.Place("{Mesh: {model: sample/picture}}"); },
                testing::ThrowsMessage<DamagedFile>(
                    HasSubstr("content/models/sample/picture.yaml:1: expected a map of solids or parts")));
    // The same kind of object with a sound model is placed, so the failures above come from the
    // models named.
    EXPECT_TRUE(world.Place("{Mesh: {model: sample/box}}"));
}

TEST(Model, LiveriesRepaintIncludedPartsAndKeepShades) {
    Testing::World world;
    // The box has one colour, so its first vertex speaks for all of it. The colour sits in a part
    // that the solids include, which the livery has to reach.
    const auto plain = Write(world, "car", "{parts: {door: [{box: 1, color: slate*0.5}]}, solids: [{model: .door}]}");
    EXPECT_EQ(ToHexRgb(ColorOf(plain->vertices[0])), "25282C");

    const Ref<Mesh> mesh = world.Place("{Mesh: {model: car, livery: ally}}")->Get<Mesh>();
    EXPECT_EQ(ToHexRgb(ColorOf(mesh->GetModel()->vertices[0])), "2F361D");
}

TEST(Model, AModelBuiltHoldsNoRoomToGrowAndAVectorOfModelsGrowsWithoutCopyingThem) {
    ModelBuilder builder;
    for (int step = 0; step < 100; ++step) {
        const Vector3 low(static_cast<float>(step), 0.0f, 0.0f);
        builder.AddPolygon(std::array{low, low + Vector3(0, 0, 1), low + Vector3(1, 0, 0)}, Color::White);
        builder.EndPiece();
    }
    // The growth below invalidates `first`, so the address of the vertex data is kept instead and
    // compared with that of `models.front()` afterwards. A move hands the buffer over and keeps
    // the address; a copy would have one of its own. A vector moves its elements when growing only
    // if their move cannot throw, or if they cannot be copied.
    std::vector<Model> models;
    models.push_back(builder.BuildUnsorted());
    const Model& first = models.front();
    EXPECT_EQ(first.vertices.capacity(), first.vertices.size());
    EXPECT_EQ(first.indices.capacity(), first.indices.size());
    EXPECT_EQ(first.pieces.capacity(), first.pieces.size());

    const Model::Vertex* vertices = first.vertices.data();
    for (int more = 0; more < 20; ++more) models.emplace_back();
    EXPECT_EQ(models.front().vertices.data(), vertices);
}

TEST(Model, SmallPiecesAreLeftOutFirst) {
    Testing::World world;
    // Triangles: 12 for the small box, 6 for the cone (4 sides and 2 in its base), 12 for the
    // barrel. At 0.5 the small box goes, leaving 18; at 1.2 the barrel goes as well, though it is
    // 4 long, leaving the cone's 6.
    const auto model = Write(world, "gun", "solids: [{box: 0.1}, {cone: [1, 2], sides: 4}, {box: [0.15, 0.15, 4]}]");
    EXPECT_EQ(model->IndexCountDownTo(0.0f) / 3, 30);
    EXPECT_EQ(model->IndexCountDownTo(0.5f) / 3, 18) << "a thin barrel outlasts a rivet";
    EXPECT_EQ(model->IndexCountDownTo(1.2f) / 3, 6);
    EXPECT_EQ(model->IndexCountDownTo(9.0f), 0);
}

// A coarse form leaves out every bevel and a third of the sides of finer curves; a far form only the bevels and sides
// that far off come to less than half a pixel, or is written in the file, and has a coarse form of its own.
TEST(Model, CoarseAndFarFormsKeepTheShapeWithFewerFaces) {
    struct Case {
        const char* model;
        int triangles;
        int coarseTriangles;  ///< 0 for none
        int farTriangles;     ///< 0 for none
    };
    // A bevelled box has 6 * 2 triangles on its faces, 12 * 2 on its edges and 8 at its corners,
    // 44 in all, and 12 without the bevel. A plain cylinder of n sides has 4n - 4: 18 sides give
    // 68, the coarse 12 give 44 and the far 9 give 32. A sphere of n sides has n * n. Bevels of
    // 0.05 and 0.0625 stand on either side of the limit for far forms. Where a form would save
    // nothing, as for a plain box, there must be none.
    const Case cases[] = {
        {"solids: [{box: 1}]", 12, 0, 0},
        {"solids: [{box: 1, bevel: 0.1}]", 44, 12, 0},
        {"solids: [{box: 1, bevel: 0.05}]", 44, 12, 12},
        {"solids: [{box: 1, bevel: 0.0625}]", 44, 12, 0},
        {"solids: [{cylinder: [1, 1], sides: 6}]", 20, 0, 0},
        {"solids: [{cylinder: [1, 1], sides: 18}]", 68, 44, 32},
        {"solids: [{cylinder: [1, 1], bevel: 0.1}]", 60, 20, 0},
        {"solids: [{cylinder: [0.1, 1], axis: x}]", 28, 20, 12},
        {"solids: [{rod: [[0, 0, 0], [0, 1, 0]], radius: 0.05}]", 16, 0, 8},
        {"solids: [{rod: [[0, 0, 0], [0, 1, 0]], radius: 0.05, sides: 3}]", 8, 0, 0},
        {"solids: [{sphere: 1}]", 64, 36, 0},
        {"solids: [{sphere: 0.001}]", 64, 36, 16},
        {"solids: [{sphere: 10000000, sides: 6}]", 36, 0, 0},
        {"solids: [{cylinder: [100, 1], sides: 64}]", 252, 168, 0},
        {"solids: [{cylinder: [0.2, 1], sides: 3}]", 8, 0, 0},
        {"solids: [{rod: [[5000, 0, 5000], [5000, 1, 5000]], radius: 0.05}]", 16, 0, 8},
        {"solids: [{box: 1}, {model: beveled, at: [3, 0, 0]}]", 56, 24, 24},
        {"{solids: [{box: 1, bevel: 0.1}, {box: 0.1}], far: [{box: 1}]}", 56, 24, 12},
    };
    Testing::World world;
    Write(world, "beveled", "solids: [{box: 1, bevel: 0.04}]");
    int number = 0;
    for (const auto& [text, triangles, coarseTriangles, farTriangles] : cases) {
        SCOPED_TRACE(text);
        const auto model = Write(world, fmt::format("case{}", number++), text);
        EXPECT_EQ(model->TriangleCount(), triangles);
        for (const auto& [form, expected, leeway] :
             {std::tuple(model->coarse, coarseTriangles, 0.15f),
              std::tuple(model->Far(), farTriangles, SolidReader::FarTolerance)}) {
            ASSERT_EQ(form != nullptr, expected > 0);
            if (!form) continue;
            EXPECT_EQ(form->TriangleCount(), expected);
            EXPECT_THAT(form->bounds.Min(), IsNear(model->bounds.Min(), leeway));
            EXPECT_THAT(form->bounds.Max(), IsNear(model->bounds.Max(), leeway));
            // Forms do not nest: neither a coarse nor a far form offers a far form of its own.
            EXPECT_FALSE(form->HasFar());
        }
        EXPECT_EQ(model->coarse ? model->coarse->coarse : nullptr, nullptr);
        // Where both are wanted, the far form's coarse one has no more faces than either.
        if (!model->Far()) continue;
        ASSERT_EQ(model->Far()->coarse != nullptr, model->coarse != nullptr);
        if (!model->coarse) continue;
        EXPECT_LE(model->Far()->coarse->TriangleCount(), std::min(farTriangles, coarseTriangles));
        EXPECT_THAT(model->Far()->coarse->bounds.Min(), IsNear(model->bounds.Min(), 0.15f));
        EXPECT_THAT(model->Far()->coarse->bounds.Max(), IsNear(model->bounds.Max(), 0.15f));
    }

    // A file may write far forms for some of its parts only: one that includes such a part takes its far form.
    world.WriteContent("models/kit.yaml",
                       "parts: {plain: [{box: 1}], drawn: {solids: [{box: 1, bevel: 0.1}], far: [{box: 1}]}, "
                       "both: [{model: .drawn}, {model: .plain, at: [2, 0, 0]}]}");
    EXPECT_FALSE(Model::Load("kit.plain")->HasFar());
    EXPECT_EQ(Model::Load("kit.drawn")->Far()->TriangleCount(), 12);
    // The drawn part has 44 triangles and the plain one 12. Far off, the first gives its written
    // box of 12 and the second, having no far form, stays as it is: 24. The plain box at x 2 still
    // ends at 2.5.
    const auto both = Model::Load("kit.both");
    EXPECT_EQ(both->TriangleCount(), 56);
    ASSERT_NE(both->Far(), nullptr);
    EXPECT_EQ(both->Far()->TriangleCount(), 24);
    EXPECT_EQ(both->Far()->bounds.Max().x, 2.5f);

    // The corner at height 1 is moved up by 2 at full weight, to 3. The coarse and far forms have
    // lost the bevel and so have other vertices, yet must be dented alike.
    const auto dented = Write(world, "dented",
                              "{solids: [{box: 2, bevel: 0.05}], blendShapes: [{at: [1, 1, 1], "
                              "radius: 0.5, move: [0, 2, 0]}]}")
                            ->Dented(std::array{100.0f});
    EXPECT_FLOAT_EQ(dented.coarse->bounds.Max().y, 3.0f) << "a dent shows in the shadow too";
    EXPECT_FLOAT_EQ(dented.Far()->bounds.Max().y, 3.0f) << "and far off";
}

TEST(Model, ABlendShapeDentsOnlyItsOwnMesh) {
    Testing::World world;
    Write(world, "plate", "{solids: [{box: 2}], blendShapes: [{at: [1, 1, 1], radius: 0.5, move: [0, 2, 0]}]}");
    const Ref<Mesh> worn = world.Place("{Mesh: {model: plate}}")->Get<Mesh>();
    const Ref<Mesh> whole = world.Place("{Mesh: {model: plate}}")->Get<Mesh>();
    // The top is 1 + 2 * weight / 100. Returning to 0 last shows that each weight is applied to
    // the undented shape, not on top of the one before.
    for (auto [weight, top] : {std::pair{50.0f, 2.0f}, {100.0f, 3.0f}, {0.0f, 1.0f}}) {
        worn->SetBlendShapeWeight(0, weight);
        EXPECT_FLOAT_EQ(worn->Drawing().model->bounds.Max().y, top);
        EXPECT_FLOAT_EQ(whole->Drawing().model->bounds.Max().y, 1.0f);
    }
}

TEST(Model, MistakesNameTheFileAndTheNearestWord) {
    // The file is always written as `broken`, so a solid that names that model includes itself.
    const std::pair<const char*, const char*> cases[] = {
        {"solids: [{box: 1, colour: olive}]", "color"},
        {"solids: [{box: 1, color: oliv*0.5}]", "olive"},
        {"{parts: {turret: []}, solids: [{model: .turet}]}", "turret"},
        {"{parts: {door: []}, solids: [{model: .door, livery: aly}]}", "ally"},
        {"solids: [{model: broken}]", "includes itself"},
        {"{solids: [{box: 1}], farr: [{box: 1}]}", "far"},
        {"{solids: [{box: 1}], far: [{box: 1, colour: olive}]}", "color"},
        {"{solids: [{box: 1}], far: [{model: broken}]}", "includes itself"},
        {"solids: [{at: [0, 1, 0]}]", "needs a shape"},
        {"solids: [{rod: [[0, 0, 0]], radius: 1}]", "at least 2"},
    };
    for (const auto& [text, hint] : cases) {
        SCOPED_TRACE(text);
        Testing::World world;
        EXPECT_THAT([&] { Write(world, "broken", text)->Far(); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("broken.yaml:1"), HasSubstr(hint))));
    }
}

// Only units are drawn far off: the far form of a model is read when a level-of-detail group with far forms that
// holds it is made, so that the gun's or a building's cost nothing. A mistake in it shows then, and at each asking.
TEST(Model, AFarFormIsReadOnlyForWhatALevelOfDetailGroupWithFarFormsHolds) {
    Testing::World world;
    // The mistake is in the far form only: the model loads, and `HasFar` is true without that form
    // being read.
    const auto model = Write(world, "tower", "{solids: [{box: 1}], far: [{box: 1, colour: olive}]}");
    EXPECT_TRUE(model->HasFar());
    world.Place("{Mesh: {model: tower}}");
    world.Place("{LodGroup: {levels: [{object: .}]}, Mesh: {model: tower}}");
    const std::string mistake = "tower.yaml:1: unknown field 'colour'";
    EXPECT_EQ(world.Logged(mistake), 0);
    // Allowed before the group is placed, since placing it reads the far form. There the mistake
    // is logged and the object is still made; asking the model directly throws.
    world.AllowError(mistake);
    world.Place("{LodGroup: {levels: [{object: .}], farForms: true}, Mesh: {model: tower}}");
    EXPECT_EQ(world.Logged(mistake), 1);
    EXPECT_THROW(model->Far(), ContentError);

    world.WriteContent("models/tower.yaml", "{solids: [{box: 1}], far: [{box: 0.5}]}");
    // The model is the one loaded before the file was mended, so a failed reading is not
    // remembered.
    ASSERT_NE(model->Far(), nullptr) << "read again";
    EXPECT_EQ(model->Far()->TriangleCount(), 12);
}

TEST(Model, AModelThatNoSceneShowsAnyMoreIsLetGoOnceAnotherSceneReplacesItsOwn) {
    Testing::World world;
    world.WriteContent("models/barn.yaml", "solids: [{box: 2, color: olive}]");
    world.WriteContent("models/crate.yaml", "solids: [{box: 1, color: olive}]");
    world.WriteContent("scenes/yard.yaml", "objects: [{Mesh: {model: barn}}, {Mesh: {model: crate}}]");
    world.WriteContent("scenes/field.yaml", "objects: [{Mesh: {model: crate}}]");
    Scenes::LoadNow("yard");
    // Weak pointers, as a shared one held here would itself keep the models alive.
    const std::weak_ptr<const Model> barn = Model::Load("barn");
    const std::weak_ptr<const Model> crate = Model::Load("crate");

    // The yard's objects are still readable during the load that replaces them, so their models go at the next.
    for (const char* next : {"field", "field"}) {
        Scenes::Load(next);
        world.RunFrames(1);
    }
    EXPECT_TRUE(barn.expired());
    // The field shows the crate too, so the very same model must have lasted through both loads.
    // The barn can still be loaded afresh from its file.
    EXPECT_EQ(Model::Load("crate"), crate.lock());
    EXPECT_NE(Model::Load("barn"), nullptr);
}

// Faces sent nearest first let the depth test spare the device the shading of those that they hide; faces as far off,
// such as two in one place, keep their order, which decides between them where the depth buffer cannot.
TEST(Model, FacesAreOrderedNearestFirstAndThoseAsFarKeepTheirOrder) {
    Testing::World world;
    const auto model = Write(world, "pair", "solids: [{box: 1, at: [0, 0, 10]}, {box: 1, at: [0, 0, -10]}]");
    const auto trianglesOf = [](const std::vector<uint32_t>& indices) {
        std::vector<std::array<uint32_t, 3>> triangles;
        for (size_t i = 0; i < indices.size(); i += 3)
            triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
        return triangles;
    };
    // Both boxes have 36 indices, so each half of the list belongs to one box. The first eye is 2
    // m from the centre plane of the box at z -10, the second 4 m from that of the box at z 10.
    const size_t half = model->indices.size() / 2;
    for (const auto& [eye, nearFirst] : {std::pair{Vector3(0, 2, -12), false}, {Vector3(3, 0, 14), true}}) {
        SCOPED_TRACE(nearFirst ? "beside the box written first" : "beside the other");
        std::vector<uint32_t> ordered = model->indices;
        model->OrderNearestFirst(ordered, eye);
        auto sorted = trianglesOf(ordered), written = trianglesOf(model->indices);
        // The first box written is the one at z 10.
        const std::vector<uint32_t> nearer(model->indices.begin() + (nearFirst ? 0 : half),
                                           model->indices.begin() + (nearFirst ? half : 2 * half));
        EXPECT_TRUE(std::ranges::all_of(std::span(ordered).first(half), [&](uint32_t index) {
            return std::ranges::find(nearer, index) != nearer.end();
        })) << "the nearer box's faces come first";
        // Sorting both lists drops the order of the faces but not that of the corners within each,
        // so a lost, doubled or turned triangle would show.
        std::ranges::sort(sorted);
        std::ranges::sort(written);
        EXPECT_EQ(sorted, written) << "each face is sent once";
    }

    Model twice;
    for (int copy = 0; copy < 2; copy++) {
        for (Vector3 corner : {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5)})
            twice.vertices.push_back({corner});
    }
    // The copy with the higher indices comes first, so a sort that settled ties by index would
    // swap the two and fail.
    twice.indices = {3, 4, 5, 0, 1, 2};
    std::vector<uint32_t> ordered = twice.indices;
    twice.OrderNearestFirst(ordered, Vector3(0.0f));
    EXPECT_EQ(ordered, twice.indices);
}
