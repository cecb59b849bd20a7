# Warning flags shared by every target we own.
add_library(beadline_warnings INTERFACE)
target_compile_options(beadline_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wconversion -Wno-sign-conversion -Wcast-align -Wimplicit-fallthrough
  # GCC's null-dereference analysis follows inlining: at -O3 it flags paths through the
  # standard library and gtest that cannot happen, so optimised builds leave it out.
  $<$<NOT:$<CONFIG:Release>>:-Wnull-dereference>
  # Results must not depend on whether the compiler fuses multiply-adds.
  -ffp-contract=off)
if(BEADLINE_WERROR)
  target_compile_options(beadline_warnings INTERFACE -Werror)
endif()
# GCC 12 reports impossible overlaps inside std::string's inlined copies at -O3 (its bug 105651);
# the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(beadline_warnings INTERFACE -Wno-restrict)
endif()
