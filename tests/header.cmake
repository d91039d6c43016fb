# The greeting header's contract with whoever includes it: it stands alone under every standard that
# it supports, may be included twice, and compiles without a warning under the strictest that a
# parent project may ask of gcc or clang, even where the caller ignores what f returns (these fail the
# build); and it adds nothing to its includer but f and its include guard (greeting.header_adds_f_alone).

include(header/strict_warnings.cmake)
foreach(standard 11 14 17 20 23)
    add_library(newmain_header_check_cxx${standard} OBJECT header/header_check.cpp)
    target_link_libraries(newmain_header_check_cxx${standard} PRIVATE newmain::greeting)
    target_compile_options(newmain_header_check_cxx${standard} PRIVATE ${newmain_strict_warnings})
    set_target_properties(newmain_header_check_cxx${standard} PROPERTIES
        CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF COMPILE_WARNING_AS_ERROR ON)
endforeach()
# Two of clang-tidy 14's checks crash reading libstdc++ 12's headers as C++2b (the tidy lane); the same
# source is read under every other standard.
set_target_properties(newmain_header_check_cxx23 PROPERTIES CXX_CLANG_TIDY "")
# Names that a leaked using-directive or macro would take stay the includer's own, with every compiler.
add_library(newmain_header_adds_nothing OBJECT header/header_adds_nothing.cpp)
target_link_libraries(newmain_header_adds_nothing PRIVATE newmain::greeting)
target_compile_options(newmain_header_adds_nothing PRIVATE ${newmain_strict_warnings})
set_target_properties(newmain_header_adds_nothing PROPERTIES COMPILE_WARNING_AS_ERROR ON)

# All that it adds, compared with what <cstdio> adds alone: macros and pragmas, as this build's compiler
# preprocesses them, and declarations, as clang prints them back; and the same check of a known-bad
# header (subjects/known_bad_greeting), which must fail it for each of the three. Its include guard is
# named for the project and the header, so that no other program's can be the same. Natively only: the
# header holds nothing of any target's.
string(REPLACE ";" "$<SEMICOLON>" compiler "${CMAKE_CXX_COMPILER}")
string(TOUPPER ${PROJECT_NAME}_FILE_H guard)
set(header_check ${CMAKE_COMMAND} "-DCOMPILER=${compiler}" -DCLANG=${NEWMAIN_CLANGXX} -DGUARD=${guard})
newmain_check(greeting.header_adds_f_alone NEEDS NEWMAIN_CLANGXX LEFT_TO "${header_left_to}"
    COMMAND ${header_check} -DINCLUDE=${PROJECT_SOURCE_DIR}/include
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/header_adds_f_alone -P ${scripts}/check_header.cmake
    KNOWN_BAD "adds the macros '#define FILE_H ?;#define NEWMAIN_KNOWN_BAD_LEAK ?'.* leaves a #pragma: .* declares '[^']*using namespace std[^']*int helper\\(\\)"
        -DINCLUDE=${CMAKE_CURRENT_SOURCE_DIR}/subjects/known_bad_greeting
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/header_adds_f_alone.known_bad)
