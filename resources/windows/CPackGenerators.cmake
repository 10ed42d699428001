# Read by CPack once per generator: the installer puts only the program and its licence in
# the program folder; the portable zip carries its readme as well.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_TAMBERLY_BUILD_DIR};tamberly;program;/")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_TAMBERLY_BUILD_DIR};tamberly;program;/;${CPACK_TAMBERLY_BUILD_DIR};tamberly;portable;/")
endif()
