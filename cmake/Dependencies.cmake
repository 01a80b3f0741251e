# Every third-party library comes from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

# lua-cjson and LPeg by their archives: their pkg-config files pull in PUC Lua.
find_library(LUA_CJSON_LIB NAMES liblua5.1-cjson.a REQUIRED)
find_library(LUA_LPEG_LIB NAMES liblua5.1-lpeg.a REQUIRED)
add_library(kestro_lua INTERFACE)
target_link_libraries(kestro_lua INTERFACE ${LUA_CJSON_LIB} ${LUA_LPEG_LIB} PkgConfig::LUAJIT)

find_library(HTTPLIB_LIB NAMES cpp-httplib REQUIRED)
add_library(kestro_httplib INTERFACE)
target_link_libraries(kestro_httplib INTERFACE ${HTTPLIB_LIB} OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB Threads::Threads)
target_compile_definitions(kestro_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT)

find_library(RECAST_LIB NAMES Recast REQUIRED)
find_library(DETOUR_LIB NAMES Detour REQUIRED)
find_library(DETOUR_CROWD_LIB NAMES DetourCrowd REQUIRED)
add_library(kestro_recast INTERFACE)
target_link_libraries(kestro_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_CROWD_LIB})
target_include_directories(kestro_recast SYSTEM INTERFACE /usr/include/recastnavigation)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
