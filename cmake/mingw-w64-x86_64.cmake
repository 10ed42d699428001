# Cross-compiles for 64-bit Windows with Debian's mingw-w64 against the static
# Qt that scripts/windows-qt.sh builds.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
#
# The Qt prefix is found where scripts/windows-qt.sh puts it; set
# TAMBERLY_QT_PREFIX (a CMake variable or an environment variable) to use
# another one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAMBERLY_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model: the default win32 one of mingw g++ 12 lacks
# std::thread and std::mutex, and Qt was built with the posix one.
set(CMAKE_C_COMPILER ${TAMBERLY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMBERLY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMBERLY_MINGW_TRIPLE}-windres)

if(NOT TAMBERLY_QT_PREFIX)
    if(DEFINED ENV{TAMBERLY_QT_PREFIX})
        set(TAMBERLY_QT_PREFIX "$ENV{TAMBERLY_QT_PREFIX}")
    elseif(DEFINED ENV{TAMBERLY_CACHE})
        set(TAMBERLY_QT_PREFIX "$ENV{TAMBERLY_CACHE}/qt5-mingw-static")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(TAMBERLY_QT_PREFIX "$ENV{XDG_CACHE_HOME}/tamberly/qt5-mingw-static")
    else()
        set(TAMBERLY_QT_PREFIX "$ENV{HOME}/.cache/tamberly/qt5-mingw-static")
    endif()
endif()
# try_compile projects re-read this file without the caller's -D options.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAMBERLY_QT_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${TAMBERLY_QT_PREFIX}" /usr/${TAMBERLY_MINGW_TRIPLE})
# Build tools run here; libraries, headers and Qt's CMake packages must come
# from the Windows side only, never from the Linux Qt.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link libstdc++, libgcc and winpthread in too, so the .exe needs no DLLs
# beyond those Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
