# cpack -G ZIP in the Windows build: zid-cli.exe with its language files, the help pages and
# a short text on using it on Windows, in one folder that needs nothing installed.
install(FILES res/vrt58m.lng res/windows/README-Windows.txt DESTINATION .)
zid_install_languages(.)
install(DIRECTORY res/help DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "zid-cli")
set(CPACK_PACKAGE_VENDOR "ZID")
set(CPACK_PACKAGE_FILE_NAME "zid-cli-${PROJECT_VERSION}-windows-x64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
