#include <set>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"
#include "engine/render/models/Livery.h"
#include "engine/render/models/Model.h"
#include "engine/render/models/SolidReader.h"
#include "engine/scene/Scenes.h"

namespace Engine {

namespace {

/// The models read so far, by path and livery; one that is still being read is there but empty. A scene that replaces
/// the others lets go of those that nothing shows or holds any more, so that a level's own models leave with it.
class Library : public Receiver {
public:
    Library() { Scenes::OnLoaded().Subscribe(this, &Library::DropUnused); }

    std::map<std::pair<std::string, std::string>, std::shared_ptr<const Model>> models;
    std::set<std::pair<std::string, std::string>> farForms;  ///< whose far forms are being read

private:
    void DropUnused(const Ref<Scene>&, LoadMode mode) {
        if (mode != LoadMode::Single) return;
        std::erase_if(models, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
};

Static<Library> library;

/// The map that describes the whole file, or one of its parts.
ContentNode FindDescription(const ContentNode& path, const ContentNode& file, const std::string& part) {
    // Something else saved under a model's name (a picture, a list) is no model at all, as one cut short is not.
    if (!file.IsMap()) throw DamagedFile(fmt::format("{}: expected a map of solids or parts", file.Where()));
    file.AllowKeys({"material", "solids", "far", "parts", "blendShapes"});
    if (part.empty()) {
        if (!file["solids"]) path.Fail(fmt::format("'{}' has only parts: name one after a dot", path.Text()));
        return file;
    }

    const ContentNode found = file["parts"][part];
    if (!found) {
        std::vector<std::string> names;
        for (const auto& entry : file["parts"].Entries()) names.push_back(entry.key.Text());
        path.FailUnknown("part", part, names);
    }
    if (found.IsList()) return found.WithEntries({{found.WithText("solids"), found}});
    found.AllowKeys({"material", "solids", "far", "blendShapes"});
    return found;
}

Model::Dent ReadDent(const ContentNode& node) {
    node.AllowKeys({"at", "radius", "move", "stain"});
    return {node["at"].Or(Zero), node.Require("radius").As<float>(), node["move"].Or(Zero),
            node["stain"] ? Livery{}.Paint(node["stain"]) : Color::Clear};
}

/// What a model's path names: the file's name, and the map that describes the model.
struct Described {
    std::string fileName;
    ContentNode file;
    ContentNode description;
};

Described Describe(const ContentNode& path) {
    const size_t dot = path.Text().find('.');
    const std::string fileName = path.Text().substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : path.Text().substr(dot + 1);
    const ContentNode file = Content::ReadYaml(Content::ResolveRequired(path.WithText(fileName), "models", ".yaml"));
    return {fileName, file, FindDescription(path, file, part)};
}

/// The path, material and blend shapes that every form of a model shares.
Model Dressed(Model form, const ContentNode& path, const Described& described) {
    form.path = path.Text();
    form.material = described.description["material"].Or(described.file["material"].Text());
    for (const ContentNode& dent : described.description["blendShapes"].Items()) {
        form.blendShapes.push_back(ReadDent(dent));
    }
    return form;
}

/// A far form written in the file is read as any far form is: the models that it includes come in their far forms.
/// Where the whole form has a coarse one, so has the far form, for where both are wanted.
std::shared_ptr<const Model> ReadFar(const ContentNode& path, const std::string& livery, bool wholeCoarsens) {
    const Described described = Describe(path);
    const ContentNode written = described.description["far"];
    const ContentNode solids = written ? written : described.description["solids"];
    // A far form that includes its own model would ask for itself while it is read.
    const auto [reading, isNew] = library->farForms.emplace(path.Text(), livery);
    if (!isNew) solids.Fail(fmt::format("the model '{}' includes itself", path.Text()));
    try {
        SolidReader reader(described.fileName, {livery}, SolidReader::Form::Far);
        Model far = Dressed(reader.ReadList(solids), path, described);
        if (wholeCoarsens || reader.CanCoarsen()) {
            far.coarse = std::make_shared<const Model>(
                Dressed(SolidReader(described.fileName, {livery}, SolidReader::Form::FarCoarse).ReadList(solids), path,
                        described));
        }
        library->farForms.erase(reading);
        return std::make_shared<const Model>(std::move(far));
    } catch (...) {
        library->farForms.erase(reading);
        throw;
    }
}

Model ReadModel(const ContentNode& path, const std::string& livery) {
    const Described described = Describe(path);
    const ContentNode solids = described.description.Require("solids");
    SolidReader reader(described.fileName, {livery});
    Model model = Dressed(reader.ReadList(solids), path, described);
    if (reader.CanCoarsen()) {
        model.coarse = std::make_shared<const Model>(Dressed(
            SolidReader(described.fileName, {livery}, SolidReader::Form::Coarse).ReadList(solids), path, described));
    }
    // Only what a level-of-detail group with far forms holds is drawn far off: the file is read again for the far form
    // when that first asks for it.
    if (described.description["far"] || reader.CanBeFar()) {
        model.SetFar([path, livery, coarsens = reader.CanCoarsen()] { return ReadFar(path, livery, coarsens); });
    }
    return model;
}

void LoadWholeFile(const std::string& name) {
    const ContentNode file = Content::ReadYaml(fmt::format("models/{}.yaml", name));
    // With their far forms, which are otherwise read only when a unit first asks for one.
    for (const auto& part : file["parts"].Entries()) Model::Load(fmt::format("{}.{}", name, part.key.Text()))->Far();
    if (file["solids"] || !file["parts"]) Model::Load(name)->Far();
}

REGISTER_CONTENT("models", ".yaml", LoadWholeFile);

}  // namespace

std::shared_ptr<const Model> Model::Load(const std::string& path, const std::string& livery) {
    return FromContent(ContentNode::At("models", 0).WithText(path), livery);
}

std::shared_ptr<const Model> Model::FromContent(const ContentNode& path, const std::string& livery) {
    auto& loaded = library->models;
    const auto [entry, isNew] = loaded.try_emplace({path.Text(), livery});
    if (!isNew && !entry->second) path.Fail(fmt::format("the model '{}' includes itself", path.Text()));
    if (!isNew) return entry->second;
    try {
        return entry->second = std::make_shared<Model>(ReadModel(path, livery));
    } catch (...) {
        loaded.erase(entry);
        throw;
    }
}

}  // namespace Engine
