#include <cstdio>

int main() {
    std::puts("gunsim: engine not wired yet");
    return 0;
}
