// An empty program, built as newmain is but for f: the system calls that it makes for a start are
// those that any program makes there, against which newmain's own are compared; and its main, which
// takes the arguments as newmain's does and ignores them, is what newmain's must be made of.
int main(int /*argc*/, char** /*argv*/)
{
    return 0;
}
