// beadline-window: the game in its window, which `beadline` (or `beadline play`) hands the
// process over to. Kept apart so that the headless commands never load the window's video,
// font and audio libraries.
#include <string>
#include <vector>

#include "platform/native/mbedtls_crypto.h"
#include "sdl/desktop_main.h"

int main(int argc, char** argv) {
    platform::InstallMbedTlsCrypto();  // the preference store's cipher
    return app::RunDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
