#include <cstdio>

int main() {
    std::puts("Tessaly");
    return 0;
}
