# Every external library the project links, found once here.
find_package(PkgConfig REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
if(VYR_BUILD_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
if(VYR_BUILD_BENCH)
    find_package(benchmark CONFIG REQUIRED)
endif()

# 3D and 2D physics. Bullet's own CMake config is broken; its pkg-config file is not.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d CONFIG REQUIRED)

# Recast/Detour ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
    find_library(${lib}_LIBRARY ${lib} REQUIRED)
    add_library(recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(recast::${lib} PROPERTIES IMPORTED_LOCATION ${${lib}_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
set_property(TARGET recast::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES recast::Detour)

# Rendering: OpenGL entry points through libepoxy; images and fonts through stb.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Downloads; the local test server.
find_package(CURL REQUIRED)
if(VYR_BUILD_TESTS)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
