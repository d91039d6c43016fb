// Built into the program on WebAssembly only: a pointer to f that the link must keep, and f with it.
// There the linker drops an unused function however it is told of it, and Emscripten's optimiser drops
// what no export or table reaches; f is neither exported nor called, only reachable from here.
int f();

__attribute__((used)) int (*newmain_keeps_f)() = f;
