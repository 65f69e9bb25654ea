# GoogleTest built from Debian's sources with the cross-compiler.
set(ZID_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (libgtest-dev)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZID_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(zid-core-tests
  core/test_support.cpp
  core/language_test.cpp
  core/radio_image_test.cpp
  core/model_tables_test.cpp
  core/frequency_test.cpp
  core/tone_test.cpp
  core/configuration_test.cpp
  core/adopt_test.cpp
  core/channel_store_test.cpp
  core/data_file_test.cpp
  core/win_files_test.cpp
  core/settings_test.cpp
  core/channels_test.cpp
  core/channel_grid_model_test.cpp
  core/channel_csv_test.cpp
  core/char_filter_test.cpp
  core/features_test.cpp
  core/settings_text_test.cpp
  core/feature_grid_test.cpp
  core/records_test.cpp
  core/backups_test.cpp
  core/diff_test.cpp
  core/image_history_test.cpp
  core/function_port_test.cpp
  core/channel_lists_test.cpp
  core/test_frequency_test.cpp
  core/two_tone_test.cpp
  core/dtmf_test.cpp
  core/zendral_test.cpp
  core/emergency_test.cpp
  core/ost_test.cpp
  core/embedded_message_test.cpp
  core/print_plan_test.cpp
  core/print_page_test.cpp
)
target_link_libraries(zid-core-tests PRIVATE zidcore gtest gtest_main)
target_compile_definitions(zid-core-tests PRIVATE ZID_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
zid_copy_language_file(zid-core-tests)

# The link runs over the simulated radio's line in memory; the holders of a port are
# found in /proc, which is not there.
add_executable(zid-link-tests
  core/test_support.cpp
  link/link_support.cpp
  link/protocol_test.cpp
  link/transfer_test.cpp
  link/prewrite_test.cpp
  link/pty_test.cpp
  link/sim_line_test.cpp
  link/fuzz_test.cpp
  link/sim_sample_test.cpp
  link/test_mode_test.cpp
  link/memory_map_test.cpp
  link/after_transfer_test.cpp
  link/fleet_test.cpp
  link/win_serial_test.cpp
)
target_link_libraries(zid-link-tests PRIVATE zidcore zidsim gtest gtest_main)
