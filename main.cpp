#include <cstdio>

int main() {
    std::puts("Skelmira");
    return 0;
}
