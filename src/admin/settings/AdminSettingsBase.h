#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/observable/Properties.h"
#include "ui/observable/PropertyActions.h"

namespace Template::AdminSettings {

class AdminSettingsCollection;

using PropertyActionsPtr = std::shared_ptr<ObservableProperties::IPropertyActions>;

/// Offers a fixed list of testers' settings, each bound to something in the game, to a collection while it is enabled.
class AdminSettingsBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminSettingsBase>& fields);

    /// Built on the first read, and the same for the component's life.
    const std::vector<PropertyActionsPtr>& PropertyActions();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Reads each initial value from the game as it is now, and binds the listener that applies a change to it.
    virtual std::vector<PropertyActionsPtr> GetAdminSettings() = 0;

    /// A property named and grouped as the list shows it, bound to what applies a change to the game.
    template <class TProperty>
    static PropertyActionsPtr Bind(std::shared_ptr<TProperty> property,
                                   typename ObservableProperties::PropertyActions<TProperty>::Listener apply) {
        return std::make_shared<ObservableProperties::PropertyActions<TProperty>>(std::move(property),
                                                                                  std::move(apply));
    }
    static ObservableProperties::ViewData NameAndGroup(std::string name, std::string group) {
        return {ObservableProperties::NamePropertyViewData{std::move(name)},
                ObservableProperties::GroupPropertyViewData{std::move(group)}};
    }
    static PropertyActionsPtr Bool(std::string key, std::string name, std::string group, bool value,
                                   std::function<void(bool)> apply);
    /// Unbounded where a bound is none.
    static PropertyActionsPtr Float(std::string key, std::string name, std::string group, float value,
                                    std::function<void(float)> apply, std::optional<float> min = std::nullopt,
                                    std::optional<float> max = std::nullopt);
    static PropertyActionsPtr Int(std::string key, std::string name, std::string group, int value,
                                  std::function<void(int)> apply);

private:
    Engine::Ref<AdminSettingsCollection> _adminSettingsCollection;
    std::vector<PropertyActionsPtr> _propertyActionsCache;
    bool _built = false;
};

}  // namespace Template::AdminSettings
