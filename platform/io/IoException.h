#pragma once

#include "platform/base/Exceptions.h"

namespace Platform {

// A file-system operation failed (the message names the path and the reason).
class IoException : public Exception {
public:
    using Exception::Exception;
};

} // namespace Platform
