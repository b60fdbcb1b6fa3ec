/*
 * Registers the set of dialog templates as a data asset and ties each content key to the template
 * reference of the same name, from whose pool dialogs then draw their elements.
 */
#include "screens/dialogs/DialogElementCollection.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(DialogElementCollection, Engine::DataAsset);

void DialogElementCollection::Describe(Engine::Fields<DialogElementCollection>& fields) {
    // GetInstanceFromPool throws for a reference without a template, but names the element type
    // and not the key: HeaderTemplate and TextTemplate give the same message.
    fields.Add("HeaderTemplate", &DialogElementCollection::HeaderTemplate)
        .Add("TextTemplate", &DialogElementCollection::TextTemplate)
        .Add("ContainerTemplate", &DialogElementCollection::ContainerTemplate)
        .Add("BackgroundTemplate", &DialogElementCollection::BackgroundTemplate)
        .Add("ButtonPanelTemplate", &DialogElementCollection::ButtonPanelTemplate)
        .Add("FinishButtonTemplate", &DialogElementCollection::FinishButtonTemplate)
        .Add("SpriteTemplate", &DialogElementCollection::SpriteTemplate)
        .Add("SpriteOutOfBordersTemplate", &DialogElementCollection::SpriteOutOfBordersTemplate)
        .Add("ParticlesTemplate", &DialogElementCollection::ParticlesTemplate)
        .Add("ContentButtonTemplate", &DialogElementCollection::ContentButtonTemplate)
        .Add("CurrencyConversionDialogTemplate", &DialogElementCollection::CurrencyConversionDialogTemplate);
}

}  // namespace GameCore
