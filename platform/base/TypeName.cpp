/*
 * Turns a compiler's mangled type name into readable C++ text, freeing the malloc'd buffer that
 * the ABI call returns.
 */
#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Platform {

std::string Demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangledName);
}

} // namespace Platform
