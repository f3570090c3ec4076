# Every package here comes from Debian; scripts/install-deps.sh installs them. Only packages that a
# target links are required: a library joins this list with its first user.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets SerialPort PrintSupport Multimedia Test)
find_package(PkgConfig REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

# firebird-dev ships neither a CMake nor a pkg-config file.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
  IMPORTED_LOCATION ${FIREBIRD_CLIENT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})

# Where the embedded engine, its plugins and its character sets live.
set(FIREBIRD_HOME /usr/lib/x86_64-linux-gnu/firebird/3.0 CACHE PATH "Firebird engine folder")
