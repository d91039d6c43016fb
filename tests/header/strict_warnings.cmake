# The strictest warnings that a project using f may ask of gcc or clang, which the greeting header must
# pass: newmain_strict_warnings, for target_compile_options.
set(newmain_strict_warnings
    "$<$<CXX_COMPILER_ID:GNU>:-Wall;-Wextra;-Wpedantic;-Wmissing-declarations>"
    "$<$<CXX_COMPILER_ID:Clang,AppleClang>:-Weverything;-Wno-c++98-compat>")
