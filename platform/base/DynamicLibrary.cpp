#include "platform/base/DynamicLibrary.h"

#include <dlfcn.h>

namespace Platform {

bool DynamicLibrary::Open(const char* file) {
    _file = file;
    // Local: its symbols must not stand in for those of libraries loaded after it.
    _handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (_handle == nullptr) {
        const char* why = dlerror();
        _error = why ? why : _file + ": unknown error";
        return false;
    }
    return true;
}

void* DynamicLibrary::Find(const char* name) {
    if (_handle == nullptr) {
        return nullptr;
    }
    void* found = dlsym(_handle, name);
    if (found == nullptr) {
        _error = std::string(name) + " not found in " + _file;
    }
    return found;
}

} // namespace Platform
