#include <cstddef>
#include <cstdint>
int main() {}
