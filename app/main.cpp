#include <cstdio>
int main() { std::puts("Chroma Catch"); return 0; }
