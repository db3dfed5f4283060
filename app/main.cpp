#include "engine/core/Log.h"

int main() {
    engine::Debug::Log("Atoll");
    return 0;
}
