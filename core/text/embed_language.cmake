# Writes the shipped language file into a C++ source as the built-in English texts:
# cmake -DIN=vrt58m.lng -DOUT=english_texts.cpp -P embed_language.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.tmp"
  "// Generated from ${IN} at build time; do not edit.\n"
  "#include <cstddef>\n"
  "namespace zid {\n"
  "extern const unsigned char kBuiltinLanguageFile[];\n"
  "extern const std::size_t kBuiltinLanguageFileSize;\n"
  "const unsigned char kBuiltinLanguageFile[] = {\n${bytes}0};\n"
  "const std::size_t kBuiltinLanguageFileSize = ${size};\n"
  "}  // namespace zid\n")
file(RENAME "${OUT}.tmp" "${OUT}")
