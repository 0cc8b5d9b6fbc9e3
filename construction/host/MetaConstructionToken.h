#pragma once

#include "core/app/SceneToken.h"
#include "platform/base/EnumInfo.h"

namespace Veltrane::Meta {

enum class MetaConstructionTokenType : int { Close = 0 };

// The host scene's result token: Close is its only end.
class MetaConstructionToken final : public Core::SceneTokenOf<MetaConstructionTokenType> {
public:
    MG_TYPE_NAME(MetaConstructionToken, "Veltrane.Meta");
    using Type = MetaConstructionTokenType;
};

MG_ENUM_NAMED(MetaConstructionTokenType, "Type", Close);

} // namespace Veltrane::Meta
