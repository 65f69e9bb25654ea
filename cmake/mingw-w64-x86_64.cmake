# Cross-building the core and zid-cli for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# thread model, for std::thread), linked statically so the programs run on their own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZID_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZID_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZID_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZID_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZID_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# No Qt for Windows here: the desktop program and the PDF print-out are left out.
set(ZID_WITH_QT OFF CACHE BOOL "" FORCE)
# localtime_r and gmtime_r, as the C library of the other systems has them.
# GCC 12 warns of overlapping copies inside std::string at -O2 and above where there are
# none (GCC bug 105329), in this compiler only.
set(CMAKE_CXX_FLAGS_INIT "-D_POSIX_THREAD_SAFE_FUNCTIONS -Wno-restrict")
set(CMAKE_C_FLAGS_INIT "-D_POSIX_THREAD_SAFE_FUNCTIONS")
