#include <cstdio>

int main()
{
    std::puts("Quorla");
    return 0;
}
