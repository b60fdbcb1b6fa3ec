#pragma once

#include "engine/content/Types.h"
#include "screens/dialogs/DialogButtons.h"
#include "toolkit/pools/SimplePool.h"

namespace GameCore {

/// The template of one kind of dialog element, with the pool of its instances. Content writes the template's path.
template <class T>
class DialogElementTemplateReference {
public:
    static DialogElementTemplateReference FromContent(const Engine::ContentNode& node) {
        DialogElementTemplateReference reference;
        reference._template = node.As<Engine::Ref<T>>();
        return reference;
    }

    /// Reset and active. Throws if there is no template.
    Engine::Ref<T> GetInstanceFromPool(const Engine::Ref<Engine::Transform>& parent = nullptr) {
        if (!_template) {
            throw std::logic_error(fmt::format("The dialog element collection does not provide a template for {}",
                                               Engine::PlainTypeName(typeid(T))));
        }
        const Engine::Ref<T> element = _pool.Get(_template);
        // Left inside its last, inactive dialog, a container would disable and so empty whatever is put into it.
        element->GetTransform()->SetParent(parent, false);
        element->ResetElement();
        element->GetObject()->SetActive(true);
        return element;
    }

private:
    Engine::Ref<T> _template;
    DunmarTools::SimplePool<T> _pool;
};

using DialogTextTemplateReference = DialogElementTemplateReference<UIDialogText>;
using DialogContainerTemplateReference = DialogElementTemplateReference<UIDialogContainer>;
using DialogButtonTemplateReference = DialogElementTemplateReference<UIDialogFinishButton>;
using DialogSpriteTemplateReference = DialogElementTemplateReference<UIDialogSprite>;
using DialogSpriteOutOfBordersTemplateReference = DialogElementTemplateReference<UIDialogSpriteOutOfBorders>;
using DialogParticlesTemplateReference = DialogElementTemplateReference<UIDialogParticles>;
using DialogContentButtonTemplateReference = DialogElementTemplateReference<UIDialogContentButton>;
using CurrencyConversionDialogTemplateReference = DialogElementTemplateReference<UIDialogCurrencyConversion>;

/// Everything that dialogs are built from.
class DialogElementCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<DialogElementCollection>& fields);

    DialogTextTemplateReference HeaderTemplate;
    DialogTextTemplateReference TextTemplate;
    DialogContainerTemplateReference ContainerTemplate;
    DialogContainerTemplateReference BackgroundTemplate;
    DialogContainerTemplateReference ButtonPanelTemplate;
    DialogButtonTemplateReference FinishButtonTemplate;
    DialogSpriteTemplateReference SpriteTemplate;
    DialogSpriteOutOfBordersTemplateReference SpriteOutOfBordersTemplate;
    DialogParticlesTemplateReference ParticlesTemplate;
    DialogContentButtonTemplateReference ContentButtonTemplate;
    CurrencyConversionDialogTemplateReference CurrencyConversionDialogTemplate;
};

}  // namespace GameCore
