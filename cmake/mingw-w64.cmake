# Cross-compiling for Windows with Debian's mingw-w64 compilers (the POSIX thread model, for std::thread and
# std::mutex). QUORLEX_WINDOWS_ARCH chooses the target: x86_64 (default) or i686.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT QUORLEX_WINDOWS_ARCH)
  set(QUORLEX_WINDOWS_ARCH "$ENV{QUORLEX_WINDOWS_ARCH}")
endif()
if(NOT QUORLEX_WINDOWS_ARCH)
  set(QUORLEX_WINDOWS_ARCH x86_64)
endif()
# try_compile projects read this file again; pass the choice on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORLEX_WINDOWS_ARCH)
set(CMAKE_SYSTEM_PROCESSOR ${QUORLEX_WINDOWS_ARCH})

set(triple ${QUORLEX_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
