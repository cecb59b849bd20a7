// beadline-window: the game in its window, which `beadline` (or `beadline play`) hands the
// process over to. Kept apart so that the headless commands never load the window's video,
// font and audio libraries.
#include <string>
#include <vector>

#include "platform/native/mbedtls_crypto.h"
#include "sdl/desktop_main.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for every thread. The threads that paint a screen's pictures side by side would
    // each get a heap of their own, which keeps the pages of what they painted long after the
    // pictures are uploaded and freed (over a megabyte for the three of them).
    mallopt(M_ARENA_MAX, 1);
#endif
    platform::InstallMbedTlsCrypto();  // the preference store's cipher
    return app::RunDesktop(std::vector<std::string>(argv + 1, argv + argc));
}
