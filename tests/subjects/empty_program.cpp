// An empty program, built as newmain is but for f: the system calls that it makes for a start are
// those that any program makes there, against which newmain's own are compared.
int main()
{
    return 0;
}
