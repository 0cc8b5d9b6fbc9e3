#include "platform/base/Log.h"

int main() {
    Platform::Log::Info("mossgate");
    return 0;
}
