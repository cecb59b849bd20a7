#pragma once
// The engine's cryptographic primitives over OpenSSL's libcrypto.
#include <memory>

#include "engine/crypto.h"

namespace platform {

std::shared_ptr<engine::Crypto> MakeOpenSslCrypto();

/// Installs MakeOpenSslCrypto() as the process-wide primitives (engine::SetCrypto). Every front
/// end, tool and test program that touches the preference store calls it before the first use.
void InstallOpenSslCrypto();

}  // namespace platform
