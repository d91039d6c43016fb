# Read by CMake after its settings for clang when Emscripten builds C++: this Emscripten's system
# libraries were built for full link-time optimisation, against which CMake's thin one fails.
set(CMAKE_CXX_COMPILE_OPTIONS_IPO -flto)
