# Install rules and packages: on Linux the desktop integration and a Debian package, for
# Windows an installer and a portable zip; the translation template and the checks that
# prove them. Included from the top-level CMakeLists.txt.

# --- What every package says of itself ---------------------------------------------

set(CPACK_PACKAGE_NAME tamberly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tamberly developers")
set(CPACK_PACKAGE_CONTACT "The tamberly developers <tamberly@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop front end for the Android SDK's package tool")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAMBERLY_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)

# --- Windows: installer and portable zip (cpack, in the windows build) ---------------------

set(TAMBERLY_WINDOWS_RESOURCES ${PROJECT_SOURCE_DIR}/resources/windows)

# Windows users expect text files with CR LF line ends and a .txt name.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${TAMBERLY_WINDOWS_RESOURCES}/README.txt.in ${PROJECT_BINARY_DIR}/windows/README.txt
               @ONLY NEWLINE_STYLE CRLF)

# The program folder holds the program and its licence; the zip adds the readme.
install(TARGETS tamberly RUNTIME DESTINATION . COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/windows/LICENSE.txt DESTINATION . COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/windows/README.txt DESTINATION . COMPONENT portable)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt)
# Read by resources/windows/NSIS.template.in, which takes the place of CPack's own.
list(PREPEND CMAKE_MODULE_PATH ${TAMBERLY_WINDOWS_RESOURCES})
set(CPACK_TAMBERLY_ICON ${PROJECT_SOURCE_DIR}/resources/ic_launcher.ico)
set(CPACK_TAMBERLY_SHORTCUT_NAME "SDK Manager")
set(CPACK_TAMBERLY_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(CPACK_TAMBERLY_BUILD_DIR ${PROJECT_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${TAMBERLY_WINDOWS_RESOURCES}/CPackGenerators.cmake)

include(CPack)

if(BUILD_TESTING AND CMAKE_CROSSCOMPILING)
    # The installer as a user runs it, under Wine: install, start, uninstall, nothing left.
    add_test(NAME windows_installer
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-installer.sh
                     ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(windows_installer PROPERTIES
        RUN_SERIAL TRUE TIMEOUT 1200)
endif()

else()

# --- Linux: install rules and the Debian package (cpack -G DEB) -----------------------------

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

set(TAMBERLY_APP_ID io.github.tamberly.tamberly)
set(TAMBERLY_LINUX_RESOURCES ${PROJECT_SOURCE_DIR}/resources/linux)
set(TAMBERLY_LINUX_BUILD ${PROJECT_BINARY_DIR}/linux)

install(TARGETS tamberly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian's hardened linking (dpkg-buildflags with hardening=+all): relocations read-only
# before the program runs.
target_link_options(tamberly PRIVATE LINKER:-z,relro LINKER:-z,now)

tamberly_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${TAMBERLY_LINUX_BUILD}/changelog)

configure_file(${TAMBERLY_LINUX_RESOURCES}/${TAMBERLY_APP_ID}.metainfo.xml.in
               ${TAMBERLY_LINUX_BUILD}/${TAMBERLY_APP_ID}.metainfo.xml @ONLY)
configure_file(${TAMBERLY_LINUX_RESOURCES}/tamberly.1 ${TAMBERLY_LINUX_BUILD}/tamberly.1 @ONLY)

# Debian's machine-readable copyright file, around the text of LICENSE: the MIT licence
# asks for it to travel with every copy, and Debian keeps it there.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE tamberly_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${tamberly_license}")
set(TAMBERLY_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^MIT License\n+Copyright[^\n]*\n+" "" tamberly_license "${tamberly_license}")
string(REGEX REPLACE "\n+$" "" tamberly_license "${tamberly_license}")
string(REGEX REPLACE "\n\n" "\n.\n" tamberly_license "${tamberly_license}")
string(REPLACE "\n" "\n " TAMBERLY_LICENSE_TEXT " ${tamberly_license}")
configure_file(${TAMBERLY_LINUX_RESOURCES}/copyright.in ${TAMBERLY_LINUX_BUILD}/copyright @ONLY)

install(FILES ${TAMBERLY_LINUX_RESOURCES}/${TAMBERLY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAMBERLY_LINUX_BUILD}/${TAMBERLY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/rsrc/ic_launcher.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/192x192/apps
        RENAME ${TAMBERLY_APP_ID}.png)
install(FILES ${TAMBERLY_LINUX_BUILD}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the manual page and the changelog compressed; gzip -n keeps the result
# byte-for-byte stable.
find_program(TAMBERLY_GZIP gzip)
if(TAMBERLY_GZIP)
    foreach(name tamberly.1 changelog)
        add_custom_command(
            OUTPUT ${TAMBERLY_LINUX_BUILD}/${name}.gz
            COMMAND ${TAMBERLY_GZIP} -9 -n -c ${TAMBERLY_LINUX_BUILD}/${name}
                    > ${TAMBERLY_LINUX_BUILD}/${name}.gz
            DEPENDS ${TAMBERLY_LINUX_BUILD}/${name}
            VERBATIM)
    endforeach()
    add_custom_target(tamberly_compressed_docs ALL
        DEPENDS ${TAMBERLY_LINUX_BUILD}/tamberly.1.gz ${TAMBERLY_LINUX_BUILD}/changelog.gz)
    install(FILES ${TAMBERLY_LINUX_BUILD}/tamberly.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${TAMBERLY_LINUX_BUILD}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
    install(FILES ${TAMBERLY_LINUX_BUILD}/tamberly.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${TAMBERLY_LINUX_BUILD}/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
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

# --- Checks ------------------------------------------------------------------------

# The same script the Windows build compiles, configured the same way, so that it can
# be compiled here with the MinGW resource compiler.
set(TAMBERLY_ICO ${PROJECT_SOURCE_DIR}/resources/ic_launcher.ico)
configure_file(${PROJECT_SOURCE_DIR}/resources/tamberly.rc.in
               ${PROJECT_BINARY_DIR}/windows-resource/tamberly.rc @ONLY)

if(BUILD_TESTING)
    # Labelled apart: they need desktop and cross tools that the unit tests do not.
    add_test(NAME package_deb
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-package.sh ${PROJECT_BINARY_DIR}
                     ${PROJECT_VERSION})
    set_tests_properties(package_deb PROPERTIES
        LABELS packaging TIMEOUT 600)
    add_test(NAME windows_resource
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-resource.sh
                     ${PROJECT_BINARY_DIR}/windows-resource/tamberly.rc ${TAMBERLY_ICO}
                     ${PROJECT_VERSION})
    # 77 is what the script returns when there is no MinGW resource compiler.
    set_tests_properties(windows_resource PROPERTIES
        LABELS packaging TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()

endif()
