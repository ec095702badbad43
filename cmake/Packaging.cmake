# Installing Ostrel the way a Linux distribution does, and packing it as a Debian
# package with CPack:
#
#   cmake -S . -B build-package -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
#   cmake --build build-package --target ostrel_packaged
#   (cd build-package && cpack -G DEB)
#
# or simply `bash scripts/package`. The package's version is the project's
# (project(VERSION ...) in the top CMakeLists.txt); nothing here repeats it.
#
# Installed, relative to the prefix (/usr in the package):
#   bin/ostrel, bin/ostrel-sim                       (src/app, src/sim)
#   share/applications/io.github.ostrel.Ostrel.desktop and the hicolor icons (src/app)
#   share/metainfo/io.github.ostrel.Ostrel.metainfo.xml
#   share/man/man1/ostrel.1.gz, ostrel-sim.1.gz
#   share/doc/ostrel/copyright, changelog.gz
#   share/ostrel/examples/*.ostrel                   (every file of examples/)
#   share/ostrel/translations/*.qm                   (see "Translations" below)

if(NOT UNIX OR APPLE OR EMSCRIPTEN OR NOT TARGET ostrel)
  return()  # the freedesktop layout below is that of Linux desktops
endif()

include(GNUInstallDirs)

# The AppStream component ID, which the desktop entry's file name follows.
set(OSTREL_APP_ID io.github.ostrel.Ostrel)
set(OSTREL_HOMEPAGE "https://github.com/ostrel/ostrel")
# packaging/screenshot.png (the window after the default run, taken under Xvfb),
# as the repository serves it.
set(OSTREL_SCREENSHOT_URL
    "https://raw.githubusercontent.com/ostrel/ostrel/main/packaging/screenshot.png")
set(OSTREL_MAINTAINER "The Ostrel developers <ostrel@users.noreply.github.com>")
# The day the version of project() was released: the AppStream release entry
# and the package's changelog carry it. Update it with the version.
set(OSTREL_RELEASE_DATE 2026-12-16)

set(OSTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ostrel)
set(OSTREL_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/ostrel/examples)
set(OSTREL_TRANSLATIONS_DIR ${CMAKE_INSTALL_DATADIR}/ostrel/translations)

set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

find_program(GZIP_PROGRAM gzip REQUIRED)
execute_process(COMMAND date -u -R -d "${OSTREL_RELEASE_DATE}"
                OUTPUT_VARIABLE OSTREL_RELEASE_DATE_RFC5322
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

configure_file(${packaging_src}/${OSTREL_APP_ID}.metainfo.xml.in
               ${packaging_out}/${OSTREL_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging_src}/copyright.in ${packaging_out}/copyright @ONLY)
configure_file(${packaging_src}/changelog.in ${packaging_out}/changelog @ONLY)

# Manual pages and the changelog are installed compressed, without a time stamp
# in the gzip header, so that the same sources give the same package.
set(compressed)
foreach(source IN ITEMS ${packaging_src}/ostrel.1 ${packaging_src}/ostrel-sim.1
                        ${packaging_out}/changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${packaging_out}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${GZIP_PROGRAM} -9nf ${copy}
                     DEPENDS ${source}
                     COMMENT "Compressing ${name}"
                     VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(ostrel_package_docs ALL DEPENDS ${compressed})

install(FILES ${packaging_out}/gz/ostrel.1.gz ${packaging_out}/gz/ostrel-sim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_out}/${OSTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_out}/copyright ${packaging_out}/gz/changelog.gz
        DESTINATION ${OSTREL_DOC_DIR})

# Example parameter files: whatever examples/ holds when the project is configured
# (and again at build time, should a file be added or removed).
file(GLOB OSTREL_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.ostrel)
if(OSTREL_EXAMPLES)
  install(FILES ${OSTREL_EXAMPLES} DESTINATION ${OSTREL_EXAMPLES_DIR})
endif()

# Translations. Whoever builds the .qm files installs them themselves, to
#   ${CMAKE_INSTALL_DATADIR}/ostrel/translations   (OSTREL_TRANSLATIONS_DIR here)
# and names the target that builds them in a global property, for example
#   set_property(GLOBAL APPEND PROPERTY OSTREL_PACKAGED_TARGETS ostrel_translations)
# so that ostrel_packaged below builds them before CPack installs them. Any other
# target whose output an install() rule picks up is named the same way.
add_custom_target(ostrel_packaged)
add_dependencies(ostrel_packaged ostrel ostrel-sim ostrel_package_docs)
get_property(extra_packaged GLOBAL PROPERTY OSTREL_PACKAGED_TARGETS)
foreach(target IN LISTS extra_packaged)
  add_dependencies(ostrel_packaged ${target})
endforeach()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VENDOR "the Ostrel developers")
set(CPACK_PACKAGE_CONTACT "${OSTREL_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${OSTREL_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching simulator of the finite-horizon LQ regulator")
set(CPACK_PACKAGE_DESCRIPTION
    "Ostrel simulates the finite-horizon linear-quadratic regulator of a
second-order, single-input linear plant, for teaching. Enter the plant, the
model the regulator is designed on, the weights of the performance index and
the horizon, choose stabilisation of the state or of the output or tracking
of a reference function, and press Start: the Riccati equation is integrated
backward over the horizon, then the closed loop runs in real time in four
live plots, with impulse, step and random disturbances on demand.

The package holds the Qt window ostrel and the headless driver ostrel-sim,
which runs the same simulation from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME ostrel)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OSTREL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_HOMEPAGE}")
# Dependencies are computed by dpkg-shlibdeps from the linked libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
