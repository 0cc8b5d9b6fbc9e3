#include "platform/base/Exceptions.h"

#include "platform/base/TypeName.h"

#include <cxxabi.h>

namespace Platform {

std::string Describe(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

std::string ExceptionTypeName(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()) : std::string();
    }
}

} // namespace Platform
