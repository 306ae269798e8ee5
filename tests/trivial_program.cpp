// A program that does nothing, linked as final-value is: what it writes is what the C
// library and its start-up write by themselves, which the cases then allow final-value too.
int main()
{
    return 0;
}
