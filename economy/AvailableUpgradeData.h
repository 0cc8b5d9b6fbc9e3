/*
 * Holds, per gun or character, an update flag and an equipment status, and answers from the two
 * whether the item's cell should be marked. Code that handles both kinds of item works through the
 * interface, while code that needs to know which item it has reads Type from the template. The
 * flag and status can change later through the setters or CopyFrom, and readiness is worked out
 * from them on each call, so it cannot go stale.
 */
#pragma once

#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"
#include "gamedata/vocabularies/GunsType.h"

namespace Veltrane::App {

// The availability of one item, whatever its kind: whether its cell offers an action that costs
// currency now.
class IAvailableUpgradeData {
public:
    virtual ~IAvailableUpgradeData() = default;
    virtual bool IsReadyForPurchasing() const = 0;
    virtual bool GetIsHaveUpdate() const = 0;
    virtual void SetIsHaveUpdate(bool isHaveUpdate) = 0;
    virtual ::Veltrane::App::EquipmentStatusType GetEquipmentStatusType() const = 0;
    virtual void SetEquipmentStatusType(::Veltrane::App::EquipmentStatusType equipmentStatusType) = 0;
};

// Whether a gun or skin can be bought or upgraded now (the marks of the equipment screens).
template <class T>
class AvailableUpgradeData : public IAvailableUpgradeData {
public:
    AvailableUpgradeData(T type, bool isHaveUpdate, ::Veltrane::App::EquipmentStatusType equipmentStatusType)
        : Type(type), IsHaveUpdate(isHaveUpdate), EquipmentStatusType(equipmentStatusType) {}

    // Not reachable through the interface, which has no accessor for it.
    T Type;
    bool IsHaveUpdate = false;
    ::Veltrane::App::EquipmentStatusType EquipmentStatusType = ::Veltrane::App::EquipmentStatusType::NotAvailable;

    // Either reason is enough. A Bought gun with an update gives true, an Applied one without an
    // update gives false.
    bool IsReadyForPurchasing() const override {
        // The enum needs its full path because the member of the same name hides it inside this
        // class.
        return IsHaveUpdate || EquipmentStatusType == ::Veltrane::App::EquipmentStatusType::AvailableForPurchase;
    }
    bool GetIsHaveUpdate() const override { return IsHaveUpdate; }
    void SetIsHaveUpdate(bool isHaveUpdate) override { IsHaveUpdate = isHaveUpdate; }
    ::Veltrane::App::EquipmentStatusType GetEquipmentStatusType() const override { return EquipmentStatusType; }
    void SetEquipmentStatusType(::Veltrane::App::EquipmentStatusType equipmentStatusType) override {
        EquipmentStatusType = equipmentStatusType;
    }
    // Takes over the state only. Type stays, so the target still describes its own item.
    void CopyFrom(const AvailableUpgradeData& other) {
        IsHaveUpdate = other.IsHaveUpdate;
        EquipmentStatusType = other.EquipmentStatusType;
    }
};

class GunAvailableUpgradeData final : public AvailableUpgradeData<GunsType> {
public:
    using AvailableUpgradeData::AvailableUpgradeData;
};

class CharacterAvailableUpgradeData final : public AvailableUpgradeData<CharacterType> {
public:
    using AvailableUpgradeData::AvailableUpgradeData;
};

} // namespace Veltrane::App
