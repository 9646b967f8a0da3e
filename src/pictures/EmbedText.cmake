# Writes a C++ source defining the bytes of a text file as a string_view:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DSYMBOL=NAME -P EmbedText.cmake
# The bytes are written as a character array (no string literal, whose length compilers limit),
# followed by a terminating zero that the view leaves out.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REPLACE "'\\x0a'," "'\\x0a',\n" bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}
  "// Generated from ${name} by EmbedText.cmake at build time; do not edit.\n"
  "#include <string_view>\n\nnamespace wavco {\n\nnamespace {\n"
  "constexpr char Bytes[] = {\n${bytes}'\\0'};\n}  // namespace\n\n"
  "extern const std::string_view ${SYMBOL}{Bytes, ${size}};\n\n}  // namespace wavco\n")
