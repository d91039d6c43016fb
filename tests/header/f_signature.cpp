// f's signature alone, as the greeting header defines it: compiled for a target whose C library is not
// at hand, to learn the name that its compiler gives f.
int f()
{
    return 0;
}
