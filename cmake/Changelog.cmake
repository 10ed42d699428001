# CHANGELOG.md is the one record of what each release brings. Its released sections (not
# "Unreleased") become the release notes of the AppStream metainfo and the Debian changelog.
#
#   tamberly_read_changelog(<CHANGELOG.md> <debian changelog to write>)
#
# sets, in the caller's scope:
#   TAMBERLY_METAINFO_RELEASES  the <release> elements, newest first
#   TAMBERLY_RELEASE_VERSION    version of the newest release
#   TAMBERLY_RELEASE_DATE       its date, YYYY-MM-DD
# and writes the Debian changelog. Expects the shape of keepachangelog.com:
#   ## [1.0.0] - 2026-12-22
#   ### Added
#   - An entry, which may go on
#     over indented lines.

# Markdown characters that would upset CMake's lists stand in for themselves as control
# characters while the text is taken apart.
string(ASCII 1 _tamberly_semicolon)
string(ASCII 2 _tamberly_open_bracket)
string(ASCII 3 _tamberly_close_bracket)

function(_tamberly_plain_text text out)
    # Links keep their text, code and emphasis marks go.
    string(REGEX REPLACE "${_tamberly_open_bracket}([^${_tamberly_close_bracket}]*)${_tamberly_close_bracket}\\([^)]*\\)"
           "\\1" text "${text}")
    string(REPLACE "`" "" text "${text}")
    string(REPLACE "**" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_tamberly_restore text out)
    string(REPLACE "${_tamberly_semicolon}" ";" text "${text}")
    string(REPLACE "${_tamberly_open_bracket}" "[" text "${text}")
    string(REPLACE "${_tamberly_close_bracket}" "]" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_tamberly_xml text out)
    _tamberly_restore("${text}" text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Words of text as lines of at most 79 columns: the first starts with first, the others
# with indent (Debian's changelog wants lines under 80 columns).
function(_tamberly_wrap text first indent out)
    string(REGEX MATCHALL "[^ ]+" words "${text}")
    set(result "")
    set(line "${first}")
    set(fresh TRUE)
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" width)
        if(fresh)
            string(APPEND line "${word}")
            set(fresh FALSE)
        elseif(width GREATER 79)
            string(APPEND result "${line}\n")
            set(line "${indent}${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND result "${line}\n")
    _tamberly_restore("${result}" result)
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Day of the week of an ISO date, as RFC 2822 writes it (Sakamoto's method).
function(_tamberly_rfc2822_date iso out)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekdays ${weekday} weekday)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET months ${index} month)
    set(${out} "${weekday}, ${CMAKE_MATCH_3} ${month} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(tamberly_read_changelog changelog debian_changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    file(READ "${changelog}" text)
    string(REPLACE ";" "${_tamberly_semicolon}" text "${text}")
    string(REPLACE "[" "${_tamberly_open_bracket}" text "${text}")
    string(REPLACE "]" "${_tamberly_close_bracket}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    # An end marker closes the last entry and release.
    list(APPEND lines "## END")

    set(metainfo "")
    set(debian "")
    set(newest_version "")
    set(newest_date "")
    set(version "")
    set(entry "")
    set(heading_open FALSE)
    set(release_regex "^## ${_tamberly_open_bracket}([0-9][^${_tamberly_close_bracket}]*)${_tamberly_close_bracket} - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")

    foreach(line IN LISTS lines)
        # An entry ends at a blank line, the next entry or the next heading.
        if(NOT entry STREQUAL "" AND NOT line MATCHES "^  +[^ ]")
            _tamberly_plain_text("${entry}" entry)
            _tamberly_xml("${entry}" item)
            string(APPEND metainfo "          <li>${item}</li>\n")
            _tamberly_wrap("${entry}" "    - " "      " wrapped)
            string(APPEND debian "${wrapped}")
            set(entry "")
        endif()
        if(line MATCHES "^##")
            if(heading_open)
                string(APPEND metainfo "        </ul>\n")
                set(heading_open FALSE)
            endif()
        endif()
        if(line MATCHES "^## " AND NOT version STREQUAL "")
            _tamberly_rfc2822_date("${date}" rfc_date)
            string(APPEND metainfo "      </description>\n    </release>\n")
            string(APPEND debian "\n -- ${CPACK_PACKAGE_CONTACT}  ${rfc_date}\n\n")
            set(version "")
        endif()

        if(line MATCHES "${release_regex}")
            set(version "${CMAKE_MATCH_1}")
            set(date "${CMAKE_MATCH_2}")
            if(newest_version STREQUAL "")
                set(newest_version "${version}")
                set(newest_date "${date}")
            endif()
            string(APPEND metainfo "    <release version=\"${version}\" date=\"${date}\">\n"
                                   "      <description>\n")
            string(APPEND debian "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n")
        elseif(version STREQUAL "")
            # Outside a released section: the title, the preamble, "Unreleased", links.
        elseif(line MATCHES "^### (.+)$")
            _tamberly_xml("${CMAKE_MATCH_1}" heading)
            string(APPEND metainfo "        <p>${heading}</p>\n        <ul>\n")
            set(heading_open TRUE)
            _tamberly_restore("${CMAKE_MATCH_1}" heading)
            string(APPEND debian "  * ${heading}:\n")
        elseif(line MATCHES "^- (.+)$")
            set(entry "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  +([^ ].*)$" AND NOT entry STREQUAL "")
            string(APPEND entry " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^${_tamberly_open_bracket}[^${_tamberly_close_bracket}]+${_tamberly_close_bracket}: ")
            # The link definitions at the end.
        elseif(NOT line STREQUAL "")
            _tamberly_restore("${line}" line)
            message(FATAL_ERROR "${changelog}: cannot read this line of release ${version} "
                "(its entries are \"- \" lines under \"### \" headings): ${line}")
        endif()
    endforeach()

    if(newest_version STREQUAL "")
        message(FATAL_ERROR "${changelog} records no release")
    endif()
    string(REGEX REPLACE "\n+$" "\n" debian "${debian}")
    file(WRITE "${debian_changelog}" "${debian}")
    set(TAMBERLY_METAINFO_RELEASES "${metainfo}" PARENT_SCOPE)
    set(TAMBERLY_RELEASE_VERSION "${newest_version}" PARENT_SCOPE)
    set(TAMBERLY_RELEASE_DATE "${newest_date}" PARENT_SCOPE)
endfunction()
