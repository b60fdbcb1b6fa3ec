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

private:
    void DropUnused(const Ref<Scene>&, LoadMode mode) {
        if (mode != LoadMode::Single) return;
        std::erase_if(models, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
};

Static<Library> library;

/// The map that describes the whole file, or one of its parts.
ContentNode FindDescription(const ContentNode& path, const ContentNode& file, const std::string& part) {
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

Model ReadModel(const ContentNode& path, const std::string& livery) {
    const size_t dot = path.Text().find('.');
    const std::string fileName = path.Text().substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : path.Text().substr(dot + 1);
    const ContentNode file = Content::ReadYaml(Content::Resolve(path.WithText(fileName), "models", ".yaml"));
    const ContentNode description = FindDescription(path, file, part);

    SolidReader reader(fileName, {livery});
    Model model = reader.ReadList(description.Require("solids"));
    model.path = path.Text();
    model.material = description["material"].Or(file["material"].Text());
    for (const ContentNode& dent : description["blendShapes"].Items()) model.blendShapes.push_back(ReadDent(dent));
    const auto formOf = [&](Model form) {
        form.path = model.path;
        form.material = model.material;
        form.blendShapes = model.blendShapes;
        return std::make_shared<const Model>(std::move(form));
    };
    if (reader.CanCoarsen()) {
        model.coarse =
            formOf(SolidReader(fileName, {livery}, SolidReader::Form::Coarse).ReadList(description["solids"]));
    }
    // A far form written in the file is read as any far form is: the models that it includes come in their far forms.
    // Where the whole form has a coarse one, so has the far form, for where both are wanted.
    const ContentNode written = description["far"];
    if (written || reader.CanBeFar()) {
        const ContentNode farSolids = written ? written : description["solids"];
        SolidReader farReader(fileName, {livery}, SolidReader::Form::Far);
        Model far = farReader.ReadList(farSolids);
        if (reader.CanCoarsen() || farReader.CanCoarsen()) {
            far.coarse = formOf(SolidReader(fileName, {livery}, SolidReader::Form::FarCoarse).ReadList(farSolids));
        }
        model.far = formOf(std::move(far));
    }
    return model;
}

void LoadWholeFile(const std::string& name) {
    const ContentNode file = Content::ReadYaml(fmt::format("models/{}.yaml", name));
    for (const auto& part : file["parts"].Entries()) Model::Load(fmt::format("{}.{}", name, part.key.Text()));
    if (file["solids"] || !file["parts"]) Model::Load(name);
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
