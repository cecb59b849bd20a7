# Warning flags shared by every target we own.
add_library(beadline_warnings INTERFACE)
target_compile_options(beadline_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wconversion -Wno-sign-conversion -Wcast-align -Wnull-dereference -Wimplicit-fallthrough
  # Results must not depend on whether the compiler fuses multiply-adds.
  -ffp-contract=off)
if(BEADLINE_WERROR)
  target_compile_options(beadline_warnings INTERFACE -Werror)
endif()
