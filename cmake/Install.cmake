# The installed game and its Debian package, and the build tree laid out like an install, so a
# program run from either finds its data the same way: bin/vyrcity reads
# share/vyrcity/assets beside it (GNUInstallDirs names both folders).
include(GNUInstallDirs)

foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
        message(FATAL_ERROR "${dir} must be relative to the prefix: the program finds its data "
                            "from where it lies, so an install can move")
    endif()
endforeach()
set(VYR_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vyrcity/assets)
file(RELATIVE_PATH vyr_data_from_program /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${VYR_INSTALL_DATA_DIR})
# The source tree's data serves only a program run from this build's own output folder.
target_compile_definitions(vyr_app PRIVATE VYR_ASSETS_BESIDE_PROGRAM="${vyr_data_from_program}"
                           VYR_BUILD_PROGRAM_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                           VYR_SOURCE_ASSETS="${VYR_ASSET_DIR}")

# The build tree's copy of the data, file by file: a build copies only what changed.
set(vyr_build_data ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${vyr_data_from_program})
cmake_path(NORMAL_PATH vyr_build_data)
file(GLOB_RECURSE vyr_data_files CONFIGURE_DEPENDS RELATIVE ${VYR_ASSET_DIR} ${VYR_ASSET_DIR}/*)
set(vyr_data_copies)
foreach(file ${vyr_data_files})
    add_custom_command(OUTPUT ${vyr_build_data}/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${VYR_ASSET_DIR}/${file}
                               ${vyr_build_data}/${file}
                       DEPENDS ${VYR_ASSET_DIR}/${file} VERBATIM)
    list(APPEND vyr_data_copies ${vyr_build_data}/${file})
endforeach()
# A file gone from the source tree goes from the copy too (the glob above reconfigures then).
file(GLOB_RECURSE vyr_stale_copies RELATIVE ${vyr_build_data} ${vyr_build_data}/*)
list(REMOVE_ITEM vyr_stale_copies ${vyr_data_files})
if(vyr_stale_copies)
    list(TRANSFORM vyr_stale_copies PREPEND ${vyr_build_data}/)
    file(REMOVE ${vyr_stale_copies})
endif()
add_custom_target(vyr_data ALL DEPENDS ${vyr_data_copies})
add_dependencies(vyrcity vyr_data)

# The icon, painted at the build into the hicolor theme's sizes.
set(VYR_ICON_SIZES 16 32 48 64 128 256)
set(vyr_icon_root ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/icons/hicolor)
add_executable(vyr_icon_maker ${PROJECT_SOURCE_DIR}/packaging/IconMaker.cpp)
target_link_libraries(vyr_icon_maker PRIVATE vyr_render)
set(vyr_icons)
foreach(size ${VYR_ICON_SIZES})
    list(APPEND vyr_icons ${vyr_icon_root}/${size}x${size}/apps/vyrcity.png)
endforeach()
add_custom_command(OUTPUT ${vyr_icons} COMMAND vyr_icon_maker ${vyr_icon_root} ${VYR_ICON_SIZES}
                   DEPENDS vyr_icon_maker VERBATIM)
add_custom_target(vyr_icons ALL DEPENDS ${vyr_icons})

install(TARGETS vyrcity RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VYR_ASSET_DIR}/ DESTINATION ${VYR_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vyrcity.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${vyr_icon_root}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# cpack -G DEB: the same install under /usr, its library dependencies read by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vyrcity)
set(CPACK_PACKAGE_VENDOR "Vyr City developers")
set(CPACK_PACKAGE_CONTACT "Vyr City developers <vyrcity@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "open-world action game in an island city")
set(CPACK_PACKAGE_DESCRIPTION
    "Missions in a small island city with traffic, pedestrians and police, played on foot or in "
    "cars, a tank, bikes, a helicopter and an airplane with a full flight model.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vyrcity)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
