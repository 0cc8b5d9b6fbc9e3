#pragma once

#include "platform/base/Exceptions.h"

#include <string>

namespace Platform {

// A cipher or random-source failure: a key of the wrong size, a cipher text without its IV,
// a wrong key or damaged data (bad padding).
class CryptographicException : public Exception {
public:
    using Exception::Exception;
};

// A bad argument that names the parameter it came through ("cipherText").
class CryptoArgumentException : public ArgumentException {
public:
    CryptoArgumentException(const std::string& message, std::string paramName, std::exception_ptr inner = nullptr)
        : ArgumentException(message, std::move(inner)), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Platform
