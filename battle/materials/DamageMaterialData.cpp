/*
 * Copies a pair of materials and remembers the colour each copy starts with, so that Reset can
 * undo a later tint. A material that is null stays null in the copy and is skipped by Reset.
 */
#include "battle/materials/DamageMaterialData.h"

namespace Veltrane::App::Scenes::Game {

DamageMaterialData DamageMaterialData::CopyOf(const DamageMaterialData& from) {
    DamageMaterialData copy;
    if (from.BodyMaterial) {
        copy.BodyMaterial = from.BodyMaterial->Copy();
        copy._bodyColor = copy.BodyMaterial->GetColor(ColorProperty);
    }
    if (from.ClothesMaterial) {
        copy.ClothesMaterial = from.ClothesMaterial->Copy();
        copy._clothesColor = copy.ClothesMaterial->GetColor(ColorProperty);
    }
    return copy;
}

// Meant for results of CopyOf: a pair built directly from two materials still has zero vectors as
// its remembered colours.
void DamageMaterialData::Reset() {
    if (BodyMaterial) {
        BodyMaterial->SetColor(ColorProperty, _bodyColor);
    }
    if (ClothesMaterial) {
        ClothesMaterial->SetColor(ColorProperty, _clothesColor);
    }
}

} // namespace Veltrane::App::Scenes::Game
