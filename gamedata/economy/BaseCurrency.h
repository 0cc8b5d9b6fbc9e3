/*
 * Defines the saved form of the currencies: a base with a name and an observable amount, and one
 * final subclass per kind. The kind's constructor writes its key into the saved name, while Name()
 * on a kind answers from the constant. A loaded name therefore cannot change which currency an
 * entry stands for.
 */
#pragma once

#include "gamedata/economy/ICurrency.h"
#include "platform/base/DateTime.h"
#include "platform/base/TypeName.h"
#include "platform/json/Json.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltrane::App {

// The saved entry of one currency kind; each kind is a subclass saved under its "$type".
class BaseCurrency : public ICurrency {
public:
    MG_TYPE_NAME(BaseCurrency, "Veltrane.App");
    static constexpr std::string_view ReactiveDecimalType = "Platform.ReactiveProperty<Decimal>, Platform";

    BaseCurrency() = default;
    explicit BaseCurrency(Platform::Decimal value) : _value(value) {}
    // Copies the current amount into a property of its own, so the two entries do not share one
    // and later changes to either stay separate.
    BaseCurrency(const BaseCurrency& other) : _savedName(other._savedName), _value(other._value.Value()) {}
    BaseCurrency& operator=(const BaseCurrency& other) {
        _savedName = other._savedName;
        // Goes through the property's setter and keeps this entry's property object, so references
        // obtained from Value() remain valid.
        _value.Value(other._value.Value());
        return *this;
    }

    // A kind's key, whatever a file held.
    std::string_view Name() const override { return _savedName; }
    Platform::ReactiveProperty<Platform::Decimal>& Value() override { return _value; }
    const Platform::ReactiveProperty<Platform::Decimal>& Value() const { return _value; }

    // The seven kinds; nothing else is read from a file.
    static const Platform::Json::TypeRegistry<BaseCurrency>& JsonTypes();

    MG_JSON_FRIEND;
    // These member names are the keys in the save file. The amount is declared there under
    // ReactiveDecimalType.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Platform::Json::Field("Name", &BaseCurrency::_savedName),
                               Platform::Json::Field("Value", &BaseCurrency::_value).TypeName(ReactiveDecimalType));
    }

protected:
    // Loading may overwrite this text, but the kinds override Name() and ignore it.
    std::string _savedName;

private:
    Platform::ReactiveProperty<Platform::Decimal> _value{Platform::Decimal()};
};

// The kinds without fields of their own differ only by their key.
#define MG_CURRENCY_KIND(Class, Key)                                                            \
    class Class final : public BaseCurrency {                                                   \
    public:                                                                                     \
        MG_TYPE_NAME(Class, "Veltrane.App");                                                    \
        static constexpr std::string_view KeyText = Key;                                        \
        Class() { _savedName = KeyText; }                                                       \
        explicit Class(Platform::Decimal value) : BaseCurrency(value) { _savedName = KeyText; } \
        std::string_view Name() const override { return KeyText; }                              \
    }

// The key text is both the answer of Name() and the saved name. It is assigned in the constructor
// body because a derived class cannot initialise a base member in its own initialiser list.
MG_CURRENCY_KIND(CoinsCurrency, "coins");
MG_CURRENCY_KIND(DiamondsCurrency, "diamonds");
MG_CURRENCY_KIND(ExperienceCurrency, "experience");
MG_CURRENCY_KIND(ScrollsCurrency, "scrolls");
MG_CURRENCY_KIND(RevivesCurrency, "revives");
MG_CURRENCY_KIND(PlayerExperienceCurrency, "player_experience");

#undef MG_CURRENCY_KIND

// Energy also remembers its restore clock.
class EnergyCurrency final : public BaseCurrency {
public:
    MG_TYPE_NAME(EnergyCurrency, "Veltrane.App");
    static constexpr std::string_view KeyText = "energy";

    EnergyCurrency() { _savedName = KeyText; }
    explicit EnergyCurrency(Platform::Decimal value) : BaseCurrency(value) { _savedName = KeyText; }
    std::string_view Name() const override { return KeyText; }

    // When the last energy point was spent or restored (UTC).
    Platform::DateTime LastLifeLostTime;
    bool IsInfinityLives = false;

    MG_JSON_FRIEND;
    // Joins the base's fields with its own. This member hides the base's JsonMembers, so without
    // the join the name and amount would be missing from a saved energy entry.
    static constexpr auto JsonMembers() {
        return std::tuple_cat(Platform::Json::Access::Members<BaseCurrency>(),
                              std::make_tuple(Platform::Json::Field("LastLifeLostTime", &EnergyCurrency::LastLifeLostTime),
                                              Platform::Json::Field("IsInfinityLives", &EnergyCurrency::IsInfinityLives)));
    }
};

} // namespace Veltrane::App
