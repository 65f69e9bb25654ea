# GoogleTest built from Debian's sources with the cross-compiler.
set(ZID_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (libgtest-dev)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZID_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(zid-core-tests ${ZID_CORE_TEST_SOURCES} core/win_files_test.cpp)
target_link_libraries(zid-core-tests PRIVATE zidcore gtest gtest_main)
target_compile_definitions(zid-core-tests PRIVATE ZID_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
zid_copy_language_file(zid-core-tests)

# The link runs over the simulated radio's line in memory; the holders of a port are
# found in /proc, which is not there.
add_executable(zid-link-tests ${ZID_LINK_TEST_SOURCES} link/win_serial_test.cpp)
target_link_libraries(zid-link-tests PRIVATE zidcore zidsim gtest gtest_main)
