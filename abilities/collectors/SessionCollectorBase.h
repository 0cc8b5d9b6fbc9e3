#pragma once

#include "abilities/collectors/ISessionCollector.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App::Abilities {

class SessionAbilitiesController;

// What every collector shares: its type, the grade records, the upgrade report and the texts.
class SessionCollectorBase : public ISessionCollector {
public:
    explicit SessionCollectorBase(::Veltrane::App::AbilityType type) : _type(type) {}
    SessionCollectorBase(const SessionCollectorBase&) = delete;
    SessionCollectorBase& operator=(const SessionCollectorBase&) = delete;

    ::Veltrane::App::AbilityType AbilityType() const { return _type; }

    Platform::Lifetime& Subscriptions() override { return _subscriptions; }
    bool IsValidCollector(::Veltrane::App::AbilityType abilityType) const override { return abilityType == _type; }
    std::string GetDescription(::Veltrane::App::AbilityType abilityType, int32_t grade) override;
    void Debug(const IAbilityController& abilityController, bool withDescription) override;
    void Dispose() override { _subscriptions.End(); }

protected:
    enum class MissingText { Configs, Settings };

    // Keeps the shared sources and follows the owner's upgrade reports.
    void Attach(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                SessionAbilitiesController& sessionAbilitiesController);

    // The own record of that grade; none throws ArgumentException "Can't find configs for " (or
    // "settings") and the type's text.
    template <class T>
    const T& Settings(int32_t grade, MissingText text) const {
        const auto* record = dynamic_cast<const T*>(_sessionUpgradeAbilitiesConfig->GetAbilitySettings(_type, grade));
        if (record == nullptr) {
            throw Platform::ArgumentException((text == MissingText::Configs ? "Can't find configs for " : "Can't find settings for ") +
                                              ConfigLookup::KeyText(_type));
        }
        return *record;
    }

    // "<color=#{0}>...{1}...</color>" with the label colour and the value.
    std::string Label(std::string_view format, const Platform::FormatArg& value) const;

    // Applies the record of the ability's grade once to the current values.
    virtual void Update(const IAbilityController& ability) = 0;
    virtual std::vector<SessionParam> DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) = 0;
    virtual std::string DebugText(const IAbilityController& ability) = 0;

    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;

private:
    void OnAbilityUpgraded(::Veltrane::App::AbilityType abilityType);
    void OnAbilityDebug(::Veltrane::App::AbilityType abilityType);

    ::Veltrane::App::AbilityType _type;
    SessionAbilitiesController* _sessionAbilitiesController = nullptr;
    Platform::Lifetime _subscriptions;
};

// The members every collector class declares (its constructor, labels and the three steps).
#define MG_SESSION_COLLECTOR_BODY(Class)                                                                            \
public:                                                                                                             \
    MG_TYPE_NAME(Class, "Veltrane.App.Abilities");                                                                  \
    Class();                                                                                                        \
    SessionParameters GetParameters() override;                                                                     \
                                                                                                                    \
protected:                                                                                                          \
    void Update(const IAbilityController& ability) override;                                                        \
    std::vector<SessionParam> DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) override; \
    std::string DebugText(const IAbilityController& ability) override;                                              \
                                                                                                                    \
public:

// A booster cooldown that would come to 0 or less gets this instead.
inline constexpr float MinimalBoosterCooldown = 0.5f;
inline float BoosterCooldown(float cooldown) { return cooldown > 0.0f ? cooldown : MinimalBoosterCooldown; }

// trunc(value x share): a float product made whole toward zero.
inline int32_t TruncProduct(float share, int32_t value) { return static_cast<int32_t>(share * static_cast<float>(value)); }

} // namespace Veltrane::App::Abilities
