#pragma once
// The engine's cryptographic primitives over mbed TLS's crypto library (libmbedcrypto): a small
// library with no start-up work of its own, so a program that only reads its preferences pays
// for nothing it does not use.
#include <memory>

#include "engine/crypto.h"

namespace platform {

std::shared_ptr<engine::Crypto> MakeMbedTlsCrypto();

/// Installs MakeMbedTlsCrypto() as the process-wide primitives (engine::SetCrypto). Every front
/// end, tool and test program that touches the preference store calls it before the first use.
void InstallMbedTlsCrypto();

}  // namespace platform
