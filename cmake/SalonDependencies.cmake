# Every outside library, found once; see the dependency table in the README.
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(SDL2 REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
