// Every test program links the native primitives, as the game's front ends do.
#include "platform/native/mbedtls_crypto.h"

namespace {
[[maybe_unused]] const bool installed = (platform::InstallMbedTlsCrypto(), true);
}
