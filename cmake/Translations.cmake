# The translation template, translations/tamberly.ts, made from the sources by Qt's lupdate
# (Debian's qttools5-dev-tools): `cmake --build <dir> --target lupdate` writes it, and the
# test translations fails when a text of the sources is missing from it.

# Qt's own lupdate first: /usr/bin/lupdate may be qtchooser, which picks whatever Qt
# it is told to.
get_target_property(tamberly_qmake Qt5::qmake IMPORTED_LOCATION)
get_filename_component(tamberly_qt_bindir "${tamberly_qmake}" DIRECTORY)
find_program(TAMBERLY_LUPDATE NAMES lupdate lupdate-qt5 HINTS ${tamberly_qt_bindir} NO_DEFAULT_PATH)
find_program(TAMBERLY_LUPDATE NAMES lupdate lupdate-qt5)
set(TAMBERLY_TRANSLATION_TEMPLATE ${PROJECT_SOURCE_DIR}/translations/tamberly.ts)
if(TAMBERLY_LUPDATE)
    add_custom_target(lupdate
        COMMAND ${TAMBERLY_LUPDATE} -no-obsolete -locations relative
                ${PROJECT_SOURCE_DIR}/src -ts ${TAMBERLY_TRANSLATION_TEMPLATE}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Writing the translation template translations/tamberly.ts"
        VERBATIM)
endif()
