# Every dependency is a Debian package; nothing is downloaded at build time.
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
# mbed TLS's crypto library (Debian's libmbedtls-dev ships no CMake or pkg-config file).
find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto)
if(NOT MBEDTLS_INCLUDE_DIR OR NOT MBEDCRYPTO_LIBRARY)
  message(FATAL_ERROR "mbed TLS's crypto library not found (Debian: libmbedtls-dev)")
endif()
add_library(MbedTLS::Crypto UNKNOWN IMPORTED)
set_target_properties(MbedTLS::Crypto PROPERTIES IMPORTED_LOCATION ${MBEDCRYPTO_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${MBEDTLS_INCLUDE_DIR})
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

if(BEADLINE_BUILD_SDL)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  find_package(Fontconfig REQUIRED)
endif()

if(BEADLINE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The tests check the preference records against OpenSSL, a second implementation.
  find_package(OpenSSL REQUIRED)
endif()
if(BEADLINE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  find_package(box2d REQUIRED)
endif()
