# Desktop integration, the Debian package, the translation template and the checks
# that prove them. Included from the top-level CMakeLists.txt on Linux-like systems.
include(GNUInstallDirs)

set(TAMBERLY_APP_ID io.github.tamberly.tamberly)
set(TAMBERLY_LINUX_RESOURCES ${PROJECT_SOURCE_DIR}/resources/linux)

# --- Desktop files ---------------------------------------------------------------

configure_file(${TAMBERLY_LINUX_RESOURCES}/${TAMBERLY_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/linux/${TAMBERLY_APP_ID}.metainfo.xml @ONLY)

install(FILES ${TAMBERLY_LINUX_RESOURCES}/${TAMBERLY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/linux/${TAMBERLY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/rsrc/ic_launcher.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/192x192/apps
        RENAME ${TAMBERLY_APP_ID}.png)
# The MIT licence asks for its text to travel with every copy; Debian keeps it there.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Debian wants manual pages compressed; gzip -n keeps the result byte-for-byte stable.
find_program(TAMBERLY_GZIP gzip)
if(TAMBERLY_GZIP)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/linux/tamberly.1.gz
        COMMAND ${TAMBERLY_GZIP} -9 -n -c ${TAMBERLY_LINUX_RESOURCES}/tamberly.1
                > ${PROJECT_BINARY_DIR}/linux/tamberly.1.gz
        DEPENDS ${TAMBERLY_LINUX_RESOURCES}/tamberly.1
        VERBATIM)
    add_custom_target(tamberly_manpage ALL DEPENDS ${PROJECT_BINARY_DIR}/linux/tamberly.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/linux/tamberly.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    install(FILES ${TAMBERLY_LINUX_RESOURCES}/tamberly.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# --- Debian package (cpack -G DEB) -----------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamberly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tamberly developers")
set(CPACK_PACKAGE_CONTACT "The tamberly developers <tamberly@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop front end for the Android SDK's package tool")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAMBERLY_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps works out the library packages from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description; CPack puts the summary above it and indents it as dpkg wants.
set(CPACK_PACKAGE_DESCRIPTION "tamberly lists the packages of an Android SDK, installed and available, as a
tree with a check box for each, and installs or removes the ones you tick by
running the SDK's own sdkmanager. It supports the classic sdkmanager as well
as the command-line tools of 2026.")

include(CPack)

# --- Translation template ----------------------------------------------------------

# Qt's own lupdate first: /usr/bin/lupdate may be qtchooser, which picks whatever Qt
# it is told to.
get_target_property(tamberly_qmake Qt5::qmake IMPORTED_LOCATION)
get_filename_component(tamberly_qt_bindir "${tamberly_qmake}" DIRECTORY)
find_program(TAMBERLY_LUPDATE NAMES lupdate lupdate-qt5 HINTS ${tamberly_qt_bindir} NO_DEFAULT_PATH)
find_program(TAMBERLY_LUPDATE NAMES lupdate lupdate-qt5)
if(TAMBERLY_LUPDATE)
    add_custom_target(lupdate
        COMMAND ${TAMBERLY_LUPDATE} -no-obsolete -locations relative
                ${PROJECT_SOURCE_DIR}/src -ts ${PROJECT_SOURCE_DIR}/translations/tamberly.ts
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Writing the translation template translations/tamberly.ts"
        VERBATIM)
endif()

# --- Checks ------------------------------------------------------------------------

# The same script the Windows build compiles, configured the same way, so that it can
# be compiled here with the MinGW resource compiler.
set(TAMBERLY_ICO ${PROJECT_SOURCE_DIR}/resources/ic_launcher.ico)
configure_file(${PROJECT_SOURCE_DIR}/resources/tamberly.rc.in
               ${PROJECT_BINARY_DIR}/windows-resource/tamberly.rc @ONLY)

if(BUILD_TESTING)
    # Labelled apart: they need desktop and cross tools that the unit tests do not.
    add_test(NAME package_deb
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-package.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(package_deb PROPERTIES
        LABELS packaging TIMEOUT 600)
    add_test(NAME windows_resource
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-resource.sh
                     ${PROJECT_BINARY_DIR}/windows-resource/tamberly.rc ${TAMBERLY_ICO})
    # 77 is what the script returns when there is no MinGW resource compiler.
    set_tests_properties(windows_resource PROPERTIES
        LABELS packaging TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
