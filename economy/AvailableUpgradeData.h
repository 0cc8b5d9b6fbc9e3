#pragma once

#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"
#include "gamedata/vocabularies/GunsType.h"

namespace Veltrane::App {

// Whether a gun or skin can be bought or upgraded now (the marks of the equipment screens).
template <class T>
class AvailableUpgradeData {
public:
    AvailableUpgradeData(T type, bool isHaveUpdate, ::Veltrane::App::EquipmentStatusType equipmentStatusType)
        : Type(type), IsHaveUpdate(isHaveUpdate), EquipmentStatusType(equipmentStatusType) {}

    T Type;
    bool IsHaveUpdate = false;
    ::Veltrane::App::EquipmentStatusType EquipmentStatusType = ::Veltrane::App::EquipmentStatusType::NotAvailable;

    bool IsReadyForPurchasing() const {
        return IsHaveUpdate || EquipmentStatusType == ::Veltrane::App::EquipmentStatusType::AvailableForPurchase;
    }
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
